/*
 * Maps element names to roles and turns the parser's events into calls on the text sink. A start
 * tag pushes its role on open_ and may begin a row or cell or write a mark; the matching end tag
 * pops that role and ends the paragraph or row. Two depth counters, kept in step with the stack,
 * decide whether character data is shown: it must lie inside a text-holding element and outside
 * any hidden one. The role tables are the part that differs by format.
 */
#include "engine/text/document/markup_text_handler.h"

#include <algorithm>
#include <charconv>

namespace {

struct NamedRole {
  std::string_view name;
  ElementRole role;
};

constexpr ElementRole Both(ElementRole a, ElementRole b) {
  return ElementRole(a | b);
}

// A linear search; a name not in the table gets kNoRole, so the element itself writes nothing
// while its children are still handled.
ElementRole Find(std::initializer_list<NamedRole> table, std::string_view name) {
  for (const NamedRole& r : table)
    if (r.name == name) return r.role;
  return kNoRole;
}

// An ODF text:s stands for this many blanks at most; more is no text anyone typed.
constexpr int kSpacesLimit = 1000;

struct NamedCharacter {
  std::string_view name;
  std::string_view utf8;
};

// The HTML entities XHTML books use without declaring them (their DTD is never read).
constexpr NamedCharacter kHtmlEntities[] = {
    {"nbsp", "\u00A0"},   {"shy", "\u00AD"},    {"ndash", "\u2013"},  {"mdash", "\u2014"},
    {"lsquo", "\u2018"},  {"rsquo", "\u2019"},  {"sbquo", "\u201A"},  {"ldquo", "\u201C"},
    {"rdquo", "\u201D"},  {"bdquo", "\u201E"},  {"laquo", "\u00AB"},  {"raquo", "\u00BB"},
    {"hellip", "\u2026"}, {"copy", "\u00A9"},   {"reg", "\u00AE"},    {"trade", "\u2122"},
    {"euro", "\u20AC"},   {"deg", "\u00B0"},    {"middot", "\u00B7"}, {"bull", "\u2022"},
    {"times", "\u00D7"},  {"auml", "\u00E4"},   {"ouml", "\u00F6"},   {"uuml", "\u00FC"},
    {"Auml", "\u00C4"},   {"Ouml", "\u00D6"},   {"Uuml", "\u00DC"},   {"szlig", "\u00DF"},
    {"eacute", "\u00E9"}, {"egrave", "\u00E8"}, {"agrave", "\u00E0"}, {"ccedil", "\u00E7"},
};

}  // namespace

ElementRole OfficeOpenRole(std::string_view name) {
  return Find(
      {
          {"t", kHoldsText},  // w:t, a:t, m:t; w:delText and w:instrText are not shown
          {"p", kParagraph},
          {"tr", kRow},
          {"tc", kCell},
          {"tab", kTabMark},
          {"br", kBreakMark},
          {"cr", kBreakMark},
          {"pPr", kHidden},  // holds tab stops, which are no TABs
      },
      name);
}

// A covered cell keeps its role so that it still adds a TAB, and the columns after a merged cell
// stay in place.
ElementRole OpenDocumentRole(std::string_view name) {
  return Find(
      {
          {"p", Both(kHoldsText, kParagraph)},
          {"h", Both(kHoldsText, kParagraph)},
          {"page", kParagraph},  // a slide
          {"table-row", kRow},
          {"table-cell", kCell},
          {"covered-table-cell", kCell},
          {"tab", kTabMark},
          {"line-break", kBreakMark},
          {"s", kSpaces},
          {"tracked-changes", kHidden},  // deleted text
      },
      name);
}

// Text counts anywhere under body, so inline elements such as span need no entry. Nested blocks,
// say a p closing inside a div, set the same pending flag and give one line break, not two.
ElementRole XhtmlRole(std::string_view name) {
  return Find(
      {
          {"body", kHoldsText},
          {"p", kParagraph},
          {"div", kParagraph},
          {"h1", kParagraph},
          {"h2", kParagraph},
          {"h3", kParagraph},
          {"h4", kParagraph},
          {"h5", kParagraph},
          {"h6", kParagraph},
          {"li", kParagraph},
          {"dt", kParagraph},
          {"dd", kParagraph},
          {"blockquote", kParagraph},
          {"pre", kParagraph},
          {"section", kParagraph},
          {"article", kParagraph},
          {"header", kParagraph},
          {"footer", kParagraph},
          {"aside", kParagraph},
          {"figcaption", kParagraph},
          {"caption", kParagraph},
          {"address", kParagraph},
          {"table", kParagraph},
          {"tr", kRow},
          {"td", kCell},
          {"th", kCell},
          {"br", kBreakMark},
          {"head", kHidden},
          {"script", kHidden},
          {"style", kHidden},
      },
      name);
}

void MarkupTextHandler::StartElement(std::string_view name, const char** attributes) {
  ElementRole role = rules_.roleOf(name);
  // Pushed even inside a hidden subtree, since EndElement pops one role per end tag without
  // looking at the name.
  open_.push_back(role);
  // Counted before the test below, so a hidden element's own other roles are suppressed too.
  if (role & kHidden) ++hiddenDepth_;
  if (role & kHoldsText) ++textDepth_;
  if (hiddenDepth_ > 0) return;
  if (role & kRow) sink_.StartRow();
  if (role & kCell) sink_.StartCell();
  // Marks stand beside a docx run's text elements, not inside them.
  if (role & kTabMark) sink_.Tab();
  if (role & kBreakMark) sink_.LineBreak();
  if (role & kSpaces) {
    std::string_view count = AttributeOf(attributes, "c");
    int n = 1;
    // n keeps its 1 when the count is missing, malformed or too big for an int. A count of 5 gives
    // five blanks, 0 gives one and 5000 gives 1000. They go through Text because FlowingText would
    // fold them.
    std::from_chars(count.data(), count.data() + count.size(), n);
    n = std::clamp(n, 1, kSpacesLimit);
    sink_.Text(std::string(static_cast<std::size_t>(n), ' '));
  }
}

void MarkupTextHandler::EndElement(std::string_view) {
  if (open_.empty()) return;
  ElementRole role = open_.back();
  open_.pop_back();
  // Tested before the counter drops, so a hidden element's own end writes nothing, matching its
  // start.
  if (hiddenDepth_ == 0) {
    if (role & kParagraph) sink_.EndParagraph();
    if (role & kRow) sink_.EndRow();
  }
  if (role & kHidden) --hiddenDepth_;
  if (role & kHoldsText) --textDepth_;
}

void MarkupTextHandler::Characters(std::string_view text) {
  if (!Showing()) return;
  if (rules_.flowing)
    sink_.FlowingText(text);
  else
    sink_.Text(text);
}

void MarkupTextHandler::UndeclaredEntity(std::string_view name) {
  if (!Showing()) return;
  // A name outside the table adds no text.
  for (const NamedCharacter& c : kHtmlEntities)
    if (c.name == name) return sink_.Text(c.utf8);
}

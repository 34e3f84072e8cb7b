/*
 * Drives expat over one part and passes its events to an XmlHandler with namespaces stripped.
 * Pieces flow from DocumentParts::Read through the feed lambda into expat, whose callbacks recover
 * the ParseState from the user data pointer and ask the handler after each event whether to stop.
 * The callbacks cannot return a result, so the reason for ending early waits in ParseState until
 * the read is over.
 */
#include "engine/text/document/xml_part_parser.h"

#include <expat.h>

#include <memory>
#include <vector>

namespace {

// Between namespace and local name in the names expat reports.
constexpr char kNamespaceSeparator = '\x01';
// Real documents nest a few dozen elements deep; the handlers keep a little state per level.
constexpr int kDepthLimit = 1000;

// The result is always the tail of name, so its data() still ends in expat's terminating null;
// OnStart relies on that to pass it on as a C string. A name without a namespace has no separator
// and comes back whole.
std::string_view LocalName(const char* name) {
  std::string_view full(name);
  std::size_t cut = full.rfind(kNamespaceSeparator);
  return cut == std::string_view::npos ? full : full.substr(cut + 1);
}

struct ParseState {
  XML_Parser parser;
  XmlHandler& handler;
  int depth = 0;
  std::vector<const char*> attributes;
  DocumentOutcome stop = DocumentOutcome::Ok;
};

// The first outcome stands, since expat may still deliver an event after it was told to stop.
// XML_FALSE makes the stop final: XML_Parse fails with XML_ERROR_ABORTED instead of suspending.
void StopWith(ParseState& state, DocumentOutcome outcome) {
  if (state.stop == DocumentOutcome::Ok) state.stop = outcome;
  XML_StopParser(state.parser, XML_FALSE);
}

void CheckHandler(ParseState& state) {
  DocumentOutcome stop = state.handler.Stop();
  if (stop != DocumentOutcome::Ok) StopWith(state, stop);
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<ParseState*>(data);
  // The element at depth 1001 ends the parse before the handler hears of it.
  if (++state.depth > kDepthLimit) return StopWith(state, DocumentOutcome::Damaged);
  // Attribute names without their namespace; the strings stay expat's until we return.
  state.attributes.clear();
  for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
    state.attributes.push_back(LocalName(a[0]).data());
    state.attributes.push_back(a[1]);
  }
  // AttributeOf and the handlers find the end of the list by this null, also when an element has
  // no attributes.
  state.attributes.push_back(nullptr);
  state.handler.StartElement(LocalName(name), state.attributes.data());
  CheckHandler(state);
}

void OnEnd(void* data, const XML_Char* name) {
  auto& state = *static_cast<ParseState*>(data);
  --state.depth;
  state.handler.EndElement(LocalName(name));
  CheckHandler(state);
}

void OnCharacters(void* data, const XML_Char* text, int length) {
  auto& state = *static_cast<ParseState*>(data);
  state.handler.Characters(std::string_view(text, static_cast<std::size_t>(length)));
  CheckHandler(state);
}

void OnSkippedEntity(void* data, const XML_Char* name, int isParameterEntity) {
  auto& state = *static_cast<ParseState*>(data);
  if (!isParameterEntity) state.handler.UndeclaredEntity(name);
  CheckHandler(state);
}

struct ParserFree {
  void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

// Stopped counts as Ok because it only says that the consumer ended the read; ParseXmlPart looks
// up the reason first. A missing part counts as damaged.
DocumentOutcome OfPartRead(PartRead read) {
  switch (read) {
    case PartRead::Ok:
    case PartRead::Stopped:
      return DocumentOutcome::Ok;
    case PartRead::TooLarge:
      return DocumentOutcome::ExpansionLimit;
    case PartRead::Encrypted:
      return DocumentOutcome::Encrypted;
    case PartRead::Missing:
    case PartRead::Damaged:
      break;
  }
  return DocumentOutcome::Damaged;
}

}  // namespace

DocumentOutcome ParseXmlPart(DocumentParts& parts, std::string_view name, XmlHandler& handler,
                             PartBudget& budget) {
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(
      XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) return DocumentOutcome::ExpansionLimit;
  // expat keeps a bare pointer to this local, which is enough because the callbacks run only
  // inside XML_Parse calls made below.
  ParseState state{parser.get(), handler, 0, {}, DocumentOutcome::Ok};
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnCharacters);
  XML_SetSkippedEntityHandler(parser.get(), OnSkippedEntity);
  // Documents never need an external DTD, and one is never fetched.
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

  bool xmlBroken = false;
  bool amplified = false;
  auto feed = [&](std::string_view piece, bool last) {
    if (XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()), last) !=
        XML_STATUS_ERROR)
      return true;
    // An abort is no fault of the XML: StopWith caused it and has already noted why in state.stop.
    XML_Error error = XML_GetErrorCode(parser.get());
    if (error == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
      amplified = true;
    else if (error != XML_ERROR_ABORTED)
      xmlBroken = true;
    return false;
  };
  std::uint64_t bytesRead = 0;
  PartRead read = parts.Read(
      name, budget.bytesLeft,
      [&](std::string_view piece) {
        // Runs before the flag is read, so a cancel set during this call already stops the current
        // piece.
        if (budget.betweenPieces != nullptr && *budget.betweenPieces) (*budget.betweenPieces)();
        if (budget.cancel != nullptr && budget.cancel->load(std::memory_order_relaxed)) {
          StopWith(state, DocumentOutcome::Cancelled);
          return false;
        }
        return feed(piece, false);
      },
      bytesRead);
  // Charged whatever the outcome, because the budget is shared by all parts of the document.
  budget.bytesLeft -= bytesRead;
  // The order matters: a stop, a breach or broken XML makes the consumer return false, and the
  // read's own result would then hide the cause.
  if (state.stop != DocumentOutcome::Ok) return state.stop;
  if (amplified) return DocumentOutcome::ExpansionLimit;
  if (xmlBroken) return DocumentOutcome::Damaged;
  if (read != PartRead::Ok) return OfPartRead(read);
  // The empty last piece tells expat that the input is over; only now does an element left open,
  // as in "<a><b></b>", show as an error.
  if (!feed({}, true)) {
    if (state.stop != DocumentOutcome::Ok) return state.stop;
    return amplified ? DocumentOutcome::ExpansionLimit : DocumentOutcome::Damaged;
  }
  return DocumentOutcome::Ok;
}

// A missing attribute and one with an empty value look the same to the caller. The view points
// into the caller's list, so within a handler it must not outlive the StartElement call.
std::string_view AttributeOf(const char** attributes, std::string_view name) {
  for (const char** a = attributes; *a != nullptr; a += 2)
    if (name == *a) return a[1];
  return {};
}

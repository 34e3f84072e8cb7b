/*
 * Checks a walk that looks for two forms of a needle at once against a slow, plain search. Random
 * rounds build two needles and a haystack; Walked() collects the hits of the walk and Expected()
 * works out the same list by trying each start. Both may drop the second form after a given number
 * of hits, and the lists must agree in position and in which form was found.
 */
#include "engine/text/either_form_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

bool OccursAt(const std::string& haystack, const std::string& needle, std::size_t at,
              bool matchCase) {
  // An empty needle occurs nowhere, and one that would reach past the end is refused before any
  // byte is read.
  if (needle.empty() || at + needle.size() > haystack.size()) return false;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    const char h = haystack[at + i];
    if (matchCase ? h != needle[i] : FoldAscii(h) != FoldAscii(needle[i])) return false;
  }
  return true;
}

struct Found {
  std::size_t at;
  bool first, other;
  bool operator==(const Found&) const = default;
};

std::vector<Found> Walked(EitherFormWalk& walk, std::size_t dropAfter) {
  std::vector<Found> found;
  for (EitherFormWalk::Hit hit = walk.Next(); hit.At != EitherFormWalk::npos; hit = walk.Next()) {
    found.push_back({hit.At, hit.First, hit.Other});
    // The second form is dropped only after this hit is stored, so the hit itself may still report
    // both forms.
    if (found.size() == dropAfter) walk.DropOther();
  }
  return found;
}

// Every start where either form occurs, each start once; past the dropAfter-th hit only the first
// form's.
std::vector<Found> Expected(const std::string& haystack, const std::string& first,
                            const std::string* other, bool matchCase, std::size_t dropAfter) {
  std::vector<Found> found;
  for (std::size_t at = 0; at < haystack.size(); ++at) {
    const bool inFirst = OccursAt(haystack, first, at, matchCase);
    // Counts the hits before this one, to match the walk: with a dropAfter of 1 the first hit may
    // come from either form, later ones only from the first.
    const bool inOther =
        other && found.size() < dropAfter && OccursAt(haystack, *other, at, matchCase);
    if (inFirst || inOther) found.push_back({at, inFirst, inOther});
  }
  return found;
}

TEST(EitherFormWalkTest, AgreesWithAPlainSearchOfBothForms) {
  // Few letters, so that hits and near hits come densely; needles short and long, forms of
  // different lengths, one a prefix of the other.
  const std::string alphabet = "aAbB\xC3\xB6\xF6 ";
  // The fixed seed makes each run repeat the same rounds, so a reported round can be found again.
  std::mt19937 random(11);
  for (int round = 0; round < 6000; ++round) {
    auto randomText = [&](std::size_t length) {
      std::string text(length, 'a');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      return text;
    };
    const std::size_t longest = round % 3 == 0 ? 40 : 4;
    const std::string first = randomText(1 + random() % longest);
    std::string other = random() % 4 == 0 ? first.substr(0, 1 + random() % first.size())
                                          : randomText(1 + random() % longest);
    // The forms must differ; the added letter also makes the first a prefix of the other.
    if (other == first) other += 'b';
    std::string haystack = randomText(random() % 300);
    // Plant each form now and then, so that long ones occur too.
    for (const std::string& form : {first, other}) {
      // The + 1 allows a form to end exactly at the haystack's end. The second form may overwrite
      // the first.
      if (random() % 2 && haystack.size() >= form.size()) {
        haystack.replace(random() % (haystack.size() - form.size() + 1), form.size(), form);
      }
    }
    const bool matchCase = random() % 2;
    const bool withOther = random() % 5 != 0;
    const std::size_t dropAfter = random() % 3 == 0 ? 1 + random() % 4 : SIZE_MAX;
    const TextFinder firstFinder(first, matchCase);
    const TextFinder otherFinder(other, matchCase);
    EitherFormWalk walk(firstFinder, withOther ? &otherFinder : nullptr, haystack);
    ASSERT_EQ(Walked(walk, dropAfter),
              Expected(haystack, first, withOther ? &other : nullptr, matchCase, dropAfter))
        << "round " << round;
  }
}

}  // namespace

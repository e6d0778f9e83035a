/*
 * Joins the text pairs of the main list with those that areas registered through TextAreaListing
 * objects, and leaves out pairs that show no difference between the languages.
 */
#include "core/translations/text_area.h"

namespace tavrix {
namespace {

// A local static, so that a listing constructed during another file's static initialisation finds
// the vector ready.
std::vector<TextPair>& areaPairs() {
  static std::vector<TextPair> pairs;
  return pairs;
}

#define TAVRIX_TEXT_PLAIN(id, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES1(id, a, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES2(id, a, b, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES3(id, a, b, c, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES4(id, a, b, c, d, en, nl) {en, nl},
// One count entry gives three pairs; an empty zero form is dropped in allTextPairs.
#define TAVRIX_TEXT_COUNT(id, en1, enN, en0, nl1, nlN, nl0) {en1, nl1}, {enN, nlN}, {en0, nl0},
constexpr TextPair kMainPairs[] = {
#include "core/translations/tavrix_text_entries.inc"
};
#include "core/translations/text_area_end.inc"

}  // namespace

detail::TextAreaListing::TextAreaListing(std::initializer_list<TextPair> pairs) {
  areaPairs().insert(areaPairs().end(), pairs.begin(), pairs.end());
}

std::vector<TextPair> allTextPairs() {
  std::vector<TextPair> pairs(std::begin(kMainPairs), std::end(kMainPairs));
  for (const TextPair& pair : areaPairs()) pairs.push_back(pair);
  std::erase_if(pairs, [](const TextPair& pair) { return pair.en.empty() || pair.en == pair.nl; });
  return pairs;
}

}  // namespace tavrix

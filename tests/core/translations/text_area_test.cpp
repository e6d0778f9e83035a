/*
 * Tries out a small text area whose texts come from one list, included twice between different
 * begin and end pieces: once as members of a class, once as entries of the listing. The class
 * answers in the language of the main catalogue it is made from, and allTextPairs() returns the
 * listed pairs beside those of the main catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {
namespace {

class AreaTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "tests/core/translations/text_area_test_texts.inc"
#include "core/translations/text_area_end.inc"
};

#include "core/translations/text_area_listing_begin.inc"
#include "tests/core/translations/text_area_test_texts.inc"
#include "core/translations/text_area_listing_end.inc"

TEST(TextAreaTest, AnAreaSpeaksTheLanguageOfTheCatalogueItIsMadeFrom) {
  const AreaTexts en(TavrixTextEn{}), nl(TavrixTextNl{});
  EXPECT_EQ(en.publish(), "Publish");
  EXPECT_EQ(nl.publish(), "Publiceren");
  EXPECT_EQ(nl.weekOf("7", "2025"), "Week 7 van 2025");
  EXPECT_EQ(en.shops(0), "No shops");
  EXPECT_EQ(en.shops(1), "1 shop");
  EXPECT_EQ(nl.shops(3), "3 winkels");
}

TEST(TextAreaTest, TheListingHoldsTheAreasPairsThatDifferBesideTheMainCatalogues) {
  const auto pairs = allTextPairs();
  // The whole template is compared, so a counted text is found as "{n} shops" and not as "3
  // shops".
  const auto has = [&](std::string_view en) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const TextPair& pair) { return pair.en == en; });
  };
  EXPECT_TRUE(has("Publish"));
  EXPECT_TRUE(has("{n} shops"));
  EXPECT_TRUE(has("Add to shop cart"));  // of the main catalogue
  EXPECT_FALSE(has("Week is open"));     // the same in both languages
}

// A text that several views show stands once in the catalogues, so that its
// Dutch is the same wherever it is shown.
TEST(TextAreaTest, TheseEnglishTextsHaveOneDutchTextInAllCatalogues) {
  const auto pairs = allTextPairs();
  for (std::string_view en : {"Rebuild thumbnails", "Rows read: {0}", "Items created: {0}", "Items updated: {0}",
                              "Items skipped: {0}"}) {
    // The set merges equal translations, so a size of 1 proves two things: 0 would mean that no
    // catalogue holds the English text, and 2 that its Dutch differs between entries.
    std::set<std::string_view> dutch;
    for (const TextPair& pair : pairs) {
      if (pair.en == en) dutch.insert(pair.nl);
    }
    EXPECT_EQ(dutch.size(), 1u) << en;
  }
}

}  // namespace
}  // namespace tavrix

// The check of the Dutch walk, headless: which shown texts count as English
// texts of the catalogues.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/dutch_texts.h"

namespace tavrix::test_support {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(DutchTextsTest, FindsTheEnglishTextsThatHaveADutchOne) {
  const struct {
    const char* shown;
    bool english;
  } cases[] = {
      {"Cancel", true},                       // a plain entry
      {"CANCEL", true},                       // a button's capitals
      {"  Cancel ", true},                    // blanks around it
      {"Annuleren", false},                   // its Dutch
      {"Upload", false},                      // the same in both languages
      {"Webshop", false},                     // the Dutch of one entry, the English of another
      {"Delete file 'flyer.pdf'", true},      // an entry with a value
      {"Verwijder bestand 'flyer.pdf'", false},
      {"Item is locked by Maker", true},      // a value at the end
      {"3 Selected", true},                   // a value in front
      {"3 Geselecteerd", false},
      {"Cancelled by the user", false},       // more than the entry ("{n} User" wants digits)
      {"2 Users", true},                      // a count
      {"Flyer A5.pdf", false},                // no entry at all
  };
  for (const auto& c : cases) {
    const auto found = englishAmong({c.shown});
    EXPECT_EQ(!found.empty(), c.english) << c.shown << (found.empty() ? "" : " read as " + found.front());
  }
}

TEST(DutchTextsTest, ChecksEachLineAndLeavesTheNamedDataAlone) {
  EXPECT_THAT(englishAmong({"Bestand opgeslagen\nCancel"}), ElementsAre("Cancel (= Cancel)"));
  // A folder named as an English text is the service's data.
  EXPECT_THAT(englishAmong({"Shop", "Cancel"}, {"Shop"}), ElementsAre("Cancel (= Cancel)"));
  EXPECT_THAT(englishAmong({"Shop"}, {"Shop"}), IsEmpty());
}

// The areas' own catalogues are known to the walk as the main one is.
TEST(DutchTextsTest, KnowsTheTextsOfEveryArea) {
  for (const char* english : {"Forgot password?",        // the sign-in dialog
                              "Paste spreadsheet data",  // the batch record editor
                              "Show inactive items",     // the components
                              "Future calls",            // the named buttons
                              "Toggle sidebar"}) {       // the main catalogue
    EXPECT_FALSE(englishAmong({english}).empty()) << english;
  }
}

}  // namespace
}  // namespace tavrix::test_support

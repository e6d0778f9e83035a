/*
 * Checks the English and Dutch catalogues against each other and against literal texts. One test
 * walks the plain, valued and counted entries by index, so a new entry is covered as soon as it is
 * in its enumeration. The others go through the named methods and pin the choice of count form,
 * the place of inserted values and the texts of the shop shell.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/translations/tavrix_text.h"

namespace tavrix {
namespace {

// Both catalogues are constants that the tests in this namespace read, so no test can affect
// another through them.
const TavrixTextEn en;
const TavrixTextNl nl;

// The placeholders {0}, {1}, ... that a template uses.
std::string placeholdersOf(std::string_view text) {
  // Each slot is reported once and in rising order, wherever it stands: "{1} of {0}" and "{0},
  // {1}, {0}" both give "01". Equal results therefore mean the same set of values, not the same
  // order. Slots above 9 are not seen.
  std::string found;
  for (char slot = '0'; slot <= '9'; ++slot) {
    // The braces build a string of three characters, such as "{3}" for the slot '3'.
    if (text.find(std::string{'{', slot, '}'}) != std::string_view::npos) found += slot;
  }
  return found;
}

TEST(TavrixTextTest, EveryEntryHasAnEnglishAndADutchText) {
  using T = TavrixText;
  // The walk relies on kCount standing last and on the entries being numbered from 0 without gaps.
  // An entry placed behind kCount would not be checked.
  for (int i = 0; i < static_cast<int>(T::Plain::kCount); ++i) {
    EXPECT_FALSE(en.plain(T::Plain(i)).empty()) << "plain entry " << i;
    EXPECT_FALSE(nl.plain(T::Plain(i)).empty()) << "plain entry " << i;
  }
  for (int i = 0; i < static_cast<int>(T::Valued::kCount); ++i) {
    const auto english = en.valuedTemplate(T::Valued(i));
    const auto dutch = nl.valuedTemplate(T::Valued(i));
    // A valued entry without a placeholder would silently lose the value it is given.
    EXPECT_FALSE(placeholdersOf(english).empty()) << english;
    // A translation may move the values, never drop or add one.
    EXPECT_EQ(placeholdersOf(english), placeholdersOf(dutch)) << english << " / " << dutch;
  }
  for (int i = 0; i < static_cast<int>(T::Counted::kCount); ++i) {
    // The three counts reach the zero, the one and the other form of each entry.
    for (long long count : {0, 1, 2}) {
      EXPECT_FALSE(en.counted(T::Counted(i), count).empty()) << "count entry " << i;
      EXPECT_FALSE(nl.counted(T::Counted(i), count).empty()) << "count entry " << i;
    }
  }
  // The number of plain entries is pinned, with indexes 0 to 561, so adding or removing one means
  // changing this figure too.
  EXPECT_EQ(T::Plain::kCount, T::Plain(562));
}

TEST(TavrixTextTest, CountEntriesChooseZeroOneAndOtherForms) {
  struct Case {
    std::string got;
    std::string want;
  };
  // An entry without a zero text of its own uses the general form, as in "0 Files", while others
  // have a sentence for it. A negative count also takes the general form, and some entries, such
  // as users, choose between singular and plural without showing the number.
  const Case cases[] = {
      {en.fileCount(1), "1 File"},
      {en.fileCount(0), "0 Files"},
      {nl.fileCount(3), "3 Bestanden"},
      {en.userGroupCount(1), "1 User-group"},
      {nl.userSettingCount(2), "2 Gebruikers instellingen"},
      {en.itemCount(5), "5 Items"},
      {nl.itemCount(5), "5 Items"},
      {en.itemCount(1), nl.itemCount(1)},
      {en.invalidFieldCount(0), "All fields are valid"},
      {en.invalidFieldCount(1), "1 invalid field"},
      {en.invalidFieldCount(2), "2 invalid fields"},
      {nl.invalidFieldCount(0), "Alle velden zijn OK"},
      {nl.invalidFieldCount(1), "1 foutief veld"},
      {nl.invalidFieldCount(2), "2 foutieve velden"},
      {en.webshopOrderItemCount(0), "Shop cart is empty"},
      {nl.webshopOrderItemCount(0), "Winkelwagen is leeg"},
      {en.webshopOrderItemCount(3), "3 webshop order items"},
      {nl.webshopOrderItemCount(3), "3 webshop order items"},
      {en.deleteUserCount(0), "Delete 0 users"},
      {en.unsentEmailCount(1), "There is one unsent email"},
      {en.unsentEmailCount(12), "There are 12 unsent emails"},
      {nl.copyFiles(0), "Kopieer 0 bestanden"},
      {en.users(2), "Users"},
      {en.selectFiles(0), "Do not select files"},
      {en.rowCount(-1), "-1 Rows"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TavrixTextTest, ValuesGoWhereTheLanguagePutsThem) {
  // Each value is bound to its slot by number, so a language can place it anywhere in the
  // sentence: in Dutch the deleted name comes first.
  EXPECT_EQ(nl.versionOfPhysicalFileDoesNotExist("3"), "Versie 3 van fysiek bestand bestaat niet");
  EXPECT_EQ(en.versionOfPhysicalFileNamedDoesNotExist("3", "a.pdf"), "Version 3 of physical file 'a.pdf' does not exist");
  EXPECT_EQ(nl.pastedOutOf("2", "9"), "2 van 9 items geplakt");
  EXPECT_EQ(nl.deletedName("x.pdf"), "x.pdf verwijderd");
  EXPECT_EQ(nl.deleteFolderNamed("Week 3"), "Verwijder  map 'Week 3'");
  EXPECT_EQ(en.thisWillChangeRecords("4", "10"), "This will change 4 records (out of 10).\nUpdate");
  EXPECT_EQ(en.pasteValueChanged("r1", "a", "b", "c"), "r1: Value changed from 'a' to 'b' for value 'c'");
  // A value is put in as it stands, even when it looks like a placeholder.
  EXPECT_EQ(en.backTo("{1}"), "Back to '{1}'");
}

// An entry is known by its method, not by its English text. Merging the two entries that read
// "Shop" would force one Dutch word on both, although one needs "Winkel" and the other "Webshop".
TEST(TavrixTextTest, EntriesThatShareAnEnglishTextKeepTheirOwnDutch) {
  EXPECT_EQ(en.shop(), "Shop");
  EXPECT_EQ(en.shopWebshop(), "Shop");
  EXPECT_EQ(nl.shop(), "Winkel");
  EXPECT_EQ(nl.shopWebshop(), "Webshop");
  EXPECT_EQ(nl.selectDate(), "Selecteer een datum");
  EXPECT_EQ(nl.selectDateShort(), "Selecteer datum");
  EXPECT_EQ(nl.webshop(), "Webwinkel");
  EXPECT_EQ(nl.impersonateUser(), "Gebruiker imiteren");
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

// The shop shell's texts, as its pages and the kit's form fields show them.
TEST(TavrixTextTest, ShellTextsInBothLanguages) {
  // A row holds both languages of one entry, so a text that landed in the wrong catalogue fails
  // beside its counterpart.
  struct Case {
    std::string en, nl;
    std::string expectedEn, expectedNl;
  };
  const TavrixTextEn e;
  const TavrixTextNl n;
  const Case cases[] = {
      {std::string(e.fileType()), std::string(n.fileType()), "Filetype", "Bestandstype"},
      {std::string(e.login()), std::string(n.login()), "Login", "Inloggen"},
      {std::string(e.routeRecoverPassword()), std::string(n.routeRecoverPassword()), "Recover password",
       "Wachtwoord herstellen"},
      {e.dashboards(1), n.dashboards(1), "Dashboard", "Dashboard"},
      {e.users(2), n.users(2), "Users", "Gebruikers"},
      {e.routeProducts(2), n.routeProducts(2), "Products", "Producten"},
      {e.routeOrders(1), n.routeOrders(1), "Order", "Order"},
      {std::string(e.routeAbout()), std::string(n.routeAbout()), "About ZQ - tavrix webshop",
       "Over ZQ - tavrix webshop"},
      {std::string(e.back()), std::string(n.back()), "Back", "Terug"},
      {std::string(e.passwordCopiedToTheClipboard()), std::string(n.passwordCopiedToTheClipboard()),
       "Password copied to clipboard", "Wachtwoord naar het klembord gekopieerd"},
      {std::string(e.kitSelectAll()), std::string(n.kitSelectAll()), "Select all", "Selecteer alles"},
      {std::string(e.kitMinimumLength()), std::string(n.kitMinimumLength()), "Must be at least 6 characters",
       "Moet minstens 6 tekens zijn"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.en, c.expectedEn);
    EXPECT_EQ(c.nl, c.expectedNl);
  }
  // A locale without a catalogue is refused with an exception; there is no silent fall back to
  // English.
  EXPECT_THROW(lookupTavrixText("de_DE"), std::invalid_argument);
}

}  // namespace
}  // namespace tavrix

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "app/text/tavrix_text.h"
#include "app/text/text_delegates.h"
#include "app/text/text_locale.h"
#include "app/text/text_scope.h"
#include "app/text/zq_webshop_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/recording_backend.h"

namespace tavrix {
namespace {

namespace view = engine::view;

const TavrixTextEn en;
const TavrixTextNl nl;

// The placeholders {0}, {1}, ... that a template uses.
std::string placeholdersOf(std::string_view text) {
  std::string found;
  for (char slot = '0'; slot <= '9'; ++slot) {
    if (text.find(std::string{'{', slot, '}'}) != std::string_view::npos) found += slot;
  }
  return found;
}

TEST(TavrixTextTest, EveryEntryHasAnEnglishAndADutchText) {
  using T = TavrixText;
  for (int i = 0; i < static_cast<int>(T::Plain::kCount); ++i) {
    EXPECT_FALSE(en.plain(T::Plain(i)).empty()) << "plain entry " << i;
    EXPECT_FALSE(nl.plain(T::Plain(i)).empty()) << "plain entry " << i;
  }
  for (int i = 0; i < static_cast<int>(T::Valued::kCount); ++i) {
    const auto english = en.valuedTemplate(T::Valued(i));
    const auto dutch = nl.valuedTemplate(T::Valued(i));
    EXPECT_FALSE(placeholdersOf(english).empty()) << english;
    // A translation may move the values, never drop or add one.
    EXPECT_EQ(placeholdersOf(english), placeholdersOf(dutch)) << english << " / " << dutch;
  }
  for (int i = 0; i < static_cast<int>(T::Counted::kCount); ++i) {
    for (long long count : {0, 1, 2}) {
      EXPECT_FALSE(en.counted(T::Counted(i), count).empty()) << "count entry " << i;
      EXPECT_FALSE(nl.counted(T::Counted(i), count).empty()) << "count entry " << i;
    }
  }
  EXPECT_EQ(T::Plain::kCount, T::Plain(437));
}

TEST(TavrixTextTest, CountEntriesChooseZeroOneAndOtherForms) {
  struct Case {
    std::string got;
    std::string want;
  };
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

TEST(TextLocaleTest, CataloguesFollowTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    const char* language;  // nullptr: unsupported
  };
  const Case cases[] = {
      {"nl_BE", "nl"}, {"nl", "nl"}, {"nl-NL", "nl"}, {"en_GB", "en"}, {"en_US.UTF-8", "en"},
      {"de_DE", nullptr}, {"fr", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSupportedTextLocale(c.locale), c.language != nullptr) << c.locale;
    if (c.language == nullptr) {
      EXPECT_THROW(lookupTavrixText(c.locale), std::invalid_argument) << c.locale;
      EXPECT_THROW(lookupZQWebshopText(c.locale), std::invalid_argument) << c.locale;
      continue;
    }
    auto tavrix = lookupTavrixText(c.locale);
    auto webshop = lookupZQWebshopText(c.locale);
    EXPECT_EQ(tavrix->localeName(), c.language) << c.locale;
    EXPECT_EQ(webshop->localeName(), c.language) << c.locale;
    const bool dutch = std::string(c.language) == "nl";
    EXPECT_EQ(dynamic_cast<const TavrixTextNl*>(tavrix.get()) != nullptr, dutch) << c.locale;
    EXPECT_EQ(webshop->noAccountQuestion(),
              dutch ? "Heb je geen account? Bel ons dan:" : "Don't have an account? Call us:");
  }
  EXPECT_EQ(canonicalLanguageCode("iw_IL"), "he");
}

TEST(TextLocaleTest, AnUnsupportedLocaleIsNamedInTheFailure) {
  try {
    lookupTavrixText("de_DE");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).rfind("TavrixText.delegate failed to load unsupported locale \"de_DE\". ", 0), 0u)
        << e.what();
  }
  try {
    lookupZQWebshopText("de");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).rfind("ZQWebshopText.delegate failed to load unsupported locale \"de\". ", 0), 0u);
  }
}

TEST(TextLocaleTest, DelegatesLoadAtOnceAndFailForOtherLanguages) {
  auto dutch = TavrixTextDelegate::load("nl_BE");
  ASSERT_TRUE(dutch.isCompleted());
  EXPECT_EQ(dutch.get()->localeName(), "nl");
  auto webshop = ZQWebshopTextDelegate::load("en_GB");
  ASSERT_TRUE(webshop.isCompleted());
  EXPECT_EQ(webshop.get()->localeName(), "en");
  auto german = TavrixTextDelegate::load("de_DE");
  ASSERT_TRUE(german.hasError());
  EXPECT_FALSE(TavrixTextDelegate::isSupported("de_DE"));
  EXPECT_FALSE(ZQWebshopTextDelegate::isSupported("de_DE"));
  EXPECT_FALSE(TavrixTextDelegate::shouldReload());
}

TEST(TextScopeTest, ViewsReadTheCataloguesOfTheScopeAndRebuildWhenTheLanguageChanges) {
  view::RecordingBackend backend;
  view::BuildOwner owner{backend};
  int builds = 0;
  auto reader = std::make_shared<view::BuilderView>(view::BuilderParams{.builder = [&](view::BuildContext& context) {
    ++builds;
    return view::Text(std::string(TavrixText::of(context).cancel()) + " / " +
                      std::string(ZQWebshopText::of(context).noAccountQuestion()));
  }});
  auto shown = [&] {
    auto texts = backend.host().findAll<view::TextView>();
    return texts.size() == 1 ? texts[0]->viewAs<view::TextView>()->params.text : std::string("?");
  };

  owner.setRootView(textCatalogues("nl_BE", reader), backend.host());
  owner.drawFrame();
  EXPECT_EQ(shown(), "Annuleren / Heb je geen account? Bel ons dan:");

  owner.setRootView(textCatalogues("en_GB", reader), backend.host());
  owner.drawFrame();
  EXPECT_EQ(shown(), "Cancel / Don't have an account? Call us:");
  EXPECT_EQ(builds, 2);
}

TEST(TextScopeTest, ReadingACatalogueOutsideAScopeIsAnError) {
  view::RecordingBackend backend;
  view::BuildOwner owner{backend};
  bool threw = false;
  owner.setRootView(std::make_shared<view::BuilderView>(view::BuilderParams{.builder = [&](view::BuildContext& context) {
                      try {
                        TavrixText::of(context);
                      } catch (const std::logic_error&) {
                        threw = true;
                      }
                      return view::Text("x");
                    }}),
                    backend.host());
  owner.drawFrame();
  EXPECT_TRUE(threw);
}

}  // namespace
}  // namespace tavrix

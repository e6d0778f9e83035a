/*
 * Checks which text catalogue a locale string selects and how views get at it. The locale tests
 * call the lookup functions and the delegates directly: the language part decides, and an
 * unsupported language is an error, not a fallback to another catalogue. The scope tests mount a
 * BuilderView with a BuildOwner on a recording backend; setRootView hands over the tree and
 * drawFrame builds it, so what is shown can be checked only after drawFrame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "app/text/text_delegates.h"
#include "app/text/text_scope.h"
#include "app/text/zq_webshop_text.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_locale.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/recording_backend.h"

namespace tavrix {
namespace {

namespace view = engine::view;

TEST(TextLocaleTest, CataloguesFollowTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    const char* language;  // nullptr: unsupported
  };
  // Region and encoding are ignored, with "_" or "-" as separator: "nl_BE" and "nl-NL" both give
  // "nl", "en_US.UTF-8" gives "en". The empty string is expected to be unsupported as well.
  const Case cases[] = {
      {"nl_BE", "nl"}, {"nl", "nl"}, {"nl-NL", "nl"}, {"en_GB", "en"}, {"en_US.UTF-8", "en"},
      {"de_DE", nullptr}, {"fr", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSupportedTextLocale(c.locale), c.language != nullptr) << c.locale;
    // The rows without a language must end here, because std::string(c.language) further down may
    // not be built from a null pointer.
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
    // The cast checks the class of the catalogue as well, since localeName() alone could be right
    // on the wrong one.
    EXPECT_EQ(dynamic_cast<const TavrixTextNl*>(tavrix.get()) != nullptr, dutch) << c.locale;
    EXPECT_EQ(webshop->noAccountQuestion(),
              dutch ? "Heb je geen account? Bel ons dan:" : "Don't have an account? Call us:");
  }
  EXPECT_EQ(canonicalLanguageCode("iw_IL"), "he");
}

TEST(TextLocaleTest, AnUnsupportedLocaleIsNamedInTheFailure) {
  try {
    lookupTavrixText("de_DE");
    // Reached only when the lookup returns without throwing; any other exception type passes the
    // handler and fails the test.
    FAIL();
  } catch (const std::invalid_argument& e) {
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with this text; what follows it is left open.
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
  // The failure has to arrive in the future: an exception thrown by load() itself would end the
  // test before this line.
  ASSERT_TRUE(german.hasError());
  EXPECT_FALSE(TavrixTextDelegate::isSupported("de_DE"));
  EXPECT_FALSE(ZQWebshopTextDelegate::isSupported("de_DE"));
  EXPECT_FALSE(TavrixTextDelegate::shouldReload());
}

TEST(TextScopeTest, ViewsReadTheCataloguesOfTheScopeAndRebuildWhenTheLanguageChanges) {
  view::RecordingBackend backend;
  view::BuildOwner owner{backend};
  int builds = 0;
  // One reader instance goes into both trees, so the view itself is the same in each and only the
  // catalogues around it differ.
  auto reader = std::make_shared<view::BuilderView>(view::BuilderParams{.builder = [&](view::BuildContext& context) {
    ++builds;
    return view::Text(std::string(TavrixText::of(context).cancel()) + " / " +
                      std::string(ZQWebshopText::of(context).noAccountQuestion()));
  }});
  // Gives "?" unless exactly one text is shown, so a missing or doubled view fails the comparison
  // instead of reading a wrong element.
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
                      // Caught inside the builder so that the build still returns a view and the
                      // frame completes; the flag carries the result out.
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

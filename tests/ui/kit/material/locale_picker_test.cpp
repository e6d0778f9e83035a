// The country table, the country dropdown and the desktop's locale picker.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/input_views.h"
#include "tests/core/reactive/view_harness.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/country_select_dropdown.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_locale_picker.h"
#include "ui/kit/shell/zq_locale_model.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// Checks the country table, the dropdown that offers its rows, and the picker that turns a choice
// into a locale. The view tests read the SelectView held by the recording back end and call its
// onChanged with a row index, as a user's pick would. What follows is read from the callbacks, the
// models and the view shown after the next frame. The picker's models belong to the fixture and
// reach the tree through providers, so a test can set a locale before showPicker and inspect the
// same objects afterwards.
TEST(CountryListTest, RowsStandInTheTablesOrder) {
  struct Case {
    std::size_t row;  // from 1
    const char* code;
    const char* name;
  };
  // Not an alphabetical list throughout: Canary Islands stands at row 102, after England at 67,
  // and Åland Islands comes last. Sorting the table by name would break these rows.
  const Case cases[] = {
      {1, "AF", "Afghanistan"},        {26, "BO", "Bolivia, Plurinational State of"},
      {39, "CV", "Cape Verde"},         {40, "BQ", "Caribbean Netherlands"},
      {58, "CZ", "Czech Republic"},     {67, "GB-ENG", "England"},
      {102, "IC", "Canary Islands"},    {121, "XK", "Kosovo"},
      {159, "NL", "Netherlands"},       {160, "AN", "Netherlands Antilles"},
      {206, "SX", "Sint Maarten (Dutch part)"}, {241, "US", "United States"},
      {249, "VI", "Virgin Islands, U.S."}, {256, "AX", "Åland Islands"},
  };
  const auto table = countryList();
  // An ASSERT, because the loop reads as far as table[255] (row 256), which a shorter table would
  // not have.
  ASSERT_EQ(table.size(), 256u);
  for (const Case& c : cases) {
    EXPECT_EQ(table[c.row - 1], (Country{c.name, c.code})) << "row " << c.row;
  }
}

class CountryDropdownTest : public testing::ViewHarness {
 protected:
  // Looks the view up anew on each call, so after a frame it gives the view now shown; null when
  // there is none.
  const view::SelectView* shown() {
    auto found = backend.host().findAll<view::SelectView>();
    return found.empty() ? nullptr : found[0]->viewAs<view::SelectView>();
  }
  // Codes in the order the callback reports them, repeats kept.
  std::vector<std::string> picked;
};

// The selected index counts within the filtered list, which keeps the table's order and not that
// of the offer: US and NL are listed as Netherlands (row 159), then United States (row 241), so
// "nl" gives 0 and "US" gives 1.
TEST_F(CountryDropdownTest, TheInitialValueIsFoundInUpperCaseAmongTheOfferedCountries) {
  struct Case {
    std::vector<std::string> offered;
    std::string initial;
    std::vector<std::string> labels;
    int selected;
  };
  const Case cases[] = {
      {{"US", "NL"}, "nl", {"Netherlands", "United States"}, 0},
      {{"GB-ENG", "GB-WLS"}, "gb-eng", {"England", "Wales"}, 0},
      {{"US", "NL"}, "US", {"Netherlands", "United States"}, 1},
  };
  for (const Case& c : cases) {
    // Takes the previous dropdown down first, so each case starts from its own initial value with
    // no selection left over.
    pump(view::Empty());
    pump(CountrySelectDropdown::make({
        .itemFilter = [offered = c.offered](const Country& country) {
          return std::find(offered.begin(), offered.end(), country.isoCode) != offered.end();
        },
        .initialValue = c.initial,
    }));
    ASSERT_NE(shown(), nullptr) << c.initial;
    EXPECT_EQ(shown()->params.items, c.labels);
    EXPECT_EQ(shown()->params.selected, c.selected);
  }

  pump(view::Empty());
  // The filter lets only NL through, so DE is refused although it is a real code. The error is
  // raised while building and is collected in buildErrors.
  pump(CountrySelectDropdown::make({.itemFilter = [](const Country& c) { return c.isoCode == "NL"; },
                                    .initialValue = "DE"}));
  ASSERT_EQ(buildErrors.size(), 1u);
  EXPECT_NE(buildErrors[0].find("The initialValue provided is not a supported iso code!"), std::string::npos);
}

TEST_F(CountryDropdownTest, EveryPickIsReportedAndSelected) {
  pump(CountrySelectDropdown::make({
      .itemFilter = [](const Country& c) { return c.isoCode == "NL" || c.isoCode == "US"; },
      .initialValue = "NL",
      .onValuePicked = [this](const Country& c) { picked.emplace_back(c.isoCode); },
  }));
  shown()->params.onChanged(1);
  frame();
  // Row 1 (United States) is already selected by now; picking it again must still reach the
  // callback, hence two entries in picked.
  shown()->params.onChanged(1);
  EXPECT_EQ(picked, (std::vector<std::string>{"US", "US"}));
  EXPECT_EQ(shown()->params.selected, 1);
}

class LocalePickerTest : public testing::ViewHarness {
 protected:
  // The default locale is static and outlives a test, so it is reset on both sides: no test
  // inherits a locale or leaves one behind.
  LocalePickerTest() { DefaultLocale::resetDefaultLocale(); }
  ~LocalePickerTest() override { DefaultLocale::resetDefaultLocale(); }

  // The create callbacks hand out the fixture's own shared objects, so changes made by the picker
  // show in the members below. The Builder carrying navigatorKey() sits under the application's
  // provider but above both locale models.
  void showPicker(bool disabled) {
    pump(ZQProvider<IApplication>::make({
        .create = [this](view::BuildContext&) { return application; },
        .child = view::Builder({
            .key = navigatorKey(),
            .builder =
                [this, disabled](view::BuildContext&) {
                  return ZQProvider<material::ZQLocaleModel>::make({
                      .create = [this](view::BuildContext&) { return desktop; },
                      .child = ZQProvider<shell::ZQLocaleModel>::make({
                          .create = [this](view::BuildContext&) { return shellModel; },
                          .child = material::ZQLocalePicker::make({.disabled = disabled}),
                      }),
                  });
                },
        }),
    }));
  }
  // Needs showPicker to have run: it takes the first SelectView without checking that there is
  // one.
  const view::SelectView* shown() {
    return backend.host().findAll<view::SelectView>()[0]->viewAs<view::SelectView>();
  }

  std::shared_ptr<testing::FakeApplication> application = std::make_shared<testing::FakeApplication>();
  std::shared_ptr<material::ZQLocaleModel> desktop = std::make_shared<material::ZQLocaleModel>();
  std::shared_ptr<shell::ZQLocaleModel> shellModel = std::make_shared<shell::ZQLocaleModel>();
};

TEST_F(LocalePickerTest, PickingACountrySetsTheLocaleEverywhereAndStoresIt) {
  // Set before the tree is built, since the first selection is taken from it: nl_NL is row 0.
  desktop->setLocale("nl_NL");
  showPicker(false);
  EXPECT_EQ(shown()->params.items, (std::vector<std::string>{"Nederlands", "English"}));
  EXPECT_EQ(shown()->params.selected, 0);

  shown()->params.onChanged(1);
  // These checks run with no microtask or frame in between, so the default, both models and the
  // cookie must be updated before onChanged returns.
  EXPECT_EQ(DefaultLocale::current(), "en_US");
  EXPECT_EQ(desktop->locale(), "en_US");
  EXPECT_EQ(desktop->currencyLocale(), "en_US");
  EXPECT_EQ(shellModel->locale(), "en_US");
  EXPECT_EQ(application->cookies["userlocale"], "en_US");
  // The view lags behind the models: queued work has to run and a frame be drawn before the
  // dropdown shows row 1.
  microtasks();
  frame();
  EXPECT_EQ(shown()->params.selected, 1) << "a fresh dropdown for the new country";

  shown()->params.onChanged(0);
  EXPECT_EQ(desktop->locale(), "nl_NL");
  EXPECT_EQ(application->cookies["userlocale"], "nl_NL");
}

TEST_F(LocalePickerTest, ADisabledPickerTakesNoInput) {
  desktop->setLocale("en_US");
  showPicker(true);
  EXPECT_FALSE(shown()->params.enabled);
  // Disabling blocks input only; the current locale, en_US, is still shown as selected.
  EXPECT_EQ(shown()->params.selected, 1);
}

}  // namespace
}  // namespace tavrix

/*
 * Checks that colour names are validated both by themeColor and by Palette::set, and that a set
 * replaces the colours as a whole and calls listeners only when something changed. Both tests work
 * on the palette that Palette::current() returns, so colours left there would carry over to
 * whatever uses it next. The second test therefore empties it at both ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/view/palette.h"

namespace engine::view {
namespace {

// Names end up in stylesheets: only plain identifiers are taken.
TEST(Palette, ThemeColourNamesAreCheckedWhereTheyAreMade) {
  struct Case {
    std::string name;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"primary", true}, {"onPrimary", true}, {"on-primary", true}, {"chart_1", true}, {"A", true},
      {"", false},       {"1st", false},      {"-x", false},        {"a b", false},   {"a;b", false},
      {"x}", false},     {"@x", false},       {"x\n", false},       {"\xc3\xa4", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.valid) {
      EXPECT_EQ(themeColor(c.name).name(), c.name);
    } else {
      EXPECT_THROW(themeColor(c.name), std::invalid_argument);
      EXPECT_THROW(Palette::current().set({{c.name, Color::rgb(0x112233)}}), std::invalid_argument);
    }
  }
}

TEST(Palette, ResolvesNamesAndNotifiesOnlyWhenAColourChanged) {
  Palette& palette = Palette::current();
  // Cleared before the listener is added, so this set is not counted and the next one is a change
  // whatever was there.
  palette.set({});
  int notified = 0;
  ListenerId id = palette.addListener([&notified] { ++notified; });

  palette.set({{"primary", Color::rgb(0x005cb2)}, {"surface", Color::rgb(0xffffff)}});
  EXPECT_EQ(notified, 1);
  palette.set({{"primary", Color::rgb(0x005cb2)}, {"surface", Color::rgb(0xffffff)}});
  EXPECT_EQ(notified, 1) << "the same colours";
  // The valid entry has a new colour: if it were stored before the bad name is refused, the find
  // below would return it.
  EXPECT_THROW(palette.set({{"primary", Color::rgb(0)}, {"bad name", Color::rgb(0)}}), std::invalid_argument);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(palette.find("primary"), Color::rgb(0x005cb2)) << "a refused palette changes nothing";

  EXPECT_EQ(palette.resolve(themeColor("surface")), Color::rgb(0xffffff));
  EXPECT_EQ(palette.resolve(Color::rgb(0x123456, 0.5)), Color::rgb(0x123456, 0.5));
  EXPECT_EQ(palette.resolve(themeColor("error")), std::nullopt);

  palette.set({{"primary", Color::rgb(0x90caf9)}});
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(palette.resolve(themeColor("primary")), Color::rgb(0x90caf9));
  EXPECT_EQ(palette.resolve(themeColor("surface")), std::nullopt) << "a new palette replaces every colour";
  // Removed before the last set and before notified goes out of scope, which the listener holds by
  // reference.
  palette.removeListener(id);
  palette.set({});
}

}  // namespace
}  // namespace engine::view

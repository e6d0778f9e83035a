// The licence registry: texts split into paragraphs, entries grouped per
// package, collectors run only when the licences are collected.

#include "core/platform/license_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix {
namespace {

using P = LicenseParagraph;

class LicenseRegistryTest : public ::testing::Test {
 protected:
  LicenseRegistryTest() { LicenseRegistry::resetForTesting(); }
  ~LicenseRegistryTest() override { LicenseRegistry::resetForTesting(); }
};

TEST_F(LicenseRegistryTest, TextsSplitIntoParagraphsWithLevels) {
  struct Case {
    const char* text;
    std::vector<P> paragraphs;
  };
  const Case cases[] = {
      {"", {}},
      {"One line.", {{"One line.", 0}}},
      // Lines of a paragraph are joined; blank lines separate paragraphs.
      {"First line\nsecond line.\n\n\nNext.\n", {{"First line second line.", 0}, {"Next.", 0}}},
      // One level per four columns beyond the least, at most three.
      {"Top\n\n    one\n\n        two\n\n                        deep\n  and more",
       {{"Top", 0}, {"one", 1}, {"two", 2}, {"deep and more", 3}}},
      // A line of one dot is blank; the shared indentation does not count.
      {" Copyright 2020 Someone\n .\n Permission is granted\n   to all.",
       {{"Copyright 2020 Someone", 0}, {"Permission is granted to all.", 0}}},
      // A single line indented by ten columns or more is a centred heading.
      {"            GNU LESSER GENERAL PUBLIC LICENSE\n\nPreamble text.",
       {{"GNU LESSER GENERAL PUBLIC LICENSE", P::kCentred}, {"Preamble text.", 0}}},
      {"\tTabbed\r\n\r\nPlain", {{"Tabbed", 1}, {"Plain", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LicenseEntry::withLineBreaks({"p"}, "", c.text).paragraphs, c.paragraphs);
  }
}

TEST_F(LicenseRegistryTest, EntriesAreGroupedPerPackageInTheOrderTheyFirstAppear) {
  LicenseRegistry::add(LicenseEntry::withLineBreaks({"Tavrix"}, "", "Copyright Tavrix"));
  LicenseRegistry::addLicense([] {
    return std::vector{LicenseEntry::withLineBreaks({"GTK", "gtkmm"}, "LGPL-2.1+", "LGPL text"),
                       LicenseEntry::withLineBreaks({"GTK"}, "MIT", "MIT text"),
                       LicenseEntry::withLineBreaks({"GTK"}, "LGPL-2.1+", "more LGPL")};
  });
  const auto packages = LicenseRegistry::collectNow();
  ASSERT_EQ(packages.size(), 3u);
  EXPECT_EQ(packages[0].name, "Tavrix");
  EXPECT_EQ(packages[0].description, "");
  EXPECT_EQ(packages[1].name, "GTK");
  EXPECT_EQ(packages[1].description, "LGPL-2.1+, MIT");
  EXPECT_EQ(packages[1].paragraphs, (std::vector<P>{{"LGPL text", 0}, {"SEP", 0}, {"MIT text", 0}, {"SEP", 0},
                                                    {"more LGPL", 0}}));
  EXPECT_EQ(packages[2].name, "gtkmm");
  EXPECT_EQ(packages[2].paragraphs, (std::vector<P>{{"LGPL text", 0}}));
}

TEST_F(LicenseRegistryTest, CollectorsRunOnALaterTurnAndAFailingOneIsSkipped) {
  testing::VirtualTime time;
  int runs = 0;
  LicenseRegistry::addLicense([&runs] {
    ++runs;
    return std::vector{LicenseEntry::withLineBreaks({"A"}, "", "a")};
  });
  LicenseRegistry::addLicense([]() -> std::vector<LicenseEntry> { throw std::runtime_error("unreadable"); });
  LicenseRegistry::add(LicenseEntry::withLineBreaks({"B"}, "", "b"));
  auto collecting = LicenseRegistry::collect();
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(collecting.isCompleted());
  time.scheduler.advance(engine::async::Millis(0));
  ASSERT_TRUE(collecting.isCompleted());
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(collecting.get().size(), 2u);
  EXPECT_EQ(collecting.get()[1].name, "B");
}

}  // namespace
}  // namespace tavrix

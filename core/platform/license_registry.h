#pragma once

// The licences of everything the program ships (its own notice, the
// libraries, fonts and icon sets), as the about page lists them.
//
// Start-up registers collectors; a collector is run only when the licences
// are collected (the about page asks), so reading licence files costs
// nothing at start. Collecting groups the entries per package, in the order
// the packages first appear:
//
//   LicenseRegistry::addLicense([] {
//     return std::vector{LicenseEntry::withLineBreaks({"Geist"}, "SIL Open Font License", text)};
//   });
//   LicenseRegistry::collect().then(guard.bind([](std::vector<LicensePackage> packages) { ... }));
//
// Loop thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

// One paragraph of a licence text. The indent is a level (0, 1, 2, ...);
// kCentred marks a heading shown centred.
struct LicenseParagraph {
  static constexpr int kCentred = -1;
  // The text a paragraph has that stands between two licences of a package.
  static constexpr std::string_view kSeparator = "SEP";

  std::string text{};
  int indent = 0;
  bool operator==(const LicenseParagraph&) const = default;
};

// One licence, of one or more packages.
struct LicenseEntry {
  std::vector<std::string> packages{};
  // A short name of the licence ("MIT", "LGPL-2.1+"); may be empty.
  std::string name{};
  std::vector<LicenseParagraph> paragraphs{};

  // The entry of a plain text: paragraphs are separated by blank lines (a
  // line of a single "." counts as blank, as in Debian's copyright files);
  // the lines of a paragraph are joined by blanks. A paragraph's level is the
  // indentation of its first line beyond the text's least, one level per four
  // columns (at most three); a paragraph of one line indented by ten columns
  // or more is a centred heading.
  static LicenseEntry withLineBreaks(std::vector<std::string> packages, std::string name, std::string_view text);
};

// What the about page shows of one package: its licences' paragraphs, a
// separator paragraph between two licences.
struct LicensePackage {
  std::string name{};
  // The short names of its licences, distinct, joined by ", ".
  std::string description{};
  std::vector<LicenseParagraph> paragraphs{};
};

class LicenseRegistry {
 public:
  using Collector = std::function<std::vector<LicenseEntry>()>;

  // Registers a collector; it runs each time the licences are collected.
  static void addLicense(Collector collector);
  // Registers one entry.
  static void add(LicenseEntry entry);

  // Runs every collector on a later turn of the loop and groups their
  // entries per package. A collector that throws is skipped (and logged).
  static engine::async::Future<std::vector<LicensePackage>> collect();
  // The same at once.
  static std::vector<LicensePackage> collectNow();

  // Forgets every collector; for tests.
  static void resetForTesting();
};

}  // namespace tavrix

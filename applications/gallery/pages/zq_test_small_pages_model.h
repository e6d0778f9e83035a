#pragma once

// The logic of the gallery's small component pages: the rows of the
// customer configuration page and the marks before its values, the log
// viewer page's records, and the icons page's entries.

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class ZQLogInfo;

// One key of the configuration and the text form of each of its items (the
// list's elements, or the value itself).
struct ZQTestConfigurationRow {
  std::string key;
  std::vector<std::string> items;
  bool operator==(const ZQTestConfigurationRow&) const = default;
};

// Whether a name is in a store's cache.
struct ZQTestCachedNames {
  std::function<bool(const std::string&)> folder{};
  std::function<bool(const std::string&)> metadataDefinition{};
  std::function<bool(const std::string&)> importDefinition{};
};

enum class ZQTestItemMark { yes, no, found, missing, none };

class ZQTestCustomerConfigurationRows {
 public:
  // Every key, sorted by code unit, with its items.
  static std::vector<ZQTestConfigurationRow> rows(const ValueMap& configuration);
  // What stands before an item: true and false; for a non-empty value of a
  // key of the "folder", "meta" and "import" families whether its record is
  // cached; nothing otherwise.
  static ZQTestItemMark mark(const std::string& key, const std::string& item, const ZQTestCachedNames& cached);
  // The item, or "--" for the empty text.
  static std::string shown(const std::string& item) { return item.empty() ? "--" : item; }
};

class ZQTestLogFeed {
 public:
  // The log viewer page keeps no more than this many records.
  static constexpr std::size_t kKeptRecords = 1000;
  // Every 50 ms a record.
  static constexpr int kPeriodMillis = 50;
  // The newest records shown.
  static constexpr int kShown = 100;

  explicit ZQTestLogFeed(std::uint32_t seed = std::random_device{}()) : random_(seed) {}
  // A record of a placeholder paragraph of 0 to 29 words, a new id and the
  // current time.
  ZQLogInfo next();
  // A placeholder paragraph of that many words; empty for none.
  static std::string paragraph(int words, std::mt19937& random);

 private:
  std::mt19937 random_;
};

}  // namespace tavrix

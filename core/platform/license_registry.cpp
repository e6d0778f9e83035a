#include "core/platform/license_registry.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log/logger.h"

namespace tavrix {
namespace {

std::vector<LicenseRegistry::Collector>& collectors() {
  static std::vector<LicenseRegistry::Collector> list;
  return list;
}

constexpr int kColumnsPerLevel = 4;
constexpr int kMaxLevel = 3;
constexpr int kCentredFrom = 10;

std::string_view trimRight(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The columns of the line's leading blanks (a tab counts four) and the rest.
std::pair<int, std::string_view> splitIndent(std::string_view line) {
  int columns = 0;
  std::size_t i = 0;
  for (; i < line.size() && (line[i] == ' ' || line[i] == '\t'); ++i) columns += line[i] == '\t' ? 4 : 1;
  return {columns, line.substr(i)};
}

struct RawParagraph {
  int indent = 0;
  int lines = 0;
  std::string text{};
};

}  // namespace

LicenseEntry LicenseEntry::withLineBreaks(std::vector<std::string> packages, std::string name, std::string_view text) {
  std::vector<RawParagraph> raw;
  bool open = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimRight(text.substr(start, end - start));
    start = end + 1;
    const auto [indent, rest] = splitIndent(line);
    if (rest.empty() || rest == ".") {
      open = false;
      continue;
    }
    if (!open) {
      raw.push_back({.indent = indent});
      open = true;
    } else {
      raw.back().text += ' ';
    }
    raw.back().text += rest;
    ++raw.back().lines;
  }
  int least = raw.empty() ? 0 : raw.front().indent;
  for (const auto& p : raw) least = std::min(least, p.indent);

  LicenseEntry entry{.packages = std::move(packages), .name = std::move(name)};
  for (auto& p : raw) {
    const int extra = p.indent - least;
    const int level = p.lines == 1 && extra >= kCentredFrom ? LicenseParagraph::kCentred
                                                             : std::min(extra / kColumnsPerLevel, kMaxLevel);
    entry.paragraphs.push_back({.text = std::move(p.text), .indent = level});
  }
  return entry;
}

void LicenseRegistry::addLicense(Collector collector) { collectors().push_back(std::move(collector)); }

void LicenseRegistry::add(LicenseEntry entry) {
  addLicense([entry = std::move(entry)] { return std::vector<LicenseEntry>{entry}; });
}

std::vector<LicensePackage> LicenseRegistry::collectNow() {
  std::vector<LicensePackage> packages;
  std::vector<std::vector<std::string>> names;  // the licence names of each package
  const auto copy = collectors();                // a collector may register more
  for (const auto& collector : copy) {
    std::vector<LicenseEntry> entries;
    try {
      entries = collector();
    } catch (const std::exception& e) {
      engine::log::Logger::get("LicenseRegistry").warning(std::string("A licence could not be read: ") + e.what());
      continue;
    }
    for (const auto& entry : entries) {
      for (const auto& name : entry.packages) {
        auto it = std::find_if(packages.begin(), packages.end(), [&](const auto& p) { return p.name == name; });
        if (it == packages.end()) {
          packages.push_back({.name = name});
          names.emplace_back();
          it = packages.end() - 1;
        } else {
          it->paragraphs.push_back({.text = std::string(LicenseParagraph::kSeparator)});
        }
        auto& known = names[static_cast<std::size_t>(it - packages.begin())];
        if (!entry.name.empty() && std::find(known.begin(), known.end(), entry.name) == known.end()) {
          known.push_back(entry.name);
          it->description += (it->description.empty() ? "" : ", ") + entry.name;
        }
        it->paragraphs.insert(it->paragraphs.end(), entry.paragraphs.begin(), entry.paragraphs.end());
      }
    }
  }
  return packages;
}

engine::async::Future<std::vector<LicensePackage>> LicenseRegistry::collect() {
  return engine::async::Future<std::vector<LicensePackage>>::delayed(engine::async::Millis(0), [] { return collectNow(); });
}

void LicenseRegistry::resetForTesting() { collectors().clear(); }

}  // namespace tavrix

/*
 * Sorts the field names of a form onto pages, subpages and sections by their underscore-separated
 * prefixes. The label tree offers the keys, and the definition names decide which of them are
 * kept. make walks the kept keys and lets one Placement hand out the fields, so a field lands in
 * one place and the earlier place wins. The common page is filled in a last pass, because it gets
 * what the other pages left.
 */
#include "metadata/zq_dna_tab_plan.h"

#include <algorithm>
#include <set>

#include "core/json/json_object_v2.h"
#include "core/models/shared/app_helpers.h"
#include "core/text/text.h"

namespace tavrix {

namespace {

using Kind = ZQDnaTabPagePlan::Kind;

// The length is capped, so a shorter key comes back whole.
std::string firstTwo(std::string_view key) { return text::substring(key, 0, std::min<std::size_t>(2, text::length(key))); }

// The root and the key of a first-level key as field names carry them: a
// regional key puts its region in the root's place.
std::pair<std::string, std::string> rootAndKey(std::string_view rootName, std::string_view first) {
  // With the root "dna", "ab" gives {"dna", "ab"}, while "abcd" gives {"cd", "ab"}: the first two
  // characters are the code, the rest is the region.
  if (text::length(first) < 3) return {std::string(rootName), std::string(first)};
  return {text::substring(first, 2), firstTwo(first)};
}

bool startsWithAny(std::string_view name, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return name.starts_with(p); });
}

// Whether the name starts with the prefix or equals it without its last "_".
bool matchesPrefix(std::string_view name, std::string_view prefix) {
  // The prefix "dna_ab_" matches "dna_ab_x" and "dna_ab", but not "dna_abc".
  if (name.starts_with(prefix)) return true;
  return prefix.ends_with('_') && name == prefix.substr(0, prefix.size() - 1);
}

// Hands out each field once.
class Placement {
 public:
  explicit Placement(const std::vector<std::string>& fieldNames) : fieldNames_(fieldNames) {}

  // The fields of the prefixes (region rule applied), in the form's order,
  // that no earlier place took; they are taken.
  std::vector<std::string> take(const std::vector<std::string>& prefixes, const std::vector<std::string>& exact = {}) {
    std::vector<std::string> rewritten;
    for (const auto& prefix : prefixes) rewritten.push_back(ZQDnaTabPlan::regionalPrefix(prefix));
    std::vector<std::string> out;
    for (const auto& name : fieldNames_) {
      if (placed_.contains(name)) continue;
      // The exact names are compared as given, without the region rule, so the caller passes them
      // already rewritten.
      const bool match = startsWithAny(name, rewritten) || std::find(exact.begin(), exact.end(), name) != exact.end();
      if (!match) continue;
      placed_.insert(name);
      out.push_back(name);
    }
    return out;
  }
  // The fields that match none of the prefixes and that no page took, and
  // then every "$ext_" entry.
  std::vector<std::string> takeRest(const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const auto& name : fieldNames_) {
      // The "$ext_" names are held back here even when they match no prefix, so that they end up
      // behind the other fields.
      if (placed_.contains(name) || name.starts_with("$ext_")) continue;
      // These prefixes are used as they are; make has applied the region rule to them. A field
      // that matches one but was not taken stays off the common page.
      if (std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return matchesPrefix(name, p); })) {
        continue;
      }
      placed_.insert(name);
      out.push_back(name);
    }
    for (const auto& name : fieldNames_) {
      // The insert succeeds only for a name not yet placed, which keeps an entry from appearing
      // twice.
      if (name.starts_with("$ext_") && placed_.insert(name).second) out.push_back(name);
    }
    return out;
  }

 private:
  // A reference, not a copy: the list must outlive the Placement.
  const std::vector<std::string>& fieldNames_;
  std::set<std::string> placed_;
};

// Keys kept even if no definition carries them. The test is on the whole key, so a longer key that
// begins with "xx" does not pass.
bool alwaysPresent(const ZQDnaTabPlanInput& input, std::string_view key) {
  if (key == "xx") return true;
  return key == "ff" && input.recordId >= 1 && text::equalsIgnoreCase(input.rootName, "DNA");
}

}  // namespace

// Splits at the underscores and moves the region of the second part into the first: "dna_abcd_x_"
// becomes "cd_ab_x_". The empty part after a closing "_" is kept, so the joined text ends in "_"
// again. "dna_ab_" and "abcd_" come back unchanged, as their second part has at most two
// characters.
std::string ZQDnaTabPlan::regionalPrefix(std::string_view prefix) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = prefix.find('_', start);
    parts.emplace_back(prefix.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (parts.size() < 2 || text::length(parts[1]) <= 2) return std::string(prefix);
  const std::string second = parts[1];
  parts[0] = text::substring(second, 2);
  parts[1] = firstTwo(second);
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "_" : "") + parts[i];
  return out;
}

std::string ZQDnaTabPlan::validationKey(std::string_view rootName, std::string_view first) {
  auto [root, key] = rootAndKey(rootName, first);
  return root + "_" + key + "_";
}

// Only the first-level key is rewritten: "dna", "abcd", "q" give "cd_ab_q_".
std::string ZQDnaTabPlan::validationKey(std::string_view rootName, std::string_view first, std::string_view second) {
  return validationKey(rootName, first) + std::string(second) + "_";
}

std::string ZQDnaTabPlan::validationKey(std::string_view rootName, std::string_view first, std::string_view second,
                                        std::string_view third) {
  return validationKey(rootName, first, second) + std::string(third) + "_";
}

// Unlike Placement::take this marks nothing as taken, so a field can be returned for several
// prefixes.
std::vector<std::string> ZQDnaTabPlan::fieldsFor(const std::vector<std::string>& fieldNames, std::string_view prefix) {
  const std::string rewritten = regionalPrefix(prefix);
  std::vector<std::string> out;
  for (const auto& name : fieldNames) {
    if (name.starts_with(rewritten)) out.push_back(name);
  }
  return out;
}

// The null test comes before the name is read. "DNA" with the id 5 gives "dna", with the id 0
// "temp".
std::string ZQDnaTabPlan::rootNameOf(const std::string* folderName, std::int64_t folderId) {
  if (!folderName || folderId <= 0) return "temp";
  return text::toLower(*folderName);
}

std::vector<std::string> ZQDnaTabPlan::keptFirstLevelKeys(const ZQDnaTabPlanInput& input) {
  std::vector<std::string> kept;
  if (!input.labels) return kept;
  for (const auto& key : ZQDnaMixin::firstLevelKeys(*input.labels, input.region)) {
    const std::string code = firstTwo(key);
    // For the key "abcd", the root "dna" and the region "cd" these are "dna_ab_", "cd_ab_" and
    // "ab_"; one definition name that starts with any of them keeps the key.
    const std::string prefixes[] = {input.rootName + "_" + code + "_", input.region + "_" + code + "_", code + "_"};
    const bool carried = std::any_of(input.definitionNames.begin(), input.definitionNames.end(), [&](const auto& name) {
      return std::any_of(std::begin(prefixes), std::end(prefixes), [&](const auto& p) { return name.starts_with(p); });
    });
    if (alwaysPresent(input, key) || carried) kept.push_back(key);
  }
  return kept;
}

std::vector<std::string> ZQDnaTabPlan::keptSecondLevelKeys(const ZQDnaTabPlanInput& input, std::string_view first) {
  std::vector<std::string> kept;
  if (!input.labels) return kept;
  const std::string code = firstTwo(first);
  for (const auto& key : ZQDnaMixin::secondLevelKeys(*input.labels, first)) {
    const std::string prefixes[] = {input.rootName + "_" + code + "_" + key + "_",
                                    input.region + "_" + code + "_" + key + "_", code + "_" + key + "_"};
    const bool carried = std::any_of(input.definitionNames.begin(), input.definitionNames.end(), [&](const auto& name) {
      // matchesPrefix also accepts a definition named after the key itself: "dna_ab_q" keeps the
      // second-level key "q", which make may then give a page of its own.
      return std::any_of(std::begin(prefixes), std::end(prefixes), [&](const auto& p) { return matchesPrefix(name, p); });
    });
    if (alwaysPresent(input, key) || carried) kept.push_back(key);
  }
  return kept;
}

std::vector<ZQDnaTabPagePlan> ZQDnaTabPlan::make(const ZQDnaTabPlanInput& input) {
  std::vector<ZQDnaTabPagePlan> pages;
  if (!input.labels) return pages;
  const JsonObjectV2& labels = *input.labels;
  const std::string& root = input.rootName;
  Placement placement(input.fieldNames);
  const auto firstKeys = keptFirstLevelKeys(input);
  auto secondKeys = [&](const std::string& first) {
    auto keys = keptSecondLevelKeys(input, first);
    // Without a record id of at least 1 there is no "ff" subpage, even if a definition carries
    // that key.
    if (input.recordId < 1) std::erase(keys, "ff");
    return keys;
  };

  for (const auto& first : firstKeys) {
    if (first == "ff" && input.recordId < 1) continue;
    // Only the id gets the region, "xxcd" for the region "cd"; first stays "xx" for the tests and
    // labels below.
    ZQDnaTabPagePlan page{.id = first == "xx" ? "xx" + input.region : first,
                          .caption = ZQDnaMixin::firstLevelLabel(labels, first),
                          .validationKey = validationKey(root, first)};
    const auto seconds = secondKeys(first);
    if (seconds.empty()) {
      if (first == "xx") {
        // Left without sections for now; the last loop fills it when the other pages have taken
        // their fields.
        page.kind = Kind::common;
      } else if (first == "ff") {
        page.kind = Kind::media;
      } else {
        page.kind = Kind::fields;
        page.sections.push_back({.fields = placement.take({root + "_" + first + "_", first + "_"})});
      }
      pages.push_back(std::move(page));
      continue;
    }
    page.kind = Kind::tabs;
    for (const auto& second : seconds) {
      ZQDnaTabPagePlan subpage{.id = second,
                               .caption = ZQDnaMixin::secondLevelLabel(labels, first, second),
                               .validationKey = validationKey(root, first, second),
                               .kind = Kind::sections};
      const std::string prefix = root + "_" + first + "_" + second + "_";
      const auto thirds = ZQDnaMixin::thirdLevelKeys(labels, first, second);
      const std::string exact = regionalPrefix(prefix);
      // The rewritten prefix still ends in "_", so cutting one character gives the field name:
      // "dna_ab_q_" becomes "dna_ab_q", and with "abcd" as first key "cd_ab_q".
      const std::string exactName = exact.substr(0, exact.size() - 1);
      const bool exactField =
          std::find(input.fieldNames.begin(), input.fieldNames.end(), exactName) != input.fieldNames.end();
      if (thirds.empty() && exactField) {
        // The page of a field named after its key: that field and those below it.
        subpage.kind = Kind::fields;
        subpage.sections.push_back({.fields = placement.take({prefix}, {exactName})});
      } else {
        for (const auto& third : thirds) {
          auto fields = placement.take({prefix + third + "_"});
          // A third-level key without fields gets no section.
          if (fields.empty()) continue;
          const std::string footnote = ZQDnaMixin::thirdLevelFootnote(labels, first, second, third);
          subpage.sections.push_back({.caption = ZQDnaMixin::thirdLevelLabel(labels, first, second, third),
                                      .footnote = footnote.empty() ? std::nullopt : std::optional(footnote),
                                      .validationKey = validationKey(root, first, second, third),
                                      .fields = std::move(fields)});
        }
        // Must follow the loop over the third-level keys: "dna_ab_q_" also matches "dna_ab_q_t_1",
        // which would otherwise miss its section "t".
        auto closing = placement.take({prefix});
        if (!closing.empty()) {
          // This section has no caption, and its validation key repeats the second-level key, as
          // in "dna_ab_q_q_".
          subpage.sections.push_back(
              {.validationKey = validationKey(root, first, second, second), .fields = std::move(closing)});
        }
      }
      // Added even when no section was made for it.
      page.subpages.push_back(std::move(subpage));
    }
    pages.push_back(std::move(page));
  }

  // The common tab last: what no other page took.
  std::vector<std::string> prefixes;
  for (const auto& first : firstKeys) {
    // Asks keptSecondLevelKeys and not secondKeys, so the prefix of an "ff" subpage left out above
    // is still listed and its fields do not slip onto the common page.
    const auto seconds = keptSecondLevelKeys(input, first);
    if (seconds.empty()) prefixes.push_back(regionalPrefix(first + "_"));
    for (const auto& second : seconds) prefixes.push_back(regionalPrefix(root + "_" + first + "_" + second + "_"));
  }
  // Runs after all other pages have taken their fields, wherever the common page stands in the
  // order.
  for (auto& page : pages) {
    if (page.kind == Kind::common) page.sections.push_back({.fields = placement.takeRest(prefixes)});
  }
  return pages;
}

}  // namespace tavrix

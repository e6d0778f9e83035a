/*
 * Turns the opening payload and the tag options into decisions. A payload becomes a parameter
 * object whose values pick the caption and the view type. Filter types map to fixed slot numbers,
 * which the state uses to install list filters. A tag option is split at commas, and its rules are
 * weighed against the folder stack the caller passes in. Nothing here keeps state between calls.
 */
#include "applications/zq_file_system_app/zq_file_system_app_parameters.h"

#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/extensions/string_extension.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/text/text.h"

namespace tavrix {

std::string toString(ZQFileSystemFilterType type) {
  switch (type) {
    case ZQFileSystemFilterType::recordids: return "ZQFileSystemFilterType.recordids";
    case ZQFileSystemFilterType::simple: return "ZQFileSystemFilterType.simple";
    case ZQFileSystemFilterType::sheet: return "ZQFileSystemFilterType.sheet";
    case ZQFileSystemFilterType::regio: return "ZQFileSystemFilterType.regio";
  }
  return {};
}

// The slots do not follow the order of the enum: sheet is declared before regio but has slot 4, so
// a cast of the enum value would give wrong slots. The state also reads slot 3 directly as the
// region filter, so a new number here needs a change there.
int filterSlotOf(ZQFileSystemFilterType type) {
  switch (type) {
    case ZQFileSystemFilterType::recordids: return 1;
    case ZQFileSystemFilterType::simple: return 2;
    case ZQFileSystemFilterType::regio: return 3;
    case ZQFileSystemFilterType::sheet: return 4;
  }
  return 1;
}

std::shared_ptr<ZQFileSystemAppParameters> ZQFileSystemAppParameters::fromText(std::string_view text) {
  return fromJsonStringAs<ZQFileSystemAppParameters>(text);
}

std::shared_ptr<ZQFileSystemAppParameters> ZQFileSystemAppParameters::fromMap(const JsonObjectV2& object) {
  auto out = std::make_shared<ZQFileSystemAppParameters>();
  if (object.isMapWrapper()) out->addEntries(object.entries());
  return out;
}

ViewType ZQFileSystemAppParameters::viewtype() const {
  return viewTypeByName(viewtypeName()).value_or(ViewType::table);
}

std::string fileSystemAppCaption(const ZQFileSystemAppParameters& payload, const ZQCustomerConfiguration& configuration,
                                 const TavrixText& catalogue) {
  const std::string path = payload.path();
  const ZQFileSystemTexts texts(catalogue);
  // The path is compared with the configured names exactly, case included; a path that matches
  // neither gets the general caption.
  if (path == configuration.folderBeeldbank()) return std::string(texts.imagebank());
  if (path == configuration.folderDna()) return std::string(payload.readOnly() ? texts.shopDnaReadOnly() : texts.shopDna());
  return std::string(texts.filesAndFolders());
}

namespace {

// Whether the level ("", "<2", "=1", ">0") holds for the depth.
bool levelHolds(const std::string& level, std::size_t depth) {
  if (level.empty()) return true;
  // Skips the sign and reads the rest: "<2" gives 2, so depths 0 and 1 hold.
  auto n = parseIntStrict(std::string_view(level).substr(1));
  if (!n) return false;  // a level that names no number never holds
  const auto d = static_cast<std::int64_t>(depth);
  switch (level.front()) {
    case '<': return d < *n;
    case '=': return d == *n;
    case '>': return d > *n;
    default: return false;
  }
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> splitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

// Example: "x,Shop[=1]:y" with the stack {"shop"} first takes "x", then the rule matches by name
// and depth 1 and gives "y". With two folders in the stack the level fails and "x" stays.
std::string folderDependentComponent(const std::string& option, const std::vector<std::string>& folderStackNames,
                                     const std::optional<std::string>& currentFolderName) {
  if (option.find(',') == std::string::npos && option.find(':') == std::string::npos) return option;
  std::string result = option;
  for (const std::string& part : splitOn(option, ',')) {
    const auto colon = part.find(':');
    if (colon == std::string::npos) {
      // A plain part replaces whatever an earlier rule gave, so the default tag belongs before the
      // rules.
      result = part;
      continue;
    }
    const std::string key = part.substr(0, colon);
    const auto second = part.find(':', colon + 1);
    // The target ends at a second colon: "a:b:c" gives the target "b".
    const std::string target =
        part.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
    const auto bracket = key.find('[');
    const std::string name = key.substr(0, bracket);
    std::string level;
    if (bracket != std::string::npos) {
      const auto close = key.find(']', bracket);
      level = key.substr(bracket + 1, close == std::string::npos ? std::string::npos : close - bracket - 1);
    }
    bool nameMatches = false;
    for (const auto& folder : folderStackNames) nameMatches = nameMatches || text::equalsIgnoreCase(folder, name);
    // The current folder can supply the name, but the level is still tested against the depth of
    // the stack alone.
    if (!nameMatches && currentFolderName) nameMatches = text::equalsIgnoreCase(*currentFolderName, name);
    if (nameMatches && levelHolds(level, folderStackNames.size())) result = target;
  }
  return result;
}

}  // namespace tavrix

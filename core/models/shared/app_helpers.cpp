/*
 * Gathers small, mostly stateless helpers that turn file extensions, view types, campaign folders
 * and nested JSON into the keys, labels and colours the applications show. SimpleCaching is the
 * exception: it holds values in a map that two bus events empty. The tab structure functions work
 * in layers: objectAt walks down a path, itemKeys and sortedBySortKey pick and order the children,
 * and textAt reads a text that the getSafe functions make fit to show. The dialog payload travels
 * as JSON text, with toString() and fromJsonString() as counterparts.
 */
#include "core/models/shared/app_helpers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "colours/models/color.h"
#include "core/events/app_events.h"
#include "core/extensions/color_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "core/values/errors.h"
#include "core/values/file_types.h"
#include "engine/rpc/json_reading.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

// ---- Preview kinds and file types ----

std::string FilesWithPreview::getMappedType(std::string_view extension) {
  // Only one leading dot is dropped: ".PDF" becomes "pdf" after lowering and is found, whereas
  // "..pdf" becomes ".pdf" and yields "".
  if (extension.starts_with('.')) extension.remove_prefix(1);
  static const std::map<std::string, std::string, std::less<>> kinds = {
      {"csv", "spreadsheet"}, {"ods", "spreadsheet"}, {"tsv", "spreadsheet"}, {"xls", "spreadsheet"},
      {"xlsm", "spreadsheet"}, {"xlsx", "spreadsheet"}, {"java", "code"}, {"dart", "code"},
      {"gif", "image"}, {"jpeg", "image"}, {"jpg", "image"}, {"png", "image"},
      {"svg", "image"}, {"htm", "html"}, {"html", "html"}, {"json", "json"},
      {"md", "markdown"}, {"mov", "video"}, {"mp4", "video"}, {"otf", "font"},
      {"ttf", "font"}, {"pdf", "pdf"}, {"txt", "txt"}, {"xml", "xml"},
  };
  auto it = kinds.find(text::toLower(extension));
  return it == kinds.end() ? std::string() : it->second;
}

bool FileTypesHelper::hasValidFileType(const IDatabaseObject& record) {
  if (record.klass() != EntityClass::TavrixFile) return false;
  // A missing or non-text field becomes "", which is then looked up like any other type, so the
  // list decides whether it passes.
  const std::string type = record.getField("fileType").isString() ? record.getField("fileType").asString() : "";
  const auto all = FileTypes::toList();
  return std::find(all.begin(), all.end(), type) != all.end();
}

// ---- View types ----

std::string viewTypeLabel(ViewType type, const TavrixText& texts) {
  switch (type) {
    case ViewType::list: return std::string(texts.list());
    case ViewType::shop: return std::string(texts.shopWebshop());
    case ViewType::table: return std::string(texts.table());
    case ViewType::tile: return std::string(texts.tiles());
    case ViewType::grid: return std::string(texts.grid());
    // Reached by the view types without a case above. A new ViewType needs a case here before its
    // label is asked for.
    default: throw std::logic_error("Unhandled label for ViewType enum");
  }
}

ViewType safeViewTypeFromName(std::string_view name) {
  static constexpr std::string_view kLegacyGrid = "datagrid";
  std::string text(name);
  // Goes on at + 4, just behind the inserted "grid", so the result of a replacement is not
  // examined again: "datagrid" becomes "grid", but "datadatagrid" becomes "datagrid" and stays so.
  for (std::size_t at = text.find(kLegacyGrid); at != std::string::npos; at = text.find(kLegacyGrid, at + 4)) {
    text.replace(at, kLegacyGrid.size(), "grid");
  }
  auto type = viewTypeByName(text);
  // The message quotes the text after the replacement, which can differ from the name passed in.
  if (!type) throw ArgumentError("No ViewType named \"" + text + "\"");
  return *type;
}

// ---- Brand lists ----

namespace {

// Brings the list under the key to at least 5 entries: an absent one is created with 5 fillers,
// ["A", "B"] gets three more, and a list of 7 stays whole. A value of another kind is left
// untouched.
void padList(ValueMap& map, std::string_view key, const Value& filler) {
  Value current = map.get(key);
  if (current.isNull()) {
    std::vector<Value> items(5, filler);
    map.set(key, Value::list(std::move(items)));
    return;
  }
  if (!current.isList()) return;
  // The list is extended in place and not set on the map again, so this relies on current sharing
  // its list with the map.
  auto& list = current.asList()->items;
  while (list.size() < 5) list.push_back(filler);
}

}  // namespace

void BrandListJsonBlobExtension::repairBrandListData(const JsonBlobPtr& blob) {
  if (!blob || !blob->toMap()) return;
  ValueMap& map = *blob->toMap();
  padList(map, "names", Value(""));
  padList(map, "actives", Value(false));
  Value items = map.get("items");
  // Names and actives are already padded at this point; a blob without an items list merely skips
  // the last step.
  if (!items.isList()) return;
  for (auto& item : items.asList()->items) {
    // An element that is no object is left as it is.
    if (item.isMap()) padList(*item.asMap(), "values", Value(0));
  }
}

// ---- Campaign status ----

ZQCampaignStatus ZQCampaignStatusExtension::fromFolder(const IDatabaseObject& weekFolder) {
  // Approval is tested first, so a folder with both flags set counts as approved.
  if (weekFolder.getBoolean("campaignWeekApproved")) return ZQCampaignStatus::approved;
  if (weekFolder.getBoolean("campaignWeekPublished")) return ZQCampaignStatus::published;
  return ZQCampaignStatus::edit;
}

std::string ZQCampaignStatusExtension::translation(ZQCampaignStatus status, const TavrixText& texts) {
  switch (status) {
    case ZQCampaignStatus::edit: return std::string(texts.preparePackage());
    case ZQCampaignStatus::published: return std::string(texts.packagePublished());
    case ZQCampaignStatus::approved: return std::string(texts.packageApprovedAndClosedLabel());
  }
  // Reached only by a value outside the three enumerators, such as one cast from a number.
  return "";
}

// The leading FF makes each ground opaque; onDashboard blends its ink over these colours, so
// changing one can change the ink too.
std::uint32_t ZQCampaignStatusExtension::dashboard(ZQCampaignStatus status) {
  switch (status) {
    case ZQCampaignStatus::edit: return 0xFFFFC107;
    case ZQCampaignStatus::published: return 0xFF198754;
    case ZQCampaignStatus::approved: return 0xFFDCDCDC;
  }
  return 0xFFFFFFFF;
}

std::uint32_t ZQCampaignStatusExtension::onDashboard(ZQCampaignStatus status) {
  // White at 70 % on the published green, black at 87 % on the others, each
  // as it shows on its card and brought to read there at 4.5:1.
  const std::uint32_t ink = status == ZQCampaignStatus::published ? 0xB3FFFFFF : 0xDD000000;
  const Color ground = colorFromArgb32(dashboard(status));
  const Color shown = ColorExtension::over(colorFromArgb32(ink), ground);
  // The contrast is measured on the blended colour, but the ink is returned with its transparency,
  // for the caller to draw over the same ground. By the WCAG formula the white on the published
  // green reaches only about 3:1, so that status goes on to the fallback below.
  if (ColorExtension::contrastRatio(shown, ground) >= 4.5) return ink;
  return static_cast<std::uint32_t>(ColorExtension::valueInt8(ColorExtension::readableOn(shown, ground)));
}

// ---- Session cache ----

SimpleCaching::SimpleCaching(EventBus& eventBus) : eventBus_(eventBus) {
  // Both handlers drop the whole map, because values cached for one user must not be served to the
  // next. They capture this, which is why the destructor has to unregister them.
  eventBus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", [this](const SignedOutEvent&) { map_.clear(); });
  eventBus_.registerHandler<UserIsImpersonatingEvent>(this, "EB_UserIsImpersonating",
                                                      [this](const UserIsImpersonatingEvent&) { map_.clear(); });
}

SimpleCaching::~SimpleCaching() {
  eventBus_.unregisterHandler(this, "EB_SignedOut");
  eventBus_.unregisterHandler(this, "EB_UserIsImpersonating");
}

std::optional<Value> SimpleCaching::get(const std::string& key) const {
  auto it = map_.find(key);
  // An absent key gives nullopt, so a caller can tell it from a key stored with a null Value.
  if (it == map_.end()) return std::nullopt;
  return it->second;
}

// ---- DNA tab structure ----

namespace {

// Follows the keys downwards from a clone of the structure and returns the object at the end; an
// empty path returns the clone itself. A key missing on the way throws std::out_of_range, which
// the public key, label and footnote functions using it pass on.
JsonObjectPtr objectAt(const JsonObjectV2& structure, std::initializer_list<std::string_view> path) {
  JsonObjectPtr current = structure.clone();
  for (auto key : path) {
    if (!current->containsKey(key)) throw std::out_of_range("No key " + std::string(key));
    current = current->getJsonObject(key);
  }
  return current;
}

std::string sortTextOf(const JsonObjectV2& object, const std::string& key) {
  auto child = object.getJsonObject(key);
  Value sortKey = child->getField("_sortKey");
  // A null sort key counts as "", which puts the item before those that have one.
  return sortKey.isNull() ? "" : sortKey.toString();
}

std::vector<std::string> sortedBySortKey(const JsonObjectV2& object, std::vector<std::string> keys) {
  // Keys are compared as text, not as numbers: "10" comes before "9". The sort is stable, so items
  // with equal sort keys keep the order in which they were collected.
  std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
    return text::compareUtf16(sortTextOf(object, a), sortTextOf(object, b)) < 0;
  });
  return keys;
}

std::vector<std::string> itemKeys(const JsonObjectV2& object) {
  std::vector<std::string> keys;
  for (const auto& key : object.keys()) {
    // Names with a leading underscore hold an object's own fields, such as "_text" and "_sortKey",
    // and are no tabs. Keys containing a question mark are left out too.
    if (key.starts_with('_') || key.find('?') != std::string::npos) continue;
    // Also protects the sort, which reads each remaining key as an object.
    if (!object.getField(key).isMapLike()) continue;
    keys.push_back(key);
  }
  return sortedBySortKey(object, keys);
}

std::string textAt(const JsonObjectV2& structure, std::initializer_list<std::string_view> path, std::string_view key) {
  Value v = objectAt(structure, path)->getField(key);
  // Null is turned into the word "null", which getSafeItemLabel and getSafeItemFootnote recognise;
  // a text that really reads "null" is treated the same way.
  return v.isNull() ? "null" : v.toString();
}

}  // namespace

std::vector<std::string> ZQDnaMixin::firstLevelKeys(const JsonObjectV2& structure, std::string_view region) {
  std::vector<std::string> keys;
  for (const auto& key : structure.keys()) {
    const std::size_t length = text::length(key);
    // Keys of two characters pass for every region. Longer ones pass only if a region is given and
    // the rest from index 2 equals it: for region "be", "01" and "01be" pass and "01nl" does not.
    bool passes = length == 2;
    if (!region.empty() && length > 2) passes = text::substring(key, 2) == region;
    if (passes && structure.getField(key).isMapLike()) keys.push_back(key);
  }
  return sortedBySortKey(structure, keys);
}

std::vector<std::string> ZQDnaMixin::secondLevelKeys(const JsonObjectV2& structure, std::string_view first) {
  return itemKeys(*objectAt(structure, {first}));
}

std::vector<std::string> ZQDnaMixin::thirdLevelKeys(const JsonObjectV2& structure, std::string_view first,
                                                    std::string_view second) {
  return itemKeys(*objectAt(structure, {first, second}));
}

std::string ZQDnaMixin::firstLevelLabel(const JsonObjectV2& structure, std::string_view first) {
  return getSafeItemLabel(textAt(structure, {first}, "_text"));
}

std::string ZQDnaMixin::secondLevelLabel(const JsonObjectV2& structure, std::string_view first,
                                         std::string_view second) {
  return getSafeItemLabel(textAt(structure, {first, second}, "_text"));
}

std::string ZQDnaMixin::thirdLevelLabel(const JsonObjectV2& structure, std::string_view first, std::string_view second,
                                        std::string_view third) {
  return getSafeItemLabel(textAt(structure, {first, second, third}, "_text"));
}

std::string ZQDnaMixin::thirdLevelFootnote(const JsonObjectV2& structure, std::string_view first,
                                           std::string_view second, std::string_view third) {
  return getSafeItemFootnote(textAt(structure, {first, second, third}, "_footnote"));
}

std::string ZQDnaMixin::getSafeItemLabel(std::string_view text) {
  if (text.empty() || text == "null") return "???";
  return text::toUpper(text);
}

std::string ZQDnaMixin::getSafeItemFootnote(std::string_view text) {
  if (text.empty() || text == "null") return "";
  return std::string(text);
}

// ---- Formatter dialog payload ----

std::string LettrixFormatterDialogPayload::toString() const {
  // The ordered variant writes the fields in the order they are assigned. dump() throws if
  // callerId is not valid UTF-8.
  nlohmann::ordered_json json;
  json["callerId"] = callerId;
  json["records"] = records;
  json["withCloseButton"] = withCloseButton;
  return json.dump();
}

JsonObjectPtr LettrixFormatterDialogPayload::toJson() const { return JsonObjectV2::fromJsonString(toString()); }

LettrixFormatterDialogPayload LettrixFormatterDialogPayload::fromJsonString(std::string_view text) {
  auto json = engine::rpc::parseJson(text);
  // The order of the tests matters: contains() guards each [] access, which on a mutable nlohmann
  // object would otherwise insert a null member.
  if (!json.is_object() || !json.contains("records") || !json["records"].is_array() ||
      !json.contains("withCloseButton") || !json["withCloseButton"].is_boolean()) {
    throw std::invalid_argument("Not a formatter dialog payload: " + std::string(text));
  }
  std::vector<std::int64_t> records;
  for (const auto& r : json["records"]) {
    // Other entries are dropped without an error: [1, 2.5, "3"] yields only 1, and 3.0 is dropped
    // too because it is parsed as a floating-point number.
    if (r.is_number_integer()) records.push_back(r.get<std::int64_t>());
  }
  // The caller id is optional, unlike the other two fields: absent or not a text, it becomes "".
  std::string callerId = json.contains("callerId") && json["callerId"].is_string() ? json["callerId"].get<std::string>() : "";
  return LettrixFormatterDialogPayload(std::move(callerId), std::move(records), json["withCloseButton"].get<bool>());
}

}  // namespace tavrix

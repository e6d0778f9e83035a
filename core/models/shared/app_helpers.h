#pragma once

// Small enumerations and helpers shared by the applications: preview kinds
// of file extensions, file-type predicates, view-type labels, brand-list
// repair, campaign status, the session cache, the DNA tab structure and the
// payload of the template formatter dialog.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class EventBus;
class IDatabaseObject;
class TavrixText;
class ZQUserInfoModel;

class FilesWithPreview {
 public:
  // The preview kind of an extension ("pdf", ".PDF"): "spreadsheet", "code",
  // "image", "html", "json", "markdown", "video", "font", "pdf", "txt",
  // "xml", or "" for none.
  static std::string getMappedType(std::string_view extension);
};

class FileTypesHelper {
 public:
  static bool isSlideoutFullWidth(std::string_view fileType) { return fileType == "lettrix"; }
  static bool hasSlideoutApp(std::string_view fileType) { return fileType == "lettrix" || fileType == "email"; }
  static bool hasEditorApp(std::string_view fileType) { return fileType == "imposition"; }
  // A TavrixFile whose file type (absent: "") is one of FileTypes::toList().
  static bool hasValidFileType(const IDatabaseObject& record);
};

// "List"/"Lijst", ...; form and orderLine have no label (std::logic_error
// "Unhandled label for ViewType enum").
std::string viewTypeLabel(ViewType type, const TavrixText& texts);
// The legacy name of the grid view type replaced by "grid", then the member
// of that name; ArgumentError for any other name.
ViewType safeViewTypeFromName(std::string_view name);

class BrandListJsonBlobExtension {
 public:
  // Pads "names" (""), "actives" (false) and every item's "values" (0) to 5
  // entries, creating them when absent; removes nothing.
  static void repairBrandListData(const JsonBlobPtr& blob);
};

enum class ZQCampaignStatus { edit, published, approved };
enum class CampaignMode { week, period };
enum class CopyMoveMode { copy, move, unknown };
enum class FileSystemFocusMode { folders, files };
enum class MachineMetricsGraphs { usedPhysicalMemory, freePhysicalMemory, usedVirtualMemory, freeVirtualMemory };

class ZQCampaignStatusExtension {
 public:
  // approved when "campaignWeekApproved", else published when
  // "campaignWeekPublished", else edit.
  static ZQCampaignStatus fromFolder(const IDatabaseObject& weekFolder);
  static std::string translation(ZQCampaignStatus status, const TavrixText& texts);
  // ARGB colours of the dashboard: a week card's ground, and its ink that
  // reads there.
  static std::uint32_t dashboard(ZQCampaignStatus status);
  static std::uint32_t onDashboard(ZQCampaignStatus status);
};

// One text-keyed cache for the session, emptied at sign-out and at every
// impersonation change.
class SimpleCaching {
 public:
  explicit SimpleCaching(EventBus& eventBus);
  ~SimpleCaching();
  SimpleCaching(const SimpleCaching&) = delete;
  SimpleCaching& operator=(const SimpleCaching&) = delete;

  std::optional<Value> get(const std::string& key) const;
  void set(const std::string& key, Value value) { map_[key] = std::move(value); }
  void remove(const std::string& key) { map_.erase(key); }
  std::size_t size() const { return map_.size(); }
  // Ends with the cache: its bus handlers are bound to it.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  EventBus& eventBus_;
  std::map<std::string, Value> map_;
  engine::async::LifetimeGuard guard_;
};

// The DNA tab structure: three levels of keyed objects with "_text",
// "_sortKey" and (level three) "_footnote".
class ZQDnaMixin {
 public:
  static std::vector<std::string> firstLevelKeys(const JsonObjectV2& structure, std::string_view region);
  static std::vector<std::string> secondLevelKeys(const JsonObjectV2& structure, std::string_view first);
  static std::vector<std::string> thirdLevelKeys(const JsonObjectV2& structure, std::string_view first,
                                                 std::string_view second);
  static std::string firstLevelLabel(const JsonObjectV2& structure, std::string_view first);
  static std::string secondLevelLabel(const JsonObjectV2& structure, std::string_view first, std::string_view second);
  static std::string thirdLevelLabel(const JsonObjectV2& structure, std::string_view first, std::string_view second,
                                     std::string_view third);
  static std::string thirdLevelFootnote(const JsonObjectV2& structure, std::string_view first,
                                        std::string_view second, std::string_view third);
  static std::string getSafeItemLabel(std::string_view text);
  static std::string getSafeItemFootnote(std::string_view text);
};

class LettrixFormatterDialogPayload {
 public:
  LettrixFormatterDialogPayload(std::string callerId, std::vector<std::int64_t> records, bool withCloseButton)
      : callerId(std::move(callerId)), records(std::move(records)), withCloseButton(withCloseButton) {}
  // {"callerId", "records", "withCloseButton"}.
  std::string toString() const;
  JsonObjectPtr toJson() const;
  // Keeps the whole numbers of "records"; throws std::invalid_argument without
  // a "records" array or a "withCloseButton" flag.
  static LettrixFormatterDialogPayload fromJsonString(std::string_view text);

  std::string callerId;
  std::vector<std::int64_t> records;
  bool withCloseButton;
};

}  // namespace tavrix

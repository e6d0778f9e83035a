#pragma once

// What a metadata container shows: one record, in view or edit mode, in one
// of the seven view types, with the fields, exclusions, extra entries and
// callbacks its host gives. Settings are made once and not changed; a host
// that builds again makes new settings, and the container compares them with
// the ones it holds (isSameConfiguration) to decide whether anything must be
// built anew.
//
//   auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
//       .entity = file, .metadataDefinitionsStore = definitions, .foldersStore = folders,
//       .mode = ZQMetadataContainerMode::edit,
//       .valueChangedCallback = ZQSettingsCallback<...>::bind(this, &FileEditor::ON_ValueChanged)});
//
// Callbacks carry an identity: the same method bound to the same object (or
// the same owner and purpose) is the same callback; two separately made
// lambdas are not, so settings that carry a newly made lambda are always a
// new configuration.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/models/config/zq_base_callback_providers.h"
#include "core/types/view_type.h"
#include "engine/view/view.h"
#include "metadata/input_types/metadata_parameters.h"

namespace tavrix {

class FoldersStore;
class IDatabaseObject;
class JsonObjectV2;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;
class TavrixValidationResult;

// A callback with an identity that settings compare.
template <class Signature>
class ZQSettingsCallback;

template <class R, class... Args>
class ZQSettingsCallback<R(Args...)> {
 public:
  ZQSettingsCallback() = default;
  ZQSettingsCallback(std::nullptr_t) {}  // NOLINT: implicit, as a null function
  // A callback of its own: equal only to its copies.
  template <class F>
    requires std::invocable<F&, Args...> && (!std::same_as<std::decay_t<F>, ZQSettingsCallback>) &&
             (!std::same_as<std::decay_t<F>, std::nullptr_t>)
  ZQSettingsCallback(F function)  // NOLINT: implicit, as a function
      : function_(std::move(function)), token_(std::make_shared<const Token>()) {}

  // A callback equal to every other one of the same owner and purpose.
  template <class F>
  static ZQSettingsCallback of(const void* owner, std::string purpose, F function) {
    ZQSettingsCallback callback;
    callback.function_ = std::move(function);
    callback.token_ = std::make_shared<const Token>(Token{owner, std::move(purpose)});
    return callback;
  }
  // The method bound to the object: equal to every binding of the same method
  // to the same object.
  template <class T, class M>
  static ZQSettingsCallback bind(T* object, M T::*method) {
    std::string purpose(reinterpret_cast<const char*>(&method), sizeof method);
    return of(object, std::move(purpose), [object, method](Args... args) -> R {
      return (object->*method)(std::forward<Args>(args)...);
    });
  }

  explicit operator bool() const { return static_cast<bool>(function_); }
  R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }
  const std::function<R(Args...)>& function() const { return function_; }

  bool operator==(const ZQSettingsCallback& other) const {
    if (!token_ || !other.token_) return !token_ && !other.token_;
    if (token_ == other.token_) return true;
    return token_->owner && token_->owner == other.token_->owner && token_->purpose == other.token_->purpose;
  }

 private:
  struct Token {
    const void* owner = nullptr;
    std::string purpose{};
  };
  std::function<R(Args...)> function_;
  std::shared_ptr<const Token> token_;
};

// An extra row or cell before or after a record's metadata: a lock icon, a
// thumbnail, a row command, an extra form row.
struct ZQMetadataFieldEntry {
  // The entry is an editor of the form (and collected as one).
  bool editor = false;
  // The entry's name: the cell key in tables and grids.
  std::string key{};
  engine::view::ViewPtr component{};
  bool operator==(const ZQMetadataFieldEntry&) const = default;
};

struct ZQMetadataSettings {
  using ValueChanged = ZQSettingsCallback<void(const IMetadataEditorComponent&, IMetadataEditorState&)>;
  using SelectChanged = ZQSettingsCallback<void(bool selected)>;
  using RecordAction = ZQSettingsCallback<void(std::int64_t id)>;
  using AmountChanged = ZQSettingsCallback<void(std::int64_t id, std::int64_t amount)>;

  // The record whose metadata is shown.
  std::shared_ptr<IDatabaseObject> entity{};
  std::shared_ptr<MetadataDefinitionsStore> metadataDefinitionsStore{};
  // Where the names of the record's parent folders are found.
  std::shared_ptr<FoldersStore> foldersStore{};
  // view: viewer components; edit: editor components.
  ZQMetadataContainerMode mode = ZQMetadataContainerMode::view;
  ViewType viewtype = ViewType::form;
  // Every field is shown disabled.
  bool disabled = false;
  std::set<std::string> disabledFields{};
  std::set<std::string> excludedFields{};
  // Definitions not stored on the service, shown besides the record's own.
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> fakeMetadataDefinitions{};
  // Outside the form: the fields to show instead of all the record's; in the
  // table also the order of its cells.
  std::vector<std::string> fields{};
  // Keep definitions that are not active.
  bool showInactive = false;
  // Show the system fields in the layouts that have them.
  bool showSystemFields = false;
  bool showFileType = true;
  // The DNA key tabs' media tab offers download only.
  bool readOnly = false;
  // The top-level folder the record lies in ("DNA", "Campagnes").
  std::string rootFolderName{};
  // The label document of the DNA key tabs; none (or empty): no tabs.
  std::shared_ptr<const JsonObjectV2> labels{};
  // JSON Patch operations between two history versions of the record.
  std::shared_ptr<const nlohmann::ordered_json> historyDiff{};
  // The validation report shown when the container starts.
  std::shared_ptr<const TavrixValidationResult> validationResult{};
  // Handed to every editor.
  ValueChanged valueChangedCallback{};
  // Table: the user selects or deselects the row.
  SelectChanged onSelectChanged{};
  // Table: the row is selected; grid: its check box is ticked.
  bool selected = false;
  std::vector<ZQMetadataFieldEntry> prefixFields{};
  std::vector<ZQMetadataFieldEntry> suffixFields{};
  bool withBorders = true;
  bool withTopBorder = true;
  // A file's form is shown as DNA key tabs.
  bool withTabs = false;
  bool withDeleteButton = true;
  bool useVisibilityProvider = true;
  RecordAction onOrderLineTap{};
  RecordAction onOrderLineDelete{};
  AmountChanged onOrderLineAmountChanged{};

  // Whether the two would build the same thing: the same definitions made in
  // code and record content (lists in any order), equal reports, history
  // differences and labels, the same entries and field names in any order,
  // and equal flags and callbacks. The stores are not compared.
  bool isSameConfiguration(const ZQMetadataSettings& other) const;

  // Some folder on the record's parent chain (as far as the folders store
  // holds it) has a name that begins with "_". Computed once per settings
  // object.
  bool isInSomeSystemFolder() const;
  bool isNotInSomeSystemFolder() const { return !isInSomeSystemFolder(); }

  // Not configuration: the answer of isInSomeSystemFolder once known.
  mutable std::optional<bool> systemFolderAnswer{};
};

using ZQMetadataSettingsPtr = std::shared_ptr<const ZQMetadataSettings>;

}  // namespace tavrix

#pragma once

// One row of the condition filter (ZQListFilterList): a search box and a
// drop-down to choose the field (a metadata definition), a drop-down of the
// twelve condition names, the one editor the chosen field's definition asks
// for, and a button that removes the row. The row edits its condition in
// place and reports it 750 ms after its last change; choosing another field
// clears the value (the definition's "defaultValue" then takes its place),
// and a cleared value is the empty text, which filters nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/models/lists/list_filter_object.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_list_filter_list.h"

namespace tavrix {

class IMetadataEditorComponent;
class IMetadataEditorState;
class TavrixMetadataDefinition;

struct ZQListFilterListItemParams {
  engine::view::KeyPtr key{};
  ListFilterObject filter = ListFilterObject(std::nullopt, "contains", Value(std::string()), "");
  std::function<void(const ListFilterObject&)> onChanged{};
  std::function<void(const ListFilterObject&)> onRemove{};
  // Where the row's waiting report can be run before its pause ends.
  std::shared_ptr<ZQListFilterListReports> reports{};
};

class ZQListFilterListItem final
    : public engine::view::ParamsView<ZQListFilterListItem, ZQListFilterListItemParams, engine::view::StatefulView> {
 public:
  static constexpr int kReportDelay = 750;

  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // What a row does with its condition, without its view.
  class Editing {
   public:
    explicit Editing(ListFilterObject filter) : filter_(std::move(filter)) {}
    const ListFilterObject& filter() const { return filter_; }
    // Each answers whether the condition changed (and is to be reported).
    bool fieldSelected(const std::string& name);
    bool conditionSelected(const std::optional<std::string>& name);
    // The editor's value as text; a missing value is the empty text.
    bool valueEdited(const Value& value);
    // A field search: the field is cleared, without a report.
    void fieldSearched() { filter_.field.reset(); }
    // The definition's default value for a condition without a value.
    bool defaultTaken(const TavrixMetadataDefinition& definition);

   private:
    ListFilterObject filter_;
  };
};

}  // namespace tavrix

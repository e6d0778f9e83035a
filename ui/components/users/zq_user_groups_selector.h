#pragma once

// The filter of a users list by user groups: a dropdown of check boxes, one
// per group (its selection kept in the group's transient "__selected" field),
// beside the selector of how the chosen groups combine.

#include <functional>
#include <memory>
#include <vector>

#include "core/types/boolean_operation.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixUserGroup;

struct ZQBooleanOperationSelectorParams {
  engine::view::KeyPtr key{};
  BooleanOperation operation = BooleanOperation::any;
  std::vector<BooleanOperation> operations{};
  std::function<void(BooleanOperation)> onOperation{};
};

class ZQBooleanOperationSelector final
    : public engine::view::ParamsView<ZQBooleanOperationSelector, ZQBooleanOperationSelectorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQUserGroupsSelectorParams {
  engine::view::KeyPtr key{};
  std::vector<std::shared_ptr<TavrixUserGroup>> groups{};
  BooleanOperation operation = BooleanOperation::any;
  std::vector<BooleanOperation> operations{};
  std::function<void(const std::vector<std::shared_ptr<TavrixUserGroup>>&)> onSelection{};
  std::function<void(BooleanOperation)> onOperation{};
};

class ZQUserGroupsSelector final : public engine::view::ParamsView<ZQUserGroupsSelector, ZQUserGroupsSelectorParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // Whether the group is selected ("__selected" read as a boolean).
  static bool selected(const TavrixUserGroup& group);
};

}  // namespace tavrix

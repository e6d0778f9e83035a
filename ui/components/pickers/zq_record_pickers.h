#pragma once

// The record pickers: the customer switcher of the customer scaffolds' app
// bar, the user dropdown of the user-settings application and the import
// definition dropdown of the spreadsheet import. Each lists records of a
// store and hands the chosen id on; the customer and user pickers remember
// whether inactive records are listed.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQCustomerPicker final : public engine::view::StatefulView {
 public:
  explicit ZQCustomerPicker(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQUserPickerParams {
  engine::view::KeyPtr key{};
  // With the chosen user's id, or 0 when the selection is cleared.
  std::function<void(std::int64_t)> onUserSelect{};
  std::int64_t userId = 0;
};

class ZQUserPicker final
    : public engine::view::ParamsView<ZQUserPicker, ZQUserPickerParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQImportDefinitionPickerParams {
  engine::view::KeyPtr key{};
  bool disabled = false;
  // Offer the definitions whose "needsparentid" (true when absent) is this.
  bool needsParentId = true;
  // With the chosen id (0 for "--").
  std::function<void(std::int64_t)> onImportDefinitionSelected{};
};

class ZQImportDefinitionPicker final
    : public engine::view::ParamsView<ZQImportDefinitionPicker, ZQImportDefinitionPickerParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix

#pragma once

// The editor of one option of a choice list, in a card: its sort key,
// whether it is active, its label and its value, edited in place in the
// option object that the settings form holds. Built only by the combo box
// and stock item forms.

#include <functional>
#include <memory>

#include "core/models/config/zq_base_callback_providers.h"
#include "core/values/value.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQMetadataFormComboBoxOptionParams {
  engine::view::KeyPtr key{};
  JsonObjectPtr option{};
  std::function<void()> onChanged{};
  std::function<void()> onRemove{};
  ZQMetadataContainerMode mode = ZQMetadataContainerMode::edit;
};

class ZQMetadataFormComboBoxOption final
    : public engine::view::ParamsView<ZQMetadataFormComboBoxOption, ZQMetadataFormComboBoxOptionParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix

#pragma once

// The editor's floating property panel: it follows the selection on the
// editor bus above it and shows the selected element, headed by the name of
// its type, with its fill colour, which the host's colour chooser changes.
// Empty while nothing is selected. A tap on the header goes to the host
// (which moves the panel, say).
//
//   LettrixProperties::make({.onColorSelection = choose, .width = 280, .onHeaderTap = [this] { moveIt(); },
//                            .alignment = ev::Alignment::topRight})

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix::lettrix {

class ElementModel;

// Which element the panel shows, following the bus's events; each answers
// whether the panel must be built again.
class LettrixPropertiesSelection {
 public:
  const std::shared_ptr<ElementModel>& selected() const { return selected_; }
  bool onSelected(std::shared_ptr<ElementModel> model);
  bool onUnselected();
  bool onRemoved();
  // Only a change of the selected element (by id) counts.
  bool onChanged(const std::shared_ptr<ElementModel>& model);

 private:
  std::shared_ptr<ElementModel> selected_;
};

enum class LettrixPanelSide { left, right };

struct LettrixPropertiesParams {
  engine::view::KeyPtr key{};
  // Given the current colour (RRGGBB or "transparent"); yields the chosen
  // one, or none to keep it.
  std::function<engine::async::Future<std::optional<std::string>>(const std::string&)> onColorSelection{};
  double width = 280;
  // Kept for the host's layout; the panel does not use it.
  int columns = 1;
  std::function<void()> onHeaderTap{};
  LettrixPanelSide side = LettrixPanelSide::right;
};

class LettrixProperties final
    : public engine::view::ParamsView<LettrixProperties, LettrixPropertiesParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::lettrix

#pragma once

// The history navigator and its legend, as the file record viewer shows
// them in its footer for a record kept with history.
//
// ZQHistoryNavigator steps through the stored versions of the record
// (oldest, older, newer, newest), says which version is shown ("Version:  v3,
// Current" or the version's time) and opens the shown version's content in
// the content viewer application; each version it loads goes to the host
// with its differences to the version shown before (onHistoryInfo). It
// shows nothing while the record has no history records. The moves and the
// loading are ZQHistoryNavigatorModel's.
//
// ZQHistoryLegend counts a report's operations in up to four coloured
// squares (fields added, removed, changed, other changes), each with a
// tooltip that names the fields and their values.
//
//   Row({.children = {ZQHistoryNavigator::make({.record = copy, .onHistoryInfo = shown}),
//                     ZQHistoryLegend::make({.report = report})}})

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "appkit/slideouts/zq_history_navigator_model.h"
#include "core/reactive/zq_component_tags.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixFile;

struct ZQHistoryNavigatorParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<TavrixFile> record{};
  ZQHistoryInfoCallback onHistoryInfo{};
  std::string contentViewerTag = tags::kFileContentViewerApp;
};

class ZQHistoryNavigator final
    : public engine::view::ParamsView<ZQHistoryNavigator, ZQHistoryNavigatorParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQHistoryLegendParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<const nlohmann::ordered_json> report{};
};

class ZQHistoryLegend final : public engine::view::ParamsView<ZQHistoryLegend, ZQHistoryLegendParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix

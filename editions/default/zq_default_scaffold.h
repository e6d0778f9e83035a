#pragma once

// The default edition's plain frame ("zq-default-scaffold"): a bar with the
// product's title and the configurable desktop as its body; no drawer, no
// user tools, no per-user settings. Its model only starts loading the
// default desktop configuration, once, when the scaffold is first built.

#include <memory>

#include "core/reactive/zq_change_notifier.h"
#include "engine/view/build_context.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQDesktopConfigurationModel;
class ZQUserInfoModel;

class ZQDefaultScaffoldModel;

// It has no operations: the default edition decides nothing.
class ZQDefaultScaffoldController {
 public:
  explicit ZQDefaultScaffoldController(ZQDefaultScaffoldModel& model) : model_(model) {}

 private:
  [[maybe_unused]] ZQDefaultScaffoldModel& model_;
};

class ZQDefaultScaffoldModel final : public ZQChangeNotifier {
 public:
  // Reads the session's values above the context and starts loading the
  // default desktop configuration (without waiting for it).
  explicit ZQDefaultScaffoldModel(engine::view::BuildContext& context);

  const std::shared_ptr<ZQUserInfoModel>& userInfoModel() const { return userInfoModel_; }
  const ZQDefaultScaffoldController& controller() const { return controller_; }

 private:
  std::shared_ptr<ZQUserInfoModel> userInfoModel_;
  ZQDefaultScaffoldController controller_;
};

class ZQDefaultScaffold final : public engine::view::StatefulView {
 public:
  explicit ZQDefaultScaffold(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix

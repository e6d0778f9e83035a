#pragma once

// The state of a campaign toolbar button: it follows the busy flag of the
// ZQCampaignModel of the provider tree and builds the button's face through
// the view's static face(context, view, model, busy).

#include <memory>

#include "applications/campaign/state/zq_campaign_model.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/view.h"

namespace tavrix {

template <class V>
class ZQCampaignBusyButtonState final : public engine::view::State<V> {
 public:
  void initState() override {
    model_ = ZQProvider<ZQCampaignModel>::maybeOf(this->context());
    if (!model_) return;
    busy_ = model_->isBusy();
    listener_ = model_->addListener(this->guard().bind([this] {
      if (model_->isBusy() != busy_) this->setState([this] { busy_ = model_->isBusy(); });
    }));
  }
  void dispose() override {
    if (model_) model_->removeListener(listener_);
  }
  engine::view::ViewPtr build(engine::view::BuildContext& context) override {
    return V::face(context, this->view(), model_, busy_ || !model_);
  }

 private:
  std::shared_ptr<ZQCampaignModel> model_;
  bool busy_ = false;
  engine::view::ListenerId listener_{};
};

}  // namespace tavrix

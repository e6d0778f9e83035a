#pragma once

// The caption of a running application or slide-out, by its id: it asks on
// the event bus (ZQApplicationCaptionRequestEvent) and shows the function
// answered (ZQApplicationCaptionResponseEvent) in a box 56 pixels high. It
// asks again whenever its dependencies change, the language among them, so
// it follows them. An empty box until the first answer.

#include <memory>
#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

class EventBus;

struct ZQApplicationCaptionParams {
  engine::view::KeyPtr key{};
  std::string applicationId{};
  bool centered = false;
  bool upperCase = false;
  // The text's colour; by default the theme's ink.
  std::optional<engine::view::ColorRef> color{};
};

class ZQApplicationCaption final
    : public engine::view::ParamsView<ZQApplicationCaption, ZQApplicationCaptionParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQApplicationCaptionState final : public engine::view::State<ZQApplicationCaption> {
 public:
  void initState() override;
  void didChangeDependencies() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override;

  const ZQCaptionFunction& caption() const { return caption_; }

 private:
  void EB_ApplicationCaptionResponse(const ZQApplicationCaptionResponseEvent& event);

  std::shared_ptr<EventBus> bus_;
  ZQCaptionFunction caption_;
};

}  // namespace tavrix

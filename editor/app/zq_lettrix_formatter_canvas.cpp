/*
 * Shows a disabled editor canvas inside the providers it draws on. The state first gathers client,
 * user and edition providers from its context, then builds the wrapped canvas once and returns
 * that same view on later builds. A constant at namespace level registers the whole as the
 * formatter's canvas during static initialisation.
 */
#include "editor/app/zq_lettrix_formatter_canvas.h"

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "editor/app/zq_lettrix_image_provider.h"
#include "editor/app/zq_lettrix_providers.h"
#include "editor/canvas/lettrix_canvas.h"
#include "protocol/client/client.h"

namespace tavrix::lettrix {

namespace ev = engine::view;

namespace {

class FormatterCanvasState final : public ev::State<ZQLettrixFormatterCanvas> {
 public:
  void initState() override {
    auto& c = context();
    images_->setClient(c.maybeRead<Client>());
    images_->setUserInfoModel(c.maybeRead<ZQUserInfoModel>());
    interpolation_ = editionInterpolationProvider(c);
    scripting_ = editionScriptingProvider(c);
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    // Each step wraps the view of the one before, which puts the canvas below all three providers,
    // where its look-ups can find them. The create callbacks capture their own shared pointers,
    // not this state.
    if (!canvas_) {
      ev::ViewPtr view = std::make_shared<LettrixCanvas>(LettrixCanvasParams{.key = this->view().canvasKey, .enabled = false});
      view = ZQProvider<LettrixImageProvider>::make({.create = [p = images_](ev::BuildContext&) { return p; }, .child = view});
      view = ZQProvider<LettrixInterpolationProvider>::make(
          {.create = [p = interpolation_](ev::BuildContext&) { return p; }, .child = view});
      canvas_ = ZQProvider<LettrixScriptingProvider>::make(
          {.create = [p = scripting_](ev::BuildContext&) { return p; }, .child = view});
    }
    return canvas_;
  }

 private:
  std::shared_ptr<ZQLettrixImageProvider> images_ = std::make_shared<ZQLettrixImageProvider>();
  std::shared_ptr<LettrixInterpolationProvider> interpolation_;
  std::shared_ptr<LettrixScriptingProvider> scripting_;
  ev::ViewPtr canvas_;
};

// The formatter's slot holds this canvas from the start.
const bool kInstalled = (ZQLettrixCanvas::setFactory([](std::shared_ptr<ev::GlobalKey> key) -> ev::ViewPtr {
                           // The key goes through to the inner canvas, so whoever asked for the
                           // view reaches the canvas state with it. The comma expression runs
                           // setFactory() for its effect and then yields true.
                           return std::make_shared<ZQLettrixFormatterCanvas>(std::move(key));
                         }),
                         true);

}  // namespace

std::unique_ptr<ev::StateBase> ZQLettrixFormatterCanvas::createState() const {
  return std::make_unique<FormatterCanvasState>();
}

}  // namespace tavrix::lettrix

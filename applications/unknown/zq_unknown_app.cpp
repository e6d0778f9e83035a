/*
 * Shows one fixed picture in the application scaffold under a translated caption. A registration
 * object ties the tag to fromMap, which makes the view with nothing but its key; the state then
 * traces its start once and builds the scaffold.
 */
#include "applications/unknown/zq_unknown_app.h"

#include "core/mixins/root_context.h"
#include "core/models/config/asset_bundle.h"
#include "core/reactive/zq_component_tags.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// Constructed during static initialization; nothing in this namespace reads it, as its constructor
// does the work.
const ZQWidgetFactory::Registration kUnknownAppRegistration(tags::kUnknownApp, &ZQUnknownApp::fromMap);

class ZQUnknownAppState final : public ev::State<ZQUnknownApp> {
 public:
  void initState() override { ZQTracerMixin::trace(engine::log::Logger::get("ZQUnknownApp")); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    return ZQApplicationScaffold::make(
        {.caption = view().caption(context), .body = ev::Center(ev::Image({.path = ZQUnknownApp::picturePath()}))});
  }
};

}  // namespace

ev::ViewPtr ZQUnknownApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQUnknownApp>(key);
}

std::unique_ptr<ev::StateBase> ZQUnknownApp::createState() const { return std::make_unique<ZQUnknownAppState>(); }

ZQCaptionFunction ZQUnknownApp::caption(ev::BuildContext&) const {
  // The text is looked up when the caption's function runs, so it is not fixed at the moment the
  // view is built.
  return captionOf([] {
    return std::string(rootTexts().unknownApplication());
  });
}

std::string ZQUnknownApp::picturePath() { return AssetBundle::applicationFile("assets/images/camera_off.png"); }

}  // namespace tavrix

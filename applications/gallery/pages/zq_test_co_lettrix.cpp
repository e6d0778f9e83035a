// The template editor page: an empty document on the canvas, on an event bus
// of the page's own, with the property panel floating over it, the sample
// providers of zq_test_co_lettrix_providers.h and the colour sheet that the
// panel opens. It loads no template and saves nothing.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_co_lettrix_providers.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "editor/app/lettrix_properties.h"
#include "editor/app/zq_lettrix_color_toolbar.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/canvas/lettrix_texts.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/fonts.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_button.h"

namespace tavrix {
namespace {

namespace ea = engine::async;
namespace ev = engine::view;
using lettrix::AddPageAction;
using lettrix::AddTextAction;
using lettrix::ColorSelectedEvent;
using lettrix::LettrixAction;
using lettrix::LettrixCanvas;
using lettrix::LettrixCanvasParams;
using lettrix::LettrixEvent;
using lettrix::LettrixImageProvider;
using lettrix::LettrixInterpolationProvider;
using lettrix::LettrixPanelSide;
using lettrix::LettrixProperties;
using lettrix::LettrixScriptingProvider;
using lettrix::LettrixTexts;
using lettrix::ZQLettrixColorToolbar;
using lettrix::ZQLettrixColorToolbarParams;

const engine::log::Logger& lettrixPageLog() { return engine::log::Logger::get("TestCoLettrix"); }

class ZQTestCoLettrix final : public ev::StatefulView {
 public:
  ZQTestCoLettrix() : StatefulView(nullptr) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  // The page is built at the first call, and later calls return the same instance. It can be
  // shared because what changes lives in the state object.
  static ev::ViewPtr create() {
    static const ev::ViewPtr page = std::make_shared<const ZQTestCoLettrix>();
    return page;
  }
};

// Owns the page's bus, the document's colours, the image provider and the panel's position. The
// buttons fire actions on the bus, DocumentColorsEvent brings the document's colours back, and the
// panel asks for a new colour through ON_ColorSelection().
class ZQTestCoLettrixState final : public ev::State<ZQTestCoLettrix> {
 public:
  void initState() override {
    // Must exist before the client and the user are set on it below, and before build() hands it
    // to its provider.
    lettrixImageProvider_ = std::make_shared<ZQTestLettrixImageProvider>();
    // This subscription sees every event on the bus and serves only the log. The guard tracks it,
    // so dispose() has no line for it.
    guard().track(eventBus_->all().listen(guard().bind([this](const EventPtr& event) { EB_Debug(*event); })));
    // Each handler registered here needs its matching unregisterHandler() in dispose().
    eventBus_->registerHandler(this, &ZQTestCoLettrixState::EB_LoadReady);
    eventBus_->registerHandler(this, &ZQTestCoLettrixState::EB_DocumentColors);
    for (const auto& family : ev::registeredFontFamilies()) lettrixPageLog().info(family);
    lettrixImageProvider_->setClient(context().maybeRead<Client>());
    lettrixImageProvider_->setUserInfoModel(context().maybeRead<ZQUserInfoModel>());
  }

  void dispose() override {
    // The handlers refer to this object, so they are taken off the bus before the bus is disposed.
    eventBus_->unregisterHandler(this, &ZQTestCoLettrixState::EB_LoadReady);
    eventBus_->unregisterHandler(this, &ZQTestCoLettrixState::EB_DocumentColors);
    // The state disposes the bus itself, because the bus provider in build() is not given
    // disposeValue.
    eventBus_->dispose();
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto texts = LettrixTexts::of(context);
    // The key is a member, so each build passes the same one and the canvas keeps its identity
    // across rebuilds.
    ev::ViewPtr canvas = std::make_shared<LettrixCanvas>(LettrixCanvasParams{.key = canvasKey_, .scale = 1, .enabled = true});
    // What the page's bus offers at the bottom right: pages and texts to
    // start a document with.
    const auto fire = [this](auto action) { return [this, action] { eventBus_->fire(action); }; };
    // Each label callback owns its string, because it can run after the local texts object is
    // gone. The action is likewise copied into the press callback, so every press fires the same
    // value.
    ev::ViewPtr tools = ev::Row({.children = {ZQButton::make({.onPressed = fire(AddPageAction()),
                                                              .label = [t = std::string(texts.addPage())] { return t; },
                                                              .icon = material::ZQIcons::shapePage}),
                                              ZQButton::make({.onPressed = fire(AddTextAction()),
                                                              .label = [t = std::string(texts.addText())] { return t; },
                                                              .icon = material::ZQIcons::shapeText})},
                                 .spacing = 8});
    ev::ViewPtr panel = LettrixProperties::make(
        {.onColorSelection = [this](const std::string& colour) { return ON_ColorSelection(colour); },
         .width = 280.0,
         .columns = 1,
         .onHeaderTap = [this] { ON_PropertiesHeaderTap(); },
         .side = LettrixPanelSide::right});
    // The panel is built once per build() and captured; an animation step only makes a new Align
    // around it. The progress is used directly as the horizontal position, so 0.5 puts the panel
    // at the top centre.
    ev::ViewPtr floating = ev::AnimatedBuilder(
        {.controller = &propertiesAlignment_,
         .builder = [panel](ev::BuildContext&, double right, const ev::ViewPtr&) {
           return ev::Align({.x = right, .y = 0, .child = panel});
         }});
    // The order is the layering: the canvas at the bottom, then the buttons, then the panel, which
    // can cover both.
    ev::ViewPtr body = ev::Stack({.children = {canvas, ev::Positioned({.right = 12, .bottom = 12, .child = tools}), floating}});
    // Each provider wraps the body made so far, so the canvas, the buttons and the panel all sit
    // below all four providers.
    body = ZQProvider<LettrixInterpolationProvider>::make(
        {.create = [](ev::BuildContext&) { return std::make_shared<ZQTestLettrixInterpolationProvider>(); },
         .child = body,
         .disposeValue = true});
    // Hands out the instance from initState() instead of making a new one, since that one already
    // has the client and the user.
    body = ZQProvider<LettrixImageProvider>::make(
        {.create = [images = lettrixImageProvider_](ev::BuildContext&) { return images; }, .child = body, .disposeValue = true});
    body = ZQProvider<LettrixScriptingProvider>::make(
        {.create = [](ev::BuildContext&) { return std::make_shared<ZQTestLettrixScriptingProvider>(); },
         .child = body,
         .disposeValue = true});
    // Outermost of the four, so a lookup of the bus from inside the page finds this one and not a
    // bus further up.
    body = ZQProvider<EventBus>::make({.create = [bus = eventBus_](ev::BuildContext&) { return bus; }, .child = body});
    ev::ViewPtr bar = ev::SizedBox(
        {.height = 56,
         .child = ev::Padding({.padding = ev::EdgeInsets::symmetric(16, 0),
                               .child = ev::Align({.x = 0, .child = ev::Text({.text = "Lettrix", .style = {.size = 20}})})})});
    // The height is fixed: the bar takes 56 of the 720 and the body gets the remaining 664.
    return ev::SizedBox({.height = 720, .child = ev::Column({.children = {bar, ev::Expanded({.child = body})}})});
  }

 private:
  void EB_DocumentColors(const lettrix::DocumentColorsEvent& event) {
    ZQTracerMixin::trace(lettrixPageLog());
    // The event replaces the list, so a colour added from the sheet is lost unless the event
    // carries it too. Adding one by one drops duplicates: colours a, b, a leave a, b.
    documentColors_.clear();
    for (const auto& colour : event.colors) addDocumentColor(colour);
  }
  void EB_LoadReady(const lettrix::CanvasLoadReadyEvent&) { ZQTracerMixin::trace(lettrixPageLog()); }
  void EB_Debug(const Event& event) {
    // Skips the casts and the text building for every event when INFO is off.
    if (!lettrixPageLog().isLoggable(engine::log::Level::INFO)) return;
    std::string text = "Event";
    if (const auto* e = dynamic_cast<const LettrixEvent*>(&event)) text = e->toString();
    // Comes second, so the action's text wins for an object that is both; an event that is neither
    // is logged as "Event".
    if (const auto* a = dynamic_cast<const LettrixAction*>(&event)) text = a->toString();
    ZQTracerMixin::trace(lettrixPageLog(), text);
  }
  void ON_PropertiesHeaderTap() {
    ZQTracerMixin::trace(lettrixPageLog());
    // The test is on the position and not on a stored side, so a tap during the movement also
    // works: at 0.7 the panel goes left, at 0.5 or less it goes right.
    if (propertiesAlignment_.progress() > 0.5) {
      propertiesAlignment_.reverse();
    } else {
      propertiesAlignment_.forward();
    }
  }
  void addDocumentColor(const std::string& colour) {
    // Compares the exact text, so the same colour in upper and lower case gives two entries. The
    // order of first appearance is kept.
    if (std::find(documentColors_.begin(), documentColors_.end(), colour) == documentColors_.end()) {
      documentColors_.push_back(colour);
    }
  }
  // The colour sheet over the page; its colour, or the one it was opened
  // with when it is dismissed, joins the document's colours and goes out on
  // the page's bus.
  ea::Future<std::optional<std::string>> ON_ColorSelection(std::string colour) {
    // The sheet gets a copy of the document's colours, so a DocumentColorsEvent that arrives while
    // it is open does not change what it was given.
    auto showing = ev::showDialog<std::string>(
        context(),
        [colour, colours = documentColors_](ev::BuildContext& dialog) -> ev::ViewPtr {
          return ev::Align({.x = 0.5, .y = 1,
                            .child = ev::SizedBox({.child = std::make_shared<ZQLettrixColorToolbar>(ZQLettrixColorToolbarParams{
                                                       .color = colour, .documentColors = colours,
                                                       .onSelected = [&dialog](const std::string& hex) {
                                                         // Closing with the value completes the showing
                                                         // future, which lets the code below continue.
                                                         ev::closeDialog<std::string>(dialog, hex);
                                                       }}),
                                                   .minWidth = 1280.0})});
        },
        {.dismissible = true, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
    const auto chosen = co_await guard().bind(showing);
    // Falls back to the opening colour, so the optional that is returned always holds a value.
    const std::string result = chosen.value_or(colour);
    addDocumentColor(result);
    eventBus_->fire(ColorSelectedEvent(result));
    co_return result;
  }

  std::shared_ptr<ev::GlobalKey> canvasKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<EventBus> eventBus_ = std::make_shared<EventBus>();
  // Without duplicates, in order of first appearance; filled only through addDocumentColor().
  std::vector<std::string> documentColors_;
  // Null until initState() has run.
  std::shared_ptr<ZQTestLettrixImageProvider> lettrixImageProvider_;
  // 1 at the top right, 0 at the top left.
  ev::AnimationController propertiesAlignment_{*this, {.duration = std::chrono::milliseconds(100), .initialProgress = 1}};
};

// Defined down here because make_unique needs the complete state class.
std::unique_ptr<ev::StateBase> ZQTestCoLettrix::createState() const { return std::make_unique<ZQTestCoLettrixState>(); }

// Passes the address of create() and not a page, so no view is built during static initialisation.
const ZQTestPages::Registration kCoLettrixPage("CO lettrix", &ZQTestCoLettrix::create);

}  // namespace
}  // namespace tavrix

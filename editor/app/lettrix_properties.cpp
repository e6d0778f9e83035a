/*
 * Keeps a panel in step with the element selected in the editor. Four event subscriptions feed a
 * small selection object, and its yes or no decides whether the state asks for a new build. The
 * build then reads type name and first fill colour from the held element. A tap on the colour
 * field goes the other way: the host's chooser is awaited and its answer is written to the element
 * itself, not to the panel.
 */
#include "editor/app/lettrix_properties.h"

#include "core/extensions/color_extension.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "editor/canvas/lettrix_texts.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/element_model.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/color/zq_color.h"

namespace tavrix::lettrix {

namespace ea = engine::async;
namespace ev = engine::view;

// Answers true even when the element is already the selected one, so selecting it again rebuilds
// the panel.
bool LettrixPropertiesSelection::onSelected(std::shared_ptr<ElementModel> model) {
  selected_ = std::move(model);
  return true;
}

bool LettrixPropertiesSelection::onUnselected() {
  selected_ = nullptr;
  return true;
}

// Takes no account of which elements were removed: any removal empties the panel.
bool LettrixPropertiesSelection::onRemoved() { return onUnselected(); }

// Ids are compared, not pointers, so an event that carries another object with the same id
// replaces the held one. With no selection, a null model or another id, nothing changes and no
// build is asked for.
bool LettrixPropertiesSelection::onChanged(const std::shared_ptr<ElementModel>& model) {
  if (!selected_ || !model || model->id() != selected_->id()) return false;
  selected_ = model;
  return true;
}

namespace {

constexpr auto kGrey = ev::Color::rgb(0x9E9E9E);

class LettrixPropertiesState final : public ev::State<LettrixProperties> {
 public:
  void initState() override {
    auto bus = ZQProvider<EventBus>::maybeOf(context(), false);
    // Without a bus the panel has nothing to follow and stays at its empty box.
    if (!bus) return;
    const auto follow = [this](bool changed) {
      if (changed) setState();
    };
    // The callbacks hold a bare pointer to this state, so each is bound to the guard, and the
    // subscription is tracked by it as well.
    guard().track(bus->on<ElementSelectedEvent>().listen(guard().bind(
        [this, follow](const std::shared_ptr<const ElementSelectedEvent>& e) { follow(selection_.onSelected(e->model)); })));
    guard().track(bus->on<ElementUnselectedEvent>().listen(
        guard().bind([this, follow](const auto&) { follow(selection_.onUnselected()); })));
    guard().track(bus->on<ElementsRemovedEvent>().listen(
        guard().bind([this, follow](const auto&) { follow(selection_.onRemoved()); })));
    guard().track(bus->on<ElementChangedEvent>().listen(guard().bind(
        [this, follow](const std::shared_ptr<const ElementChangedEvent>& e) { follow(selection_.onChanged(e->model)); })));
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& element = selection_.selected();
    if (!element) return ev::SizedBox({.width = 0, .height = 0});
    const auto texts = LettrixTexts::of(context);
    const auto& fills = element->properties().fillColors;
    // Only the first fill is shown. An element without fills gets the word "transparent", which
    // chooseFill() also recognises in the chooser's answer.
    const std::string fill = fills.empty() ? "transparent" : ColorExtension::toHtmlHex(fills.front());
    const auto& p = view().params;
    // The side affects only the header text: it is aligned to the end for a right-hand panel and
    // to the start for a left-hand one.
    const ev::TextAlign align = p.side == LettrixPanelSide::right ? ev::TextAlign::End : ev::TextAlign::Start;
    ev::ViewPtr header = ev::Gesture(
        {.child = ev::Padding({.padding = ev::EdgeInsets::symmetric(8, 12),
                               .child = ev::Text({.text = texts.typeName(element->type()),
                                                  .style = {.weight = 700},
                                                  .align = align})}),
         .onTap = [this] {
           // Looked up at the time of the tap, and a host that gave no handler makes the tap do
           // nothing.
           if (view().params.onHeaderTap) view().params.onHeaderTap();
         }});
    ev::ViewPtr fillRow = ev::Padding(
        {.padding = ev::EdgeInsets::symmetric(6, 12),
         .child = ev::Row({.children = {ev::Expanded({.child = ev::Text(std::string(texts.fillColour()))}),
                                        material::ZQColor::make({.onTap = [this, fill] {
                                                                   auto choosing = chooseFill(fill);
                                                                   (void)choosing;
                                                                 },
                                                                 .width = 42, .height = 31.5, .hex = fill, .framed = true})},
                           .crossAlign = ev::CrossAlign::Center})});
    return ev::SizedBox(
        {.width = p.width,
         .child = ev::DecoratedBox(
             {.color = ev::Color::rgb(0x9E9E9E, 0.5),
              .radius = 4,
              .child = ev::Column({.children = {header, ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = kGrey})}),
                                                fillRow}})})});
  }

 private:
  // The colour is taken by value, so the coroutine owns its copy while the chooser is open. The
  // element is held for the same reason: if the selection moves on meanwhile, the colour still
  // goes to the element that was selected at the tap.
  ea::Future<void> chooseFill(std::string current) {
    const auto& choose = view().params.onColorSelection;
    auto element = selection_.selected();
    if (!choose || !element) co_return;
    auto choosing = choose(current);
    const auto chosen = co_await guard().bind(choosing);
    // No answer and "transparent" both leave the element as it was. Any other answer is passed on
    // as a list of one colour: "FF0000" gives a single red fill.
    if (chosen && *chosen != "transparent") element->setFillColors(context(), {ColorExtension::fromHex(*chosen)});
  }

  LettrixPropertiesSelection selection_;
};

}  // namespace

std::unique_ptr<ev::StateBase> LettrixProperties::createState() const { return std::make_unique<LettrixPropertiesState>(); }

}  // namespace tavrix::lettrix

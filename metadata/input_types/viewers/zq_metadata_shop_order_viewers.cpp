// The order buttons of web-shop records. In a shop tile the item buttons
// show a quantity and a cart button that checks the quantity and runs the
// add-to-cart state machine for the record; elsewhere they show the field's
// number. The trunk button shows its folder's path in a form and, in a shop
// tile, opens the trunk order slide-out beside the active application.

#include "core/events/app_events.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shop/zq_add_item_to_shop_cart_state_machine.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/log/logger.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/viewers/zq_link_path_model.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "metadata/input_types/viewers/zq_shop_order_limits.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

namespace ev = engine::view;

namespace shop_order_viewers {
namespace {

constexpr ev::Color kCartGreen = argbColor(0xFF4CAF50);

// The white cart icon in its green box.
ev::ViewPtr cartButton(const TavrixText& texts, bool disabled, std::function<void()> onPressed) {
  // The tooltip callback owns a copy of the label text, so it can run after this call without
  // reaching back into the texts object.
  return ev::DecoratedBox({.color = kCartGreen,
                           .borderColor = kCartGreen,
                           .borderWidth = 1,
                           .radius = 5,
                           .padding = ev::EdgeInsets::all(5),
                           .child = material::ZQIconButton::make({.onPressed = std::move(onPressed),
                                                                  .icon = material::ZQIcons::shoppingCartAdd,
                                                                  .tooltip = [text = std::string(texts.addToShopCartLabel())] { return text; },
                                                                  .color = ev::Color::rgb(0xFFFFFF),
                                                                  .disabled = disabled})});
}

ev::ViewPtr formLabel(std::string text, bool dimmed, bool hidden) {
  return material::ZQLabel::make({.text = [text = std::move(text)] { return text; },
                                  .viewType = ViewType::form,
                                  .disabled = dimmed,
                                  .hidden = hidden});
}

// ---- Item buttons ----

class ZQMetadataShopItemButton : public ev::StatefulView, public ZQMetadataViewer {
 public:
  ZQMetadataShopItemButton(ev::KeyPtr key, MetadataViewerParameters parameters, const char* loggerName)
      : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)), loggerName_(loggerName) {}
  std::unique_ptr<ev::StateBase> createState() const override;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    // In a shop tile the quantity and the button are a component.
    if (shownAs() == ViewType::shop) return std::nullopt;
    return MetadataDisplay{.text = value(), .dimmed = shownDisabled(), .hidden = shownHidden()};
  }

  const engine::log::Logger& logger() const { return engine::log::Logger::get(loggerName_); }
  // The field's quantity read as an integer ("0" without one).
  std::string value() const { return std::to_string(viewer_values::parseInteger(valueText("0")).value_or(0)); }
  // Reads either limit of the quantity input. A setting that is null or not readable as an integer
  // gives 0: a "minimumValue" of 5 gives 5, a missing one gives 0.
  std::int64_t bound(std::string_view key) const {
    const Value bound = setting(key);
    return bound.isNull() ? 0 : viewer_values::parseInteger(bound.toString()).value_or(0);
  }
  // Only a real boolean true turns the steppers on; the text "true" or the number 1 counts as off.
  bool withSteppers() const {
    const Value steppers = setting("withSteppers");
    return steppers.isBool() && steppers.asBool();
  }

 private:
  // Kept as a bare pointer, so the name must outlive the view. Both subclasses pass a string
  // literal, which lives as long as the program.
  const char* loggerName_;
};

// Declared ahead because the two classes need each other: the machine refers to the state, and the
// state holds the machine by value. For the same reason the hooks' bodies stand below the state,
// where its methods are known.
class ZQMetadataShopItemButtonState;

// Forwards the machine's hooks to the button.
class ZQShopItemOrderMachine final : public ZQAddItemToShopCartStateMachine {
 public:
  // Merely binds the reference. The state passes itself while it is still being constructed, so
  // nothing may be called on the owner here.
  explicit ZQShopItemOrderMachine(ZQMetadataShopItemButtonState& owner) : owner_(owner) {}

 protected:
  void doDisable() override;
  void doEnable() override;
  int getAmount() override;
  void doAddExtraDataToOrderLine(TavrixShopCartItem&) override;
  void onAddedToShopCart() override;

 private:
  // The machine is a member of the state and ends with it.
  ZQMetadataShopItemButtonState& owner_;
};

// A click checks the typed quantity, keeps it in stored_ and starts the machine one loop turn
// later. The machine then comes back through disable, enable and amount. While busy_ is set a text
// replaces the input, so amount has to fall back on stored_.
class ZQMetadataShopItemButtonState final : public ev::State<ZQMetadataShopItemButton> {
 public:
  void initState() override {
    const auto& v = view();
    v.logger().info(jsonOfParameters());
    auto& c = context();
    bus_ = c.maybeRead<EventBus>();
    definitions_ = c.maybeRead<MetadataDefinitionsStore>();
    auto user = c.maybeRead<ZQUserInfoModel>();
    auto locale = c.maybeRead<material::ZQLocaleModel>();
    texts_ = &TavrixText::of(c);
    // The lookup callback holds the store weakly, so the machine does not keep it alive. Once the
    // store is gone the lookup answers null.
    std::weak_ptr<MetadataDefinitionsStore> definitions = definitions_;
    machine_.initAdditemToShopCart({.client = c.maybeRead<Client>(),
                                    .eventBus = bus_,
                                    .userInfo = user,
                                    .findDefinition = [definitions](std::int64_t id) {
                                      auto store = definitions.lock();
                                      return store ? store->findById(id) : nullptr;
                                    },
                                    .locale = locale ? locale->locale() : "nl_NL",
                                    .texts = texts_,
                                    .owner = v.record(),
                                    .definition = v.definition()});
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& v = view();
    const TavrixText& texts = TavrixText::of(context);
    if (v.shownAs() != ViewType::shop) {
      return metadataDisplayView({.text = v.value(), .dimmed = v.shownDisabled() || busy_, .hidden = v.shownHidden()},
                                 v.shownAs());
    }
    // The spacer takes the free width and pushes the cart to the far end. Label and cart use the
    // same disabled-or-busy rule, so they change together when the machine calls disable or
    // enable.
    return ev::Row({.children = {formLabel(std::string(texts.quantity()) + ":",
                                           v.shownDisabled() || busy_, v.shownHidden()),
                                 ev::SizedBox({.width = 5}), quantity(), ev::Spacer(),
                                 cartButton(texts, v.shownDisabled() || busy_, [this] { ON_OrderClick(); })},
                    .crossAlign = ev::CrossAlign::Center});
  }

  // ---- The machine's hooks ----
  void disable() { setState([this] { busy_ = true; }); }
  void enable() { setState([this] { busy_ = false; }); }
  int amount() const {
    // While the input is mounted its present text counts, and a text that is no integer gives 1.
    // With the input gone, the quantity saved by the click is used: 12 typed and accepted stays 12
    // after the row has turned busy.
    if (const auto* input = inputKey_->currentState<ZQIntegerInputState>()) {
      return static_cast<int>(viewer_values::parseInteger(input->text()).value_or(1));
    }
    return static_cast<int>(stored_);
  }
  const engine::log::Logger& logger() const { return view().logger(); }

 private:
  ev::ViewPtr quantity() {
    const auto& v = view();
    // One of these is enough to show a text: a disabled field, an inactive record, an inactive
    // definition or a running order. Without the input its key has no state, and ON_OrderClick
    // then returns without ordering.
    const bool asText = v.shownDisabled() || !v.record()->active || !v.definition()->active || busy_;
    if (asText) {
      return formLabel(ZQMetadataViewer::emptyRule(v.valueText("--")), v.shownDisabled(), v.shownHidden());
    }
    const bool steppers = v.withSteppers();
    return ev::SizedBox({.width = steppers ? 100.0 : 50.0,
                         .child = ZQIntegerInput::make({.key = inputKey_,
                                                        .name = v.definition()->name,
                                                        .text = v.valueText("0"),
                                                        .label = [] { return std::string(); },
                                                        .hint = [] { return std::string(); },
                                                        .bordered = true,
                                                        .withSteppers = steppers,
                                                        .minimumValue = v.bound("minimumValue"),
                                                        .maximumValue = v.bound("maximumValue"),
                                                        .tight = true})});
  }

  // Reads, checks and saves the quantity, then starts the machine. A refused quantity leaves the
  // state as it was, so the user can correct the input and click again.
  void ON_OrderClick() {
    const auto* input = inputKey_->currentState<ZQIntegerInputState>();
    if (!input) return;
    // A text that is no integer goes to the limits as 0, and they decide about it.
    const std::int64_t typed = viewer_values::parseInteger(input->text()).value_or(0);
    const auto limits = ZQShopOrderLimits::of(*view().definition(), *view().record(), definitions_.get());
    if (auto warning = limits.refusal(typed, *texts_)) {
      // The return stands outside the bus test: without a bus no warning is sent, but the order is
      // still stopped.
      if (bus_) bus_->fire(SimpleWarningEvent(*warning));
      return;
    }
    // Has to be saved before the machine starts, since amount needs it as soon as the input has
    // given way to the text.
    stored_ = typed;
    // On the next turn of the loop.
    engine::async::Future<void>::delayed(engine::async::Millis(0)).then(guard().bind([this] { machine_.doOrder(); }));
  }

  // Lists the parameter names and leaves their values out of the log, as in "parameters: a, b".
  std::string jsonOfParameters() const {
    std::string text;
    for (const auto& name : view().parameters().keys()) text += (text.empty() ? "" : ", ") + name;
    return "parameters: " + text;
  }

  // Set and cleared by the machine's hooks. It dims the row, disables the cart and swaps the input
  // for a text.
  bool busy_ = false;
  const TavrixText* texts_ = &TavrixText::in(TextLanguage::en);
  // The last quantity that passed the limits, or 1 before any has; amount returns it when no input
  // is mounted.
  std::int64_t stored_ = 1;
  std::shared_ptr<ev::GlobalKey> inputKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  // Declared last and so destroyed first: the bus and the definitions held above still exist while
  // the machine ends.
  ZQShopItemOrderMachine machine_{*this};
};

void ZQShopItemOrderMachine::doDisable() { owner_.disable(); }
void ZQShopItemOrderMachine::doEnable() { owner_.enable(); }
int ZQShopItemOrderMachine::getAmount() { return owner_.amount(); }
void ZQShopItemOrderMachine::doAddExtraDataToOrderLine(TavrixShopCartItem&) {
  owner_.logger().finest("doAddExtraDataToOrderLine");
}
void ZQShopItemOrderMachine::onAddedToShopCart() { owner_.logger().finest("onAddedToShopCart"); }

// Both item buttons inherit this, so they share one state class and differ in logger name and
// registration.
std::unique_ptr<ev::StateBase> ZQMetadataShopItemButton::createState() const {
  return std::make_unique<ZQMetadataShopItemButtonState>();
}

class ZQMetadataViewerShopItemOrderButton final : public ZQMetadataShopItemButton {
 public:
  ZQMetadataViewerShopItemOrderButton(ev::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataShopItemButton(std::move(key), std::move(parameters), "ZQMetadataViewerShopItemOrderButton") {}
};

class ZQMetadataViewerShopUserItemOrderButton final : public ZQMetadataShopItemButton {
 public:
  ZQMetadataViewerShopUserItemOrderButton(ev::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataShopItemButton(std::move(key), std::move(parameters), "ZQMetadataViewerShopUserItemOrderButton") {}
};

// ---- Trunk button ----

class ZQMetadataViewerShopTrunkOrderButton final : public ev::StatefulView, public ZQMetadataViewer {
 public:

  ZQMetadataViewerShopTrunkOrderButton(ev::KeyPtr key, MetadataViewerParameters parameters)
      : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  // These are the two view types for which the state's build draws something; for others it
  // returns an empty view. Change both places together.
  bool hasComponentForViewType(ViewType viewType) const override {
    return viewType == ViewType::form || viewType == ViewType::shop;
  }
};

// A click does not open the slide-out directly. It asks over the bus for the active application's
// info, and the reply, matched by callerId_, launches the slide-out. The path shown in a form
// comes separately, from path_.
class ZQMetadataViewerShopTrunkOrderButtonState final : public ev::State<ZQMetadataViewerShopTrunkOrderButton> {
 public:
  void initState() override {
    auto& c = context();
    bus_ = c.maybeRead<EventBus>();
    // Replies come over a shared bus, so with two trunk tiles on screen both hear each reply. This
    // fresh id lets a tile recognise its own.
    callerId_ = ZQUuidFactory::instance().newUuid();
    if (bus_) {
      guard().track(bus_->on<ZQApplicationInfoResponseEvent>().listen(
          [this](const std::shared_ptr<const ZQApplicationInfoResponseEvent>& event) {
            EB_ApplicationInfoResponse(*event);
          }));
    }
    // Made even when there is no folder to resolve, since build and dispose use it without a null
    // test.
    path_ = std::make_shared<ZQLinkPathModel>(
        ZQLinkPathModel::Kind::trunk,
        ZQLinkPathServices{.client = c.maybeRead<Client>(), .user = c.maybeRead<ZQUserInfoModel>()});
    // Attached before resolve is called below, so a path that is found at once still leads to a
    // rebuild.
    path_->addListener(guard().bind([this] { setState(); }));
    // Only a folder id held as a number is resolved.
    const Value folder = view().record()->getField(view().definition()->name);
    // A folder id held as text, such as "70", is not looked up. As long as the path text is empty
    // the form shows "--".
    if (folder.isInt()) path_->resolve(view().record(), view().definition()->name, folder);
  }

  void dispose() override { path_->dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& v = view();
    const bool dimmed = v.dimmed();
    switch (v.shownAs()) {
      case ViewType::form:
        return formLabel(path_->text().empty() ? std::string("--") : path_->text(), dimmed, v.shownHidden());
      case ViewType::shop:
        return ev::Row({.children = {ev::Spacer(), cartButton(TavrixText::of(context), dimmed,
                                                              [this] { ON_OrderClick(); })},
                        .crossAlign = ev::CrossAlign::Center});
      default:
        return ev::Empty();
    }
  }

 private:
  void ON_OrderClick() {
    if (bus_) bus_->fire(ZQApplicationInfoRequestEvent(callerId_, Value()));
  }

  void EB_ApplicationInfoResponse(const ZQApplicationInfoResponseEvent& event) {
    if (event.launchId != callerId_) return;
    const auto& record = *view().record();
    engine::log::Logger::get("ZQMetadataViewerShopTrunkOrderButton")
        .info("_EB_ApplicationInfoResponse " + event.launchId + " " + callerId_ + " " + record.toString() + " " +
              (event.info ? event.info->toString() : std::string("null")));
    // The log line above comes first, so a reply without info still leaves a trace, ending in
    // "null", before it is dropped here.
    if (!event.info || !bus_) return;
    auto slideout = trunkOrderSlideout(record, *event.info, ZQUuidFactory::instance());
    ZQApplicationLauncherService::launch(*slideout->parentId, slideout, bus_);
  }

  std::string callerId_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQLinkPathModel> path_;
};

std::unique_ptr<ev::StateBase> ZQMetadataViewerShopTrunkOrderButton::createState() const {
  return std::make_unique<ZQMetadataViewerShopTrunkOrderButtonState>();
}

// Constructing these objects at program start registers the viewers. The text is the name the
// factory knows a viewer by, so it has to match the name that is asked for.
const ZQWidgetFactory::Registration itemButton("zq-metadata-viewer-shop-item-order-button",
                                               metadataViewerCreate<ZQMetadataViewerShopItemOrderButton>());
const ZQWidgetFactory::Registration userItemButton("zq-metadata-viewer-shop-user-item-order-button",
                                                   metadataViewerCreate<ZQMetadataViewerShopUserItemOrderButton>());
const ZQWidgetFactory::Registration trunkButton("zq-metadata-viewer-shop-trunk-order-button",
                                                metadataViewerCreate<ZQMetadataViewerShopTrunkOrderButton>());

}  // namespace
}  // namespace shop_order_viewers

}  // namespace tavrix

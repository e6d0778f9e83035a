/*
 * Draws the cart as a list of lines above a fixed footer with the place-order button, and passes
 * what the user does to a ZQShopCartAppModel. initState() builds the frame, takes client, bus,
 * user, launcher and runner from it for the model, subscribes to model and line store, and only
 * then starts the model. Either source rebuilds the view through setState(). The model's mode
 * decides in build() whether the lines can be edited and the button pressed.
 */
#include "applications/shop/zq_shop_cart_app.h"

#include "applications/shop/zq_shop_cart_app_model.h"
#include "appkit/frame/zq_application_frame.h"
#include "core/mixins/root_context.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "lists/selectors/zq_shop_cart_item_list.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Constructing this object during static initialisation registers the tag with its create
// function; nothing else in the code refers to it.
const ZQWidgetFactory::Registration kShopCartAppRegistration(tags::kShopCartApp, &ZQShopCartApp::create);

constexpr double kCartFooterHeight = 74;

// Light grey; in the dark theme a dark grey, on which the lines' light texts
// show.
ev::ColorRef cartPanelColor(ev::BuildContext& context) {
  if (ZQMaterialTheme::dataOf(context).isDark()) return ev::themeColor("material-surfaceContainerLow");
  return ev::Color::rgb(0xF5F5F5);
}

class ShopCartAppView final : public ev::State<ZQShopCartApp> {
 public:
  void initState() override {
    auto& c = context();
    // Made first, because the model setup below draws on it. Its change callback is bound to the
    // state's guard, since it captures this.
    frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                  guard().bind([this] { setState({}); }));
    // maybeRead can yield null for both stores. The model is still built then, and build() shows
    // an empty view in place of the list.
    cart_ = c.maybeRead<ShopCartStore>();
    items_ = c.maybeRead<ShopCartItemsStore>();
    const auto& client = frame_->client();
    model_ = std::make_shared<ZQShopCartAppModel>(ZQShopCartAppModel::Setup{
        .applicationId = frame_->id(),
        .client = client,
        .bus = frame_->bus(),
        .user = frame_->user(),
        .cart = cart_,
        .items = items_,
        .language = TavrixText::of(c).language(),
        .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
        .launch = frame_->launcher()}, frame_->runner());
    // Added before start(), so that a change caused by the first cart fetch already rebuilds the
    // view.
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    // The line store is listened to separately, so that a change in the lines rebuilds the view
    // without the model having to pass it on.
    if (items_) itemsListener_ = items_->addListener(guard().bind([this] { setState({}); }));
    model_->start();
  }

  // Listeners come off before the model is disposed, while both sources still exist. The store is
  // shared and can outlive this view, so its listener must not stay behind.
  void dispose() override {
    model_->removeListener(listener_);
    if (items_) items_->removeListener(itemsListener_);
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const bool finalizing = model_->mode() == ZQShopCartAppMode::finalize;
    // The callbacks below capture this shared pointer rather than the state, so the model stays
    // alive as long as one of them is held.
    auto model = model_;
    const TavrixText* texts = &TavrixText::of(context);
    // Outside a signed-in session there is no cart to list.
    ViewPtr list = !cart_ || !items_ ? ev::Empty() : ZQShopCartItemList::make(
        {.key = ev::key("shop-cart-lines"),
         .mode = finalizing ? ZQMetadataContainerMode::view : ZQMetadataContainerMode::edit,
         .removable = !finalizing,
         .showEmpty = true,
         .onItemClick = [](std::int64_t id) {
           // A click on a line is only logged; it changes neither the cart nor the view.
           engine::log::Logger::get("ZQShopCartApp").finest("line clicked: " + std::to_string(id));
         },
         .onItemRemove = [model, texts](std::int64_t id) { model->ON_OrderLineRemoveClick(id, *texts); },
         .onAmountChanged = [model, texts](std::int64_t id, std::int64_t amount) {
           model->ON_OrderLineRefreshClick(id, amount, *texts);
         }});
    // The footer keeps its 74 units and the Expanded list takes what is left: at a height of 600
    // the list gets 526. The button is disabled while finalizing, so the slide-out cannot be
    // launched again from here.
    ViewPtr footer = ev::SizedBox(
        {.height = kCartFooterHeight,
         .child = material::ZQDialogFooter::make(
             {.children = {ZQPlaceOrderButton::make({.key = ev::key("place-order"),
                                                     .onPressed = [model] { model->ON_PlaceOrderButtonClick(); },
                                                     .disabled = finalizing || !model_->placeOrderEnabled()})},
              .borderRadius = 0})});
    ViewPtr body = ev::DecoratedBox(
        {.color = cartPanelColor(context),
         .child = ev::Column({.children = {ev::Expanded({.child = list}), footer},
                              .crossAlign = ev::CrossAlign::Stretch})});
    return frame_->scaffold({.caption = view().caption(context),
                             .body = body,
                             .roomForCloseButton = true,
                             .onSlideoutChanged = guard().bind([this](bool open) {
                               // The model returns true only when the open state really changed,
                               // so a repeated report causes no rebuild.
                               if (model_->ON_SlideoutOpened(open)) setState({});
                             })});
  }

 private:
  // Declared before model_, and so destroyed after this state's share in it: the model was given
  // this frame's runner by reference.
  std::unique_ptr<ZQApplicationFrame> frame_;
  std::shared_ptr<ShopCartStore> cart_;
  std::shared_ptr<ShopCartItemsStore> items_;
  std::shared_ptr<ZQShopCartAppModel> model_;
  // Kept because removeListener() needs them. itemsListener_ keeps its default value when there is
  // no line store, and dispose() then skips it.
  ev::ListenerId listener_{};
  ev::ListenerId itemsListener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQShopCartApp::createState() const { return std::make_unique<ShopCartAppView>(); }

// The context is not needed: the caption is passed on as a function that reads the root texts
// itself.
ZQCaptionFunction ZQShopCartApp::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(rootTexts().shopCart()); });
}

}  // namespace tavrix

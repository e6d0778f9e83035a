/*
 * Shows a cart button with the number of lines and, on a press, a pop-up with those lines and the
 * ways to the cart and the web shop. A model made by the state holds the cart data and carries out
 * the actions; the button and the pop-up each listen to it, so a change redraws both. The pop-up
 * is anchored to the button by a tag but can outlast it, which is why its callbacks hold the model
 * and the texts and not the state.
 */
#include "ui/components/shop/zq_shop_cart_button.h"

#include <algorithm>
#include <functional>

#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/scroll_view.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/shop/zq_shop_cart_button_model.h"
#include "ui/components/small/zq_circular_buttons.h"
#include "ui/kit/material/modal_entry.h"
#include "ui/kit/material/zq_icon_button.h"

namespace tavrix {

namespace ev = engine::view;

// Grows with the number of lines up to kVisibleLines and then stays the same; further lines are
// reached by scrolling. Two lines give twice kLineHeight as long as kVisibleLines is at least two.
double ZQShopCartButton::listHeight(std::size_t lines) {
  return kLineHeight * static_cast<double>(std::min<std::size_t>(lines, kVisibleLines));
}

namespace detail {
namespace {

// Channels run from 0 to 1: 0xCF is 207, and 207 / 255 gives about 0.81, a light grey.
constexpr ev::Color kRuleColor{0xCF / 255.0, 0xCF / 255.0, 0xCF / 255.0, 1};
constexpr ev::Color kPanelColor{1, 1, 1, 1};
constexpr ev::Color kTextColor{0, 0, 0, 0.87};

ev::ViewPtr rule() { return ev::SizedBox({.width = ZQShopCartButton::kPopupWidth, .height = 1,
                                          .child = ev::DecoratedBox({.color = kRuleColor})}); }

}  // namespace

class ZQShopCartButtonState final : public ev::State<ZQShopCartButton> {
 public:
  void initState() override {
    model_ = std::make_shared<ZQShopCartButtonModel>(ZQShopCartButtonModelParams{
        .client = context().maybeRead<Client>(),
        .bus = context().maybeRead<EventBus>(),
        .user = context().maybeRead<ZQUserInfoModel>(),
        .cart = context().maybeRead<ShopCartStore>(),
        .items = context().maybeRead<ShopCartItemsStore>(),
        .files = context().maybeRead<FilesStore>(),
        .definitions = context().maybeRead<MetadataDefinitionsStore>()});
    // The state's address makes the tag unique among buttons that exist at the same time, so each
    // pop-up finds its own button. It is set once, because build and showPopup must use the same
    // tag.
    anchorTag_ = "shopcartbuttonTag" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    // Set before start, so the model can close the pop-up from its first moment of work. The
    // callback captures nothing, as the modal tag is the same for all buttons.
    model_->onClosePopup = [] { material::removeModal(ZQShopCartButton::kModalTag); };
    model_->start();
  }
  void dispose() override {
    // The pop-up is not closed with the button: it closes by its own means.
    model_->onClosePopup = nullptr;
    model_->dispose();
    ev::State<ZQShopCartButton>::dispose();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    auto model = model_;
    return material::ModalAnchor::make(
        {.tag = anchorTag_,
         .child = ev::ListenableBuilder({.listenable = model,
                                         .builder = [this, model](ev::BuildContext&, const ev::ViewPtr&) {
                                           // Counts lines, not pieces: a single line with an
                                           // amount of 5 shows "1". An empty cart shows "0".
                                           const auto count = model->lineIds().size();
                                           return ZQShopCartIconButton::make(
                                               {.onPressed = [this] { showPopup(); },
                                                .label = [count] { return std::to_string(count); }});
                                         }})});
  }

 private:
  void showPopup() {
    auto model = model_;
    // The pop-up keeps this pointer in its callbacks, so the texts must live as long as it does.
    // They are looked up at opening and not again while it is open.
    const TavrixText* texts = &TavrixText::of(context());
    // Takes away a pop-up that is still open, also one opened by another button, so that pressing
    // again replaces it and does not stack a second one under the same tag.
    material::removeModal(ZQShopCartButton::kModalTag);
    // The pop-up needs a listener of its own: it is shown as a modal, outside the button's
    // subtree, and would otherwise keep the lines it had when it opened.
    auto content = ev::ListenableBuilder(
        {.listenable = model, .builder = [model, texts](ev::BuildContext&, const ev::ViewPtr&) {
           return popupContent(model, *texts);
         }});
    material::showModal(context(), {.tag = ZQShopCartButton::kModalTag,
                                    .child = ev::DecoratedBox({.color = kPanelColor,
                                                               .radius = 3.33,
                                                               .shadow = ev::BoxShadow{.color = ev::Color{0, 0, 0, 0.3},
                                                                                       .blur = 8, .dy = 2},
                                                               .child = content}),
                                    .dx = 42,
                                    .anchorTag = anchorTag_,
                                    .anchorAlignment = material::kTopRight,
                                    .modalAlignment = material::kTopRight});
  }

  // The item is read only while the row is built; the callbacks keep just its id, so a later press
  // does not act on an old copy. An amount of 3 reads "3 ×". The name takes the width that is left
  // and is cut with an ellipsis when too long.
  static ev::ViewPtr line(const std::shared_ptr<ZQShopCartButtonModel>& model, std::int64_t id,
                          const TavrixShopCartItem& item, bool removable, const TavrixText& texts) {
    std::vector<ev::ViewPtr> children{ev::Expanded({.child = ev::Column(
        {.children = {ev::Text({.text = item.name, .style = {.color = kTextColor, .size = 14}, .ellipsize = true}),
                      ev::Text({.text = std::to_string(item.amount) + " \u00D7",
                                .style = {.color = ev::Color{0, 0, 0, 0.6}, .size = 12}})},
         .mainAlign = ev::MainAlign::Center})})};
    if (removable) {
      children.push_back(ZQCircularRemoveButton::make(
          {.onPressed = [model, id, t = &texts] { model->removeLine(id, *t); },
           .tooltip = [text = std::string(texts.remove())] { return text; }}));
    }
    // A click on the line opens it in the web shop; the remove button keeps
    // its own press.
    return ev::Gesture(
        {.child = ev::SizedBox({.width = ZQShopCartButton::kPopupWidth, .height = ZQShopCartButton::kLineHeight,
                                .child = ev::Padding({.padding = {.left = 12, .right = 8},
                                                      .child = ev::Row({.children = std::move(children),
                                                                        .crossAlign = ev::CrossAlign::Center})})}),
         .onTap = [model, id] { model->orderLineClick(id); }});
  }

  static ev::ViewPtr popupContent(const std::shared_ptr<ZQShopCartButtonModel>& model, const TavrixText& texts) {
    std::vector<ev::ViewPtr> lines;
    for (auto id : model->lineIds()) {
      // lineIds holds only the lines that the store has.
      if (auto item = model->line(id)) lines.push_back(line(model, id, *item, !model->finalizing(), texts));
    }
    // Taken before the rows are moved into the column, and from the rows rather than the ids, so
    // the height fits what is really shown.
    const auto count = lines.size();
    std::vector<ev::ViewPtr> children;
    if (count > 0) {
      children.push_back(ev::SizedBox({.width = ZQShopCartButton::kPopupWidth,
                                       .height = ZQShopCartButton::listHeight(count),
                                       .child = ev::ScrollView({.child = ev::Column({.children = std::move(lines)})})}));
    } else {
      // An empty cart says so, in a line's height.
      children.push_back(ev::SizedBox(
          {.width = ZQShopCartButton::kPopupWidth, .height = ZQShopCartButton::kLineHeight,
           .child = ev::Center(ev::Text({.text = std::string(texts.shopCartIsEmpty()),
                                         .style = {.color = kTextColor, .size = 14}}))}));
    }
    children.push_back(rule());
    // The panel is white in both themes: the buttons take the lines' dark
    // ink, not the dark theme's light one.
    auto button = [](material::ZQIcons icon, std::string label, std::function<void()> pressed) {
      return ev::Padding({.padding = {.top = 10, .bottom = 10},
                          .child = ev::DefaultTextStyle(
                              {.style = {.color = kTextColor},
                               .child = material::ZQIconButton::make({.onPressed = std::move(pressed),
                                                                      .icon = icon,
                                                                      .label = [label] { return label; },
                                                                      .color = ev::ColorRef(kTextColor),
                                                                      .width = ZQShopCartButton::kPopupWidth})})});
    };
    // Both buttons capture the shared model, which keeps it in existence for as long as the pop-up
    // holds them.
    children.push_back(button(material::ZQIcons::shoppingCart, std::string(texts.shopCart()),
                              [model] { model->launchShopCart(); }));
    children.push_back(rule());
    children.push_back(button(material::ZQIcons::shoppingBasket, std::string(texts.webshop()),
                              [model] { model->launchWebShop(); }));
    return ev::Column({.children = std::move(children)});
  }

  std::shared_ptr<ZQShopCartButtonModel> model_;
  std::string anchorTag_;
};

}  // namespace detail

std::unique_ptr<ev::StateBase> ZQShopCartButton::createState() const {
  // Each mounted button gets its own state, and with it its own model and anchor tag.
  return std::make_unique<detail::ZQShopCartButtonState>();
}

}  // namespace tavrix

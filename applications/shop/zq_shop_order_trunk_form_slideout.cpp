/*
 * Draws a trunk order's file groups as folding panels and leaves loading and ordering to a
 * ZQShopTrunkOrder. The state creates that order in initState, redraws whenever it notifies, and
 * answers caption requests on the event bus with the order's own caption. Amounts meet in one map:
 * the inputs write their texts into it, the rows are filled from it, and the order reads it
 * through a callback. Dispose undoes this in order, first the bus and listener ties, then the
 * order, then the map.
 */
#include "applications/shop/zq_shop_order_trunk_form_slideout.h"

#include <algorithm>
#include <cmath>

#include "applications/shop/zq_shop_texts.h"
#include "applications/shop/zq_shop_trunk_order.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "ui/kit/material/zq_locale_model.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/text_metrics.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/files/zq_file_picture.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr ev::Color kTrunkCartGreen = ev::Color::rgb(0x4CAF50);
constexpr ev::Color kTrunkRule = ev::Color::rgb(0xDDDDDD);
// The upper bound given to each amount input; the lower bound differs per file and comes from
// item.minimum.
constexpr std::int64_t kTrunkMostAmount = 9999999;

// When the scope is incomplete order_ stays null for the whole life of this state. Build, dispose
// and the caption handler test for that; panel() and row() do not, since build reaches them only
// after its own test.
class TrunkOrderSlideoutState final : public ev::State<ZQShopOrderTrunkFormSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    parameters_ = ZQShopOrderTrunkFormParameters::fromPayload(info_->payload);
    // Leaving here means no order, no listener and no caption handler, so build shows the view for
    // a missing session.
    if (!scope_.complete()) return;
    auto locale = context().maybeRead<material::ZQLocaleModel>();
    // The bus and the id are copied for the callbacks below, so that closing the slide-out needs
    // no access to this state's members.
    auto bus = scope_.bus;
    const std::string id = info_->componentId;
    order_ = std::make_shared<ZQShopTrunkOrder>(ZQShopTrunkOrder::Setup{
        .client = scope_.client,
        .bus = scope_.bus,
        .user = scope_.user,
        .definitions = scope_.definitions,
        .locale = locale ? locale->locale() : "nl_NL",
        .texts = &TavrixText::of(context()),
        // An amount's text as it was last typed or stepped, also in a set
        // whose panel was closed again and took its inputs along.
        .amountText = [this](std::int64_t fileId) -> std::optional<std::string> {
          // The text goes out exactly as typed, even when it is empty. After typing 12 for file 7
          // the order gets "12" for 7, and nullopt for a file that was not touched.
          if (auto typed = typed_.find(fileId); typed != typed_.end()) return typed->second;
          return std::nullopt;
        },
        .close = [bus, id] { bus->fire(ZQApplicationStopEvent(id)); }});
    // The listener and the caption handler are in place before start() is called, so a change
    // announced while the order loads already causes a redraw.
    listener_.listen(order_, [this] { setState(); });
    captions_ = bus->registerHandler(this, &TrunkOrderSlideoutState::EB_ApplicationCaptionRequest);
    loading_ = order_->start(parameters_).then(guard().bind([this, bus, id] {
      // This request carries the slide-out's own id, so it comes back to
      // EB_ApplicationCaptionRequest below, which then sends the caption as it is after loading.
      // An order that is not prepared sends no request.
      if (order_->prepared()) bus->fire(ZQApplicationCaptionRequestEvent(id));
    }));
  }

  // The handler and the listener go first, so that nothing the order does while it is disposed
  // calls back into this state. typed_ is cleared after the order, because the order's amountText
  // callback reads it. order_ is not reset: button handlers hold copies of the pointer.
  void dispose() override {
    captions_.cancel();
    listener_.reset();
    if (order_) order_->dispose();
    inputKeys_.clear();
    typed_.clear();
  }

  engine::async::LifetimeGuard& lifetimeGuard() { return guard(); }

  ViewPtr build(ev::BuildContext& context) override {
    if (!order_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& texts = TavrixText::of(context);
    ViewPtr content;
    if (parameters_.empty) {
      content = ev::Text("TODO");
    } else {
      std::vector<ViewPtr> panels;
      // The position in this list is the index that expanded() and setExpanded() take, so panels
      // must be built from the list in its own order, without skipping any.
      const auto groups = order_->shownGroups();
      for (std::size_t i = 0; i < groups.size(); ++i) panels.push_back(panel(i, *groups[i]));
      content = material::ZQScrollContainer::make({.child = ev::Column({.children = std::move(panels),
                                                                         .crossAlign = ev::CrossAlign::Stretch})});
    }
    auto order = order_;
    const std::string add(texts.addToShopCartLabel());
    std::vector<ViewPtr> footer{
        ZQCancelButton::make({.key = ev::key("cancel"),
                              .onPressed = [bus = scope_.bus, id = info_->componentId] {
                                // Cancel fires the same stop event as the order's close callback,
                                // so both ways out end the slide-out alike.
                                bus->fire(ZQApplicationStopEvent(id));
                              },
                              .showLabel = true}),
        ev::Spacer(),
        ev::DecoratedBox({.color = kTrunkCartGreen,
                          .radius = 5,
                          .child = material::ZQIconButton::make({.key = ev::key("add-to-cart"),
                                                                 .onPressed = [order] { order->order(); },
                                                                 .icon = material::ZQIcons::shoppingCartAdd,
                                                                 .label = [add] { return add; },
                                                                 .tooltip = [add] { return add; },
                                                                 .color = ev::Color::rgb(0xFFFFFF)})})};
    // The caption view gets the componentId as its applicationId, the same id that the caption
    // request and response events carry.
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = content,
         .actions = std::move(footer),
         .padded = true});
  }

 private:
  // Gives each file one key that lasts as long as the state. With a new key on each build the
  // input would count as a new one after every redraw and lose its cursor and focus.
  std::shared_ptr<ev::GlobalKey> inputKey(std::int64_t fileId) {
    // For an unknown file operator[] inserts a null pointer, which the next line fills; the
    // reference writes straight into the map.
    auto& key = inputKeys_[fileId];
    if (!key) key = std::make_shared<ev::GlobalKey>();
    return key;
  }

  // Builds the header and, for an open panel only, the rows. View keys come from group.id, while
  // calls to the order use the index.
  ViewPtr panel(std::size_t index, const ZQShopTrunkGroup& group) {
    const bool open = order_->expanded(index);
    auto order = order_;
    ViewPtr header = material::ZQInkResponse::make(
        {.key = ev::key("panel-" + std::to_string(group.id)),
         .onPressed = [order, index, open] { order->setExpanded(index, !open); },
         .child = ev::Padding(
             {.padding = ev::EdgeInsets::symmetric(12, 10),
              .child = ev::Row({.children = {ev::Expanded({.child = ev::Text({.text = group.label,
                                                                               .style = {.weight = 700}})}),
                                             material::ZQIcon::make({.icon = open ? material::ZQIcons::up
                                                                                 : material::ZQIcons::down})},
                                .crossAlign = ev::CrossAlign::Center})})});
    std::vector<ViewPtr> rows{header};
    if (open) {
      // The names' column is as wide as the widest name, so that the
      // descriptions of a set start on one line.
      double nameWidth = 0;
      for (const auto& item : group.files) {
        // Rounding up keeps the column from being a fraction too narrow: a width of 83.2 becomes
        // 84. nameOf measures "--" for an empty name, which is what the cell shows.
        nameWidth = std::max(nameWidth, std::ceil(ev::measureText(nameOf(item), {}).width));
      }
      // A line under each row; the panel's own closes the last.
      for (std::size_t i = 0; i < group.files.size(); ++i) {
        rows.push_back(row(group.files[i], nameWidth));
        if (i + 1 < group.files.size()) rows.push_back(rule());
      }
    }
    // Added for closed panels too, where it is the line under the header. An open panel with three
    // files has the header, three rows, two rules between them and this one.
    rows.push_back(rule());
    return ev::Column({.key = ev::key("group-" + std::to_string(group.id)),
                       .children = std::move(rows),
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  // What was typed for the file while its panel was open, else its count.
  std::string typedOr(const ZQShopTrunkItem& item) const {
    // An entry with an empty text still wins over the count, so a cleared input is not refilled by
    // the next redraw. The amountText callback does the same lookup but answers nullopt instead of
    // the count.
    auto typed = typed_.find(item.recordId);
    return typed != typed_.end() ? typed->second : std::to_string(item.count);
  }

  static ViewPtr rule() { return ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = kTrunkRule})}); }
  // Keeps a file without a name or description from leaving a blank cell in its row.
  static std::string shown(const std::string& text) { return text.empty() ? std::string("--") : text; }
  static std::string nameOf(const ZQShopTrunkItem& item) { return shown(item.name); }

  // The input is tied to the file by recordId, for its key as well as for typed_, so its text
  // finds its way back when the panel opens again.
  ViewPtr row(const ZQShopTrunkItem& item, double nameWidth) {
    const auto cell = [](const std::string& text) -> ViewPtr { return ev::Text(shown(text)); };
    return ev::Padding(
        {.key = ev::key(item.domId),
         .padding = ev::EdgeInsets::symmetric(12, 6),
         .child = ev::Row(
             {.children = {ev::SizedBox({.child = cell(item.name), .minWidth = nameWidth}), ev::SizedBox({.width = 12}),
                           ev::Expanded({.child = cell(item.label)}),
                           ev::SizedBox({.width = 120,
                                         .child = ZQIntegerInput::make({.key = inputKey(item.recordId),
                                                                        .name = item.domId,
                                                                        .text = typedOr(item),
                                                                        .label = [] { return std::string(); },
                                                                        .onChanged =
                                                                            [this, id = item.recordId](const std::string& text) {
                                                                              // The text is only stored, without setState; it is
                                                                              // read at the next build and whenever the order asks
                                                                              // for an amount.
                                                                              typed_[id] = text;
                                                                            },
                                                                        .bordered = true,
                                                                        .withSteppers = true,
                                                                        .minimumValue = item.minimum,
                                                                        .maximumValue = kTrunkMostAmount})}),
                           ev::SizedBox({.width = 60,
                                         .child = ev::Center(ZQFileThumbnail::make(
                                             {.key = ev::key("thumb-" + item.domId), .recordId = item.recordId,
                                              .size = 50}))})},
              .spacing = 6,
              .crossAlign = ev::CrossAlign::Center})});
  }

  void EB_ApplicationCaptionRequest(const ZQApplicationCaptionRequestEvent& event) {
    // The bus also carries requests for other applications, so a request with another id is left
    // alone.
    if (event.id != info_->componentId || !order_) return;
    auto order = order_;
    // The response carries a function, not a text, so the caption is worked out when it is asked
    // for. The function holds its own pointer to the order and not this state.
    scope_.bus->fire(ZQApplicationCaptionResponseEvent(info_->componentId, captionOf([order] { return order->caption(); })));
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  ZQShopOrderTrunkFormParameters parameters_;
  std::shared_ptr<ZQShopTrunkOrder> order_;
  // Keyed by the file's record id, like typed_.
  std::map<std::int64_t, std::shared_ptr<ev::GlobalKey>> inputKeys_;
  // The texts typed or stepped per file, kept while its panel is closed:
  // what the order reads.
  std::map<std::int64_t, std::string> typed_;
  ev::ListenerBinding<ev::Listenable> listener_;
  engine::async::StreamSubscription captions_;
  // Holds the future of start() and the caption step after it while the state lives.
  engine::async::Future<void> loading_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQShopOrderTrunkFormSlideout::createState() const {
  return std::make_unique<TrunkOrderSlideoutState>();
}

ZQCaptionFunction ZQShopOrderTrunkFormSlideout::caption(ev::BuildContext&) const {
  // The text is looked up on each call through rootTexts(), so the function keeps no reference to
  // the build context.
  return captionOf([] { return std::string(ZQShopTexts(rootTexts()).trunkOrderCaption()); });
}

namespace {
// No code uses this constant by name; constructing it during static initialisation is what ties
// the tag to create.
const ZQWidgetFactory::Registration kTrunkRegistration(tags::kShopOrderTrunkFormSlideout,
                                                       &ZQShopOrderTrunkFormSlideout::create);
}  // namespace

}  // namespace tavrix

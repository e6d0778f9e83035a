// The shop and order-line layouts of the metadata renderer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/extensions/string_extension.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/debounce_registry.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "metadata/zq_metadata_renderer.h"
#include "ui/components/files/zq_file_picture.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_measure_size.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The row centres its content, so the picture of 42 leaves 10 free above and 10 below in the
// height of 62.
constexpr double kOrderLineHeight = 62;
// Both the thumbnail's size and the amount taken off for it in orderLineNameWidth, so the two stay
// in step.
constexpr double kOrderLinePicture = 42;
// orderLineNameWidth sets aside a fixed 180 for the extras, which is not computed from this width;
// a wider input needs that figure checked as well.
constexpr double kAmountInputWidth = 120;

// The line, lightly tinted while the pointer is over it; a tap anywhere on it
// runs onTap.
struct OrderLineParams {
  ev::KeyPtr key{};
  ViewPtr child{};
  std::function<void()> onTap{};
};

class OrderLine final : public ev::StatefulView {
 public:
  // The base is built before the member, so the key is read from the parameter before the move
  // empties it.
  explicit OrderLine(OrderLineParams params) : StatefulView(params.key), params(std::move(params)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const OrderLineParams params;
};

// Holds the hover flag apart from the view, whose params are const; each enter or exit goes
// through setState to have the tint drawn again.
class OrderLineState final : public ev::State<OrderLine> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    // The box is there in both states and only its colour changes, from transparent to 4% black,
    // so the child keeps its place in the tree.
    return ev::Gesture({.child = ev::DecoratedBox({.color = hovered_ ? ev::ColorRef(ev::Color::rgb(0x000000, 0.04))
                                                                     : ev::ColorRef(ev::Color{0, 0, 0, 0}),
                                                   .child = p.child}),
                        .onTap = [this] {
                          // The callback is looked up at the time of the tap, so a line built
                          // again with new params runs the new one.
                          if (view().params.onTap) view().params.onTap();
                        },
                        .onEnter = [this] { setState([this] { hovered_ = true; }); },
                        .onExit = [this] { setState([this] { hovered_ = false; }); }});
  }

 private:
  bool hovered_ = false;
};

std::unique_ptr<ev::StateBase> OrderLine::createState() const { return std::make_unique<OrderLineState>(); }

constexpr std::int64_t kMinimumAmount = 1;
constexpr std::int64_t kMaximumAmount = 9999999;
// How long the amount rests before it is written: quick steps make one write.
constexpr engine::async::Millis kAmountSettles{600};

// A typed amount; 1 when it is no whole number within the amount's range.
std::int64_t amountOf(const std::string& text) {
  // Values out of range are not clamped to the nearer end: "12" gives 12, while "", "0" and
  // "10000000" all give 1.
  return parseDecimalIntStrict(text, kMinimumAmount, kMaximumAmount).value_or(kMinimumAmount);
}

// The amount of an order line between its steppers. A change is reported
// once the amount has rested a moment, with the last amount; a change still
// waiting when the line goes is reported then. Stepping back to the amount
// last reported (or stored) reports nothing, and the stored amount coming
// back (the line read again after its write) is no change of the user's.
struct OrderLineAmountParams {
  ev::KeyPtr key{};
  std::int64_t id = 0;
  std::int64_t stored = 0;
  ZQMetadataSettings::AmountChanged onChanged{};
};

class OrderLineAmount final : public ev::StatefulView {
 public:
  explicit OrderLineAmount(OrderLineAmountParams params) : StatefulView(params.key), params(std::move(params)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const OrderLineAmountParams params;
};

// Two values drive it: known_ is the amount last reported or stored, pending_ the one still
// waiting for the timer. changed() sets or clears the waiting amount, and write() reports it and
// makes it the known one.
class OrderLineAmountState final : public ev::State<OrderLineAmount> {
 public:
  void initState() override { known_ = view().params.stored; }
  void didUpdateView(const OrderLineAmount& old) override {
    // Only a real change of the stored amount counts. Suppose 3 is stored, 5 was just reported and
    // the host builds again with 3: taking 3 as known would make a step back to 3 look like no
    // change, and it would go unreported.
    if (view().params.stored != old.params.stored) known_ = view().params.stored;
  }
  void dispose() override {
    // The timer is cancelled before the last write, so it cannot call into a state that is gone.
    // With nothing waiting, the write does nothing.
    engine::async::cancelDebounce({this, "writeAmount"});
    write();
  }

  ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    return ZQIntegerInput::make({.key = ev::key("amount_" + std::to_string(p.id)),
                                 .name = "amount_" + std::to_string(p.id),
                                 .text = std::to_string(p.stored),
                                 .label = [] { return std::string("label"); },
                                 .hint = [] { return std::string("hint"); },
                                 .onChanged = [this](const std::string& text) { changed(amountOf(text)); },
                                 .bordered = true,
                                 .withSteppers = true,
                                 .minimumValue = kMinimumAmount,
                                 .maximumValue = kMaximumAmount});
  }

 private:
  void changed(std::int64_t amount) {
    // Back at the known amount, both the waiting value and its timer must go. From 3 to 4 and back
    // to 3 within the delay, a timer left alone would have reported 4.
    if (amount == known_) {
      pending_.reset();
      engine::async::cancelDebounce({this, "writeAmount"});
      return;
    }
    pending_ = amount;
    // The key contains this, so each line has a timer of its own and steps on one line do not hold
    // back or replace the write of another.
    engine::async::debounceEdit({this, "writeAmount"}, kAmountSettles, guard().bind([this] { write(); }));
  }
  void write() {
    if (!pending_) return;
    const std::int64_t amount = *pending_;
    // Cleared, and known_ set, before the callback runs: if the host rebuilds or removes the line
    // from inside it, the same amount is not reported a second time.
    pending_.reset();
    known_ = amount;
    const auto& p = view().params;
    if (p.onChanged) p.onChanged(p.id, amount);
  }

  // The amount the line holds on the service, as far as this line knows.
  std::int64_t known_ = 0;
  // Empty when no change waits to be reported.
  std::optional<std::int64_t> pending_;
};

std::unique_ptr<ev::StateBase> OrderLineAmount::createState() const {
  return std::make_unique<OrderLineAmountState>();
}

}  // namespace

// What is left for the name once picture, delete button, extras and gaps are taken off. A width of
// 600 gives 254 with button and extras (600 - 42 - 24 - 60 - 180 - 40) and 458 without both.
// Narrow lines can give a negative result, so the caller has to limit it.
double ZQMetadataRenderer::orderLineNameWidth(double width, bool withDeleteButton, bool withExtras) {
  return width - kOrderLinePicture - (withDeleteButton ? 24 : 0) - 60 - (withExtras ? 180 : 0) - 40;
}

ViewPtr ZQMetadataRenderer::renderShop(const ZQMetadataRenderContext& context) {
  const auto& s = settings();
  auto collection = collectFields(context, true);
  std::vector<ViewPtr> children;
  children.reserve(collection.entries.size());
  for (auto& entry : collection.entries) children.push_back(std::move(entry.second));
  ViewPtr shop = material::ZQFocusGroup::make({.child = ev::Column({.children = std::move(children)})});
  // The top border needs both flags; switching off either one returns the bare column.
  if (!s.withBorders || !s.withTopBorder) return shop;
  return ZQBorderDecoration::top().decorate(shop);
}

ViewPtr ZQMetadataRenderer::renderOrderLine(const ZQMetadataRenderContext& context) {
  const auto& s = settings();
  // This layout needs an entity, since the record is read without a test for null.
  const auto record = s.entity;
  // A record without an id counts as 0, in the keys as well as in the callbacks.
  const std::int64_t id = record->id.value_or(0);
  const std::int64_t amount = record->getInteger("amount");
  std::vector<ViewPtr> extras;
  // Only edit mode has the amount input. In view mode extras stays empty, which also gives the
  // name 180 more width.
  if (s.mode == ZQMetadataContainerMode::edit) {
    extras.push_back(ev::SizedBox({.width = kAmountInputWidth,
                                   .child = std::make_shared<const OrderLineAmount>(OrderLineAmountParams{
                                       .key = ev::key("orderLineAmount_" + std::to_string(id)),
                                       .id = id,
                                       .stored = amount,
                                       .onChanged = s.onOrderLineAmountChanged})}));
  }
  // Made from the record's amount, so it follows a record read again and not the number being
  // typed.
  const std::string quantity = std::string(context.text().quantity()) + ": " + std::to_string(amount);
  // Copied out of the settings because the lambdas below run later, at layout or on a tap, and
  // hold their own values.
  auto onDelete = s.onOrderLineDelete;
  auto onTap = s.onOrderLineTap;
  const bool withDelete = s.withDeleteButton;
  const bool disabled = s.disabled;
  // The name's width depends on the space the line gets, which is known only at layout; hence the
  // builder.
  auto line = ev::LayoutBuilder({.builder = [record, id, quantity, extras, onDelete, withDelete, disabled](
                                                ev::BuildContext& inner, ev::Size size) -> ViewPtr {
    std::vector<ViewPtr> items;
    items.push_back(ev::Padding(
        {.padding = ev::EdgeInsets{.right = 10},
         .child = material::ZQTooltip::make(
             {.message = [name = record->name] { return name; },
              .child = ZQFileThumbnail::make({.key = ev::key(record->getKey("ZQFileThumbnail")),
                                              .recordId = record->getInteger("belongsToId"),
                                              .size = kOrderLinePicture})})}));
    const double nameWidth = orderLineNameWidth(size.width, withDelete, !extras.empty());
    items.push_back(ev::Column(
        {.children = {material::ZQLabel::make({.text = [name = record->name] { return name; },
                                               .viewType = ViewType::form,
                                               .width = std::max(0.0, nameWidth)}),
                      // The theme's muted ink, which reads on the line's
                      // ground in either look.
                      ev::Text(quantity, {.color = ZQMaterialTheme::of(inner).colors.onSurfaceVariant})},
         .mainAlign = ev::MainAlign::Center,
         .crossAlign = ev::CrossAlign::Start}));
    // Takes up the free space, which pushes the amount input and the delete button to the right
    // end.
    items.push_back(ev::Spacer());
    for (const auto& extra : extras) items.push_back(extra);
    if (withDelete) {
      items.push_back(material::ZQIconButton::make({.onPressed =
                                                        [onDelete, id] {
                                                          if (onDelete) onDelete(id);
                                                        },
                                                    .icon = material::ZQIcons::trash,
                                                    .color = ev::Color::rgb(0x9E9E9E),
                                                    .disabled = disabled}));
    }
    return ev::SizedBox({.height = kOrderLineHeight,
                         .child = ev::Row({.children = std::move(items), .spacing = 20,
                                           .crossAlign = ev::CrossAlign::Center})});
  }});
  return std::make_shared<const OrderLine>(OrderLineParams{
      .key = ev::key("orderLine_" + std::to_string(id)),
      .child = ZQBorderDecoration::bottom().decorate(line),
      .onTap = [onTap, id] {
        if (onTap) onTap(id);
      }});
}

}  // namespace tavrix

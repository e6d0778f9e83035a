#include "ui/components/picklist/zq_picklist.h"

#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/components/small/zq_turned_buttons.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& picklistLogger() { return engine::log::Logger::get("ZQPicklist"); }

// The icon button of a move, its icon turned clockwise by degrees.
ev::ViewPtr turnedButton(material::ZQIcons icon, double degrees, std::string tooltip, bool disabled,
                         std::function<void()> onPressed) {
  return ZQRotated::make(
      {.icon = icon, .tooltip = std::move(tooltip), .onPressed = std::move(onPressed), .disabled = disabled, .degrees = degrees});
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQPicklist::createState() const { return std::make_unique<ZQPicklistState>(); }

std::string ZQPicklist::defaultLabelProvider(ev::BuildContext&, const IDatabaseObject& record,
                                             const material::ZQLocaleModel*) {
  return record.name;
}

void ZQPicklistState::initState() {
  const auto& p = view().params;
  lists_.emplace(p.itemsLeft, p.itemsRight, p.maxItems);
}

void ZQPicklistState::didUpdateView(const ZQPicklist& old) {
  const auto& p = view().params;
  if (p.itemsLeft != old.params.itemsLeft || p.itemsRight != old.params.itemsRight) {
    leftSelected_ = 0;
    rightSelected_ = 0;
    lists_.emplace(p.itemsLeft, p.itemsRight, p.maxItems);
  }
}

ZQRecordItems ZQPicklistState::leftSelection() const {
  auto* box = leftKey_->currentState<ZQListboxState>();
  return box ? box->selected() : ZQRecordItems{};
}

ZQRecordItems ZQPicklistState::rightSelection() const {
  auto* box = rightKey_->currentState<ZQListboxState>();
  return box ? box->selected() : ZQRecordItems{};
}

void ZQPicklistState::clearSelection(const std::shared_ptr<ev::GlobalKey>& key) {
  if (auto* box = key->currentState<ZQListboxState>()) box->clearSelected();
}

void ZQPicklistState::focusAfterMove(const std::shared_ptr<ev::FocusNode>& list) {
  postFrameCallback(guard().bind([list] { list->requestFocus(); }));
}

ZQRecordItems ZQPicklistState::filtered(const ZQRecordItems& items) const {
  return view().params.filter ? view().params.filter(items) : items;
}

void ZQPicklistState::addSelected() {
  picklistLogger().finest("add selected");
  if (!lists_->add(leftSelection())) return;
  clearSelection(leftKey_);
  focusAfterMove(rightFocus_);
  setState([] {});
  if (view().params.onChanged) view().params.onChanged();
}

void ZQPicklistState::addAll() {
  picklistLogger().finest("add all");
  if (!lists_->addAll(view().params.filter)) return;
  clearSelection(leftKey_);
  focusAfterMove(rightFocus_);
  setState([] {});
  if (view().params.onChanged) view().params.onChanged();
}

void ZQPicklistState::removeSelected() {
  picklistLogger().finest("remove selected");
  lists_->remove(rightSelection());
  clearSelection(rightKey_);
  focusAfterMove(leftFocus_);
  setState([] {});
  if (view().params.onChanged) view().params.onChanged();
}

void ZQPicklistState::removeAll() {
  picklistLogger().finest("remove all");
  lists_->removeAll(view().params.filter);
  clearSelection(rightKey_);
  focusAfterMove(leftFocus_);
  setState([] {});
  if (view().params.onChanged) view().params.onChanged();
}

void ZQPicklistState::moveBlock(ZQBlockMove move) {
  lists_->moveBlock(rightSelection(), move);
  setState([] {});
  if (view().params.onOrderChanged) view().params.onOrderChanged();
}

ev::ViewPtr ZQPicklistState::moveButtons(ev::BuildContext& context) {
  const auto& p = view().params;
  const TavrixText& texts = TavrixText::of(context);
  using material::ZQIcons;
  std::vector<ev::ViewPtr> buttons;
  if (p.labelProviderLeft) {
    buttons.push_back(turnedButton(ZQIcons::metadata, 0,
                                   std::string(texts.systemfieldsUserfields()), false,
                                   [this] { setState([this] { defaultLabels_ = !defaultLabels_; }); }));
  }
  buttons.push_back(turnedButton(ZQIcons::moveOneRight, 0, std::string(texts.add()),
                                 !lists_->canAdd(leftSelected_), [this] { addSelected(); }));
  buttons.push_back(turnedButton(ZQIcons::arrangeAllUp, 90, std::string(texts.addAll()),
                                 !lists_->canAddAll(), [this] { addAll(); }));
  // The right arrow mirrored: it points left.
  buttons.push_back(ZQFlippedHorizontal::make({.icon = ZQIcons::moveOneRight,
                                               .tooltip = std::string(texts.remove()),
                                               .onPressed = [this] { removeSelected(); },
                                               .disabled = !lists_->canRemove(rightSelected_)}));
  buttons.push_back(turnedButton(ZQIcons::arrangeAllDown, 90, std::string(texts.removeAll()),
                                 !lists_->canRemoveAll(), [this] { removeAll(); }));
  if (p.maxItems > 0) {
    const bool reached = lists_->maxItemsReachedBySelection(leftSelected_);
    // Red over the limit; else the text colour of the place (near-black in
    // a light theme, and readable in a dark one).
    buttons.push_back(ev::Text(lists_->counterText(leftSelected_),
                               {.color = reached ? std::optional<ev::ColorRef>(ev::Color::rgb(0xDC3545)) : std::nullopt}));
  }
  return ev::Padding({.padding = ev::EdgeInsets::all(20),
                      .child = ev::Column({.children = std::move(buttons),
                                           .spacing = 20,
                                           .mainAlign = ev::MainAlign::Center,
                                           .crossAlign = ev::CrossAlign::Center})});
}

ev::ViewPtr ZQPicklistState::orderButtons(ev::BuildContext& context) {
  const TavrixText& texts = TavrixText::of(context);
  const auto selection = rightSelection();
  const bool up = lists_->canMoveUp(selection), down = lists_->canMoveDown(selection);
  using material::ZQIcons;
  return ev::Padding(
      {.padding = {20, 20, 0, 20},
       .child = ev::Column(
           {.children = {turnedButton(ZQIcons::arrangeAllUp, 0, std::string(texts.moveToTopLabel()),
                                      !up, [this] { moveBlock(ZQBlockMove::top); }),
                         turnedButton(ZQIcons::moveOneRight, 270, std::string(texts.moveUpLabel()), !up,
                                      [this] { moveBlock(ZQBlockMove::up); }),
                         turnedButton(ZQIcons::moveOneRight, 90, std::string(texts.moveDownLabel()),
                                      !down, [this] { moveBlock(ZQBlockMove::down); }),
                         turnedButton(ZQIcons::arrangeAllDown, 0, std::string(texts.moveToEndLabel()),
                                      !down, [this] { moveBlock(ZQBlockMove::bottom); })},
            .spacing = 20,
            .mainAlign = ev::MainAlign::Center,
            .crossAlign = ev::CrossAlign::Center})});
}

ev::ViewPtr ZQPicklistState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  const auto& colors = ZQMaterialTheme::of(context).colors;
  auto labelLeft = defaultLabels_ || !p.labelProviderLeft ? ZQRecordTextProvider(&ZQPicklist::defaultLabelProvider)
                                                          : p.labelProviderLeft;
  auto labelRight = defaultLabels_ || !p.labelProviderRight ? ZQRecordTextProvider(&ZQPicklist::defaultLabelProvider)
                                                            : p.labelProviderRight;
  auto left = ZQListbox::make({.key = leftKey_,
                               .multiSelect = true,
                               .items = filtered(lists_->left()),
                               .sortProvider = p.sortProviderLeft,
                               .labelProvider = labelLeft,
                               .onSelectionChanged = [this](const ZQRecordItems& selected) {
                                 setState([this, n = selected.size()] { leftSelected_ = n; });
                               }});
  auto right = ZQListbox::make({.key = rightKey_,
                                .multiSelect = true,
                                .items = filtered(lists_->right()),
                                .labelProvider = labelRight,
                                .onSelectionChanged = [this](const ZQRecordItems& selected) {
                                  setState([this, n = selected.size()] { rightSelected_ = n; });
                                }});
  std::vector<ev::ViewPtr> children{ev::Expanded({.child = ev::Focus({.child = left, .focusNode = leftFocus_})}),
                                    moveButtons(context),
                                    ev::Expanded({.child = ev::Focus({.child = right, .focusNode = rightFocus_})})};
  if (p.showOrderButtons) children.push_back(orderButtons(context));
  return ev::SizedBox({.height = p.height,
                       .child = ev::DecoratedBox({.color = colors.canvas, .child = ev::Row({.children = std::move(children)})})});
}

}  // namespace tavrix

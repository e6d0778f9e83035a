#include "ui/components/picklist/zq_listbox.h"

#include <algorithm>

#include "core/reactive/zq_consumer.h"
#include "engine/log/logger.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_scrollbar.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const ev::Color kSelected = ev::Color::rgb(0xCFD8DC);
// The keyboard's row: the focus ring's blue.
const ev::Color kCursor = ev::Color::rgb(0x1A73E8);

std::string recordKey(const IDatabaseObject& record) {
  return record.id ? std::to_string(*record.id) : "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&record));
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQListbox::createState() const { return std::make_unique<ZQListboxState>(); }

void ZQListboxState::clearSelected() {
  setState([this] { selection_.clear(); });
  if (view().params.onSelectionChanged) view().params.onSelectionChanged({});
}

void ZQListboxState::click(const ZQRecordPtr& record) {
  setState([this, &record] { selection_.click(record, view().params.items, view().params.multiSelect); });
  const auto& p = view().params;
  if (p.onSelectionChanged) p.onSelectionChanged(selection_.selected());
  if (p.onItemClick) p.onItemClick(record);
}

bool ZQListboxState::onKey(const ev::KeyEvent& key) {
  if (key.ctrl || key.alt || key.meta || rows_->empty()) return false;
  const std::size_t last = rows_->size() - 1;
  std::size_t to = std::min(cursor_, last);
  if (key.name == "Up" || key.name == "KP_Up") {
    to = to > 0 ? to - 1 : 0;
  } else if (key.name == "Down" || key.name == "KP_Down") {
    to = std::min(to + 1, last);
  } else if (key.name == "Home" || key.name == "KP_Home") {
    to = 0;
  } else if (key.name == "End" || key.name == "KP_End") {
    to = last;
  } else if (key.name == "space" || key.name == "Return" || key.name == "KP_Enter") {
    click((*rows_)[to]);
    return true;
  } else {
    return false;
  }
  setState([&] { cursor_ = to; });
  controller_->jumpToIndex(to);
  return true;
}

ev::ViewPtr ZQListboxState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  auto rows = std::make_shared<ZQRecordItems>(p.sortProvider ? p.sortProvider(p.items) : p.items);
  rows_ = rows;
  if (cursor_ >= rows->size()) cursor_ = rows->empty() ? 0 : rows->size() - 1;
  auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(context, true);
  auto list = ev::ListView(
      {.itemCount = rows->size(),
       .itemExtent = ZQListbox::kRowHeight,
       .itemBuilder = [this, rows, locale](ev::BuildContext& context, std::size_t i) -> ev::ViewPtr {
         const auto& record = (*rows)[i];
         const auto& p = view().params;
         const std::string label = p.labelProvider ? p.labelProvider(context, *record, locale.get()) : record->name;
         const std::string tooltip = p.tooltipProvider ? p.tooltipProvider(context, *record, locale.get()) : "";
         auto text = material::ZQLabel::make({.text = [label] { return label; },
                                              .tooltip = [tooltip] { return tooltip; }});
         const bool selected = selection_.isSelected(record);
         const bool cursor = focused_ && i == cursor_;
         return ev::Gesture({.key = ev::key(recordKey(*record)),
                             .child = ev::DecoratedBox({.color = selected ? ev::ColorRef(kSelected)
                                                                          : ev::ColorRef(ev::Color{0, 0, 0, 0}),
                                                        .borderColor = cursor ? ev::ColorRef(kCursor)
                                                                              : ev::ColorRef(ev::Color{0, 0, 0, 0}),
                                                        .borderWidth = cursor ? 2.0 : 0.0,
                                                        .padding = ev::EdgeInsets::symmetric(8, 0),
                                                        .child = ev::Align({.x = 0, .y = 0.5, .child = text})}),
                             .onTap = [this, record] { click(record); },
                             .onDoubleTap = [name = record->name] {
                               engine::log::Logger::get("ZQListbox").finest("double click on " + name);
                             }});
       },
       .controller = controller_});
  return ev::Focus({.child = ZQBorderDecoration::all().decorate(material::ZQScrollbar::make({.child = list, .controller = controller_})),
                    .focusable = true,
                    .onKey = [this](const ev::KeyEvent& key) { return onKey(key); },
                    .onFocusChange = [this](bool focused) { setState([&] { focused_ = focused; }); }});
}

}  // namespace tavrix

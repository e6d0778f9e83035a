/*
 * Puts coloured boxes around the row icons of the campaign list. campaignFramedItemIcon asks
 * iconClassOf for the key's class name and campaignIconFrame for colour and state, then restyles
 * and boxes the icon only when its key matches the record's. In every other case the component
 * goes back as it came.
 */
#include "applications/campaign/views/zq_campaign_item_icons.h"

#include "colours/models/color.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// A kind has to be handled both here and in campaignIconFrame to be framed; a null name or an
// empty frame leaves the icon unchanged.
const char* iconClassOf(ZQItemIconKind kind) {
  switch (kind) {
    case ZQItemIconKind::edit: return "ZQItemEditIcon";
    case ZQItemIconKind::editVolatile: return "ZQItemEditVolatileIcon";
    case ZQItemIconKind::delete_: return "ZQItemDeleteIcon";
    default: return nullptr;
  }
}

}  // namespace

std::optional<ZQCampaignIconFrame> campaignIconFrame(ZQItemIconKind kind, bool orderClosed, bool locked) {
  constexpr std::uint32_t dark = 0xDD000000, red = 0xFFDC3545;
  switch (kind) {
    case ZQItemIconKind::edit: return ZQCampaignIconFrame{dark, orderClosed || locked};
    case ZQItemIconKind::editVolatile: return ZQCampaignIconFrame{dark, !(orderClosed && locked)};
    case ZQItemIconKind::delete_: return ZQCampaignIconFrame{red, false};
    default: return std::nullopt;
  }
}

ev::ViewPtr campaignFramedItemIcon(ZQItemIconKind kind, ev::ViewPtr component, const IDatabaseObject* record,
                                   bool orderClosed, bool locked) {
  const char* iconClass = iconClassOf(kind);
  const auto frame = campaignIconFrame(kind, orderClosed, locked);
  // The null tests come first because the key comparison dereferences both component and record.
  if (!component || !record || !iconClass || !frame ||
      !ev::keysEqual(component->key(), ev::key(record->getKey(iconClass)))) {
    return component;
  }
  const std::uint32_t argb = frame->box;
  // Splits ARGB into colour and opacity: 0xDD000000 gives black at 221 / 255, about 0.87.
  const ev::Color box = ev::Color::rgb(argb & 0xFFFFFF, ((argb >> 24) & 0xFF) / 255.0);
  // Delete passes no disabled value at all, so the false in its frame never reaches restyle.
  ev::ViewPtr icon = ZQItemIcons::restyle(
      {.color = colorFromArgb32(0xFFFFFFFF), .iconSize = 24.0, .disabled = kind == ZQItemIconKind::delete_ ? std::nullopt : std::optional<bool>(frame->disabled)},
      std::move(component));
  return ev::Row({.children = {ev::SizedBox({.width = 26, .height = 26,
                                             .child = ev::DecoratedBox({.color = box, .borderColor = box, .borderWidth = 1,
                                                                        .radius = 5, .child = ev::Center(icon)})})},
                  .mainAlign = ev::MainAlign::Center,
                  .crossAlign = ev::CrossAlign::Center});
}

}  // namespace tavrix

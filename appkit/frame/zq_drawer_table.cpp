/*
 * Turns a table of drawer entries into menu items and hands them to the drawer menu with the
 * caption, width and arrow setting. Entries with a closed gate are dropped on the way, at the top
 * level and one level below. Labels and commands are copied into the items' closures, so the items
 * do not depend on the table.
 */
#include "appkit/frame/zq_drawer_table.h"

#include <algorithm>
#include <utility>

#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// An entry without a command, such as a group, gives an empty function rather than one that would
// call an empty command.
ZQDrawerClick clickOf(const ZQDrawerEntry& entry) {
  if (!entry.command) return {};
  return [command = entry.command](const ZQApplicationInfoPtr&) { command(); };
}

}  // namespace

ZQDrawerEntry ZQDrawerEntry::group(std::string label, material::ZQIcons icon, std::vector<ZQDrawerEntry> entries) {
  // Read before the entries are moved away; an empty group gets a false gate and stays hidden.
  const bool any = std::any_of(entries.begin(), entries.end(), [](const ZQDrawerEntry& e) { return e.gate; });
  return {.label = std::move(label), .icon = icon, .gate = any, .entries = std::move(entries)};
}

std::vector<ZQDrawerMenuItem> zqDrawerMenuItems(const std::vector<ZQDrawerEntry>& entries) {
  std::vector<ZQDrawerMenuItem> items;
  for (const auto& entry : entries) {
    if (!entry.gate) continue;
    ZQDrawerMenuItem item{.icon = entry.icon,
                          .info = ZQApplicationInfo::make({}),
                          .label = [label = entry.label] { return label; },
                          .onClick = clickOf(entry)};
    for (const auto& sub : entry.entries) {
      if (!sub.gate) continue;
      item.subMenuItems.push_back({.icon = sub.icon,
                                   .info = ZQApplicationInfo::make({}),
                                   .label = [label = sub.label] { return label; },
                                   .onClick = clickOf(sub)});
    }
    items.push_back(std::move(item));
  }
  return items;
}

ev::ViewPtr zqDrawerMenu(ev::BuildContext& context, const ZQDrawerTable& table) {
  return applicationDrawerMenu(context, table.caption, zqDrawerMenuItems(table.entries), table.width,
                               table.arrowOnCanvas);
}

}  // namespace tavrix

#pragma once

// An application's drawer as a table of entries: each has its label, its
// icon, the gate under which it shows and the command it runs; a group
// instead opens its own entries beside it. The frame turns the table into
// the drawer menu under a band with the application's caption.
//
//   frame_->drawer(context, {.caption = caption, .width = 500, .entries = {
//       {.label = edit, .icon = ZQIcons::edit, .gate = may.edit, .command = [state] { state->edit(); }},
//       ZQDrawerEntry::group(transfer, ZQIcons::fileUpload, {{.label = upload, ...}, {.label = download, ...}})}});

#include <functional>
#include <string>
#include <vector>

#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

struct ZQDrawerMenuItem;

struct ZQDrawerEntry {
  std::string label;
  material::ZQIcons icon = material::ZQIcons::circle;
  // The entry shows only while its gate holds.
  bool gate = true;
  // What a click runs; none for a group.
  std::function<void()> command{};
  // The entries a group opens (one level deep).
  std::vector<ZQDrawerEntry> entries{};

  // A group that shows while any of its entries does.
  static ZQDrawerEntry group(std::string label, material::ZQIcons icon, std::vector<ZQDrawerEntry> entries);
};

struct ZQDrawerTable {
  std::string caption;
  double width = 500;
  // The sub-menu's arrow takes the page's ground instead of white.
  bool arrowOnCanvas = false;
  std::vector<ZQDrawerEntry> entries{};
};

// The menu items of the entries whose gates hold.
std::vector<ZQDrawerMenuItem> zqDrawerMenuItems(const std::vector<ZQDrawerEntry>& entries);

// The drawer menu of a table, as high as the room the frame gives it.
engine::view::ViewPtr zqDrawerMenu(engine::view::BuildContext& context, const ZQDrawerTable& table);

}  // namespace tavrix

#include "applications/zq_file_system_app/zq_file_system_drawer_view.h"

#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

ViewPtr fileSystemDrawerMenu(ev::BuildContext& context, const std::shared_ptr<ZQFileSystemAppState>& state,
                             const TavrixText& t, const std::string& caption) {
  const TavrixText* texts = &t;
  std::vector<ZQDrawerMenuItem> items;
  auto run = [state, texts](FileSystemCommand command) {
    return [state, texts, command](const ZQApplicationInfoPtr&) { state->run(command, *texts); };
  };
  for (const auto& item : state->drawerItems(t)) {
    ZQDrawerMenuItem entry{.icon = item.icon,
                           .info = ZQApplicationInfo::make({}),
                           .label = [label = item.label] { return label; },
                           .onClick = item.command == FileSystemCommand::none ? ZQDrawerClick{} : run(item.command)};
    for (const auto& sub : item.subItems) {
      entry.subMenuItems.push_back({.icon = sub.icon,
                                    .info = ZQApplicationInfo::make({}),
                                    .label = [label = sub.label] { return label; },
                                    .onClick = run(sub.command)});
    }
    items.push_back(std::move(entry));
  }
  const auto& colors = ZQMaterialTheme::of(context).colors;
  // The band across the menu's half, with a black line under it.
  constexpr double kMenuWidth = 600;
  ViewPtr header = ev::SizedBox(
      {.width = kMenuWidth / 2,
       .height = 56,
       .child = ev::DecoratedBox({.color = colors.secondary,
                                  .borderColor = ev::Color::rgb(0x000000),
                                  .borderWidth = 1,
                                  .sides = {.top = false, .right = false, .bottom = true, .left = false},
                                  .child = ev::Center(ev::Text(caption, {.color = colors.onSecondary, .size = 18}))})});
  // As high as the room the frame gives it.
  return ev::LayoutBuilder({.builder = [header, items = std::move(items), canvas = colors.canvas](
                                           ev::BuildContext&, ev::Size size) -> ViewPtr {
    return ZQDrawerMenu::make(
        {.header = header, .items = items, .backgroundColor = canvas, .width = kMenuWidth, .height = size.height});
  }});
}

}  // namespace tavrix

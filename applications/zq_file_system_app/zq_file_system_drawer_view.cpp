#include "applications/zq_file_system_app/zq_file_system_drawer_view.h"

#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "core/translations/tavrix_text.h"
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
  return applicationDrawerMenu(context, caption, std::move(items), 600);
}

}  // namespace tavrix

/*
 * Turns the state's drawer items, at most two levels deep, into table entries whose actions run
 * the chosen command on the state.
 */
#include "applications/zq_file_system_app/zq_file_system_drawer_view.h"

#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "core/translations/tavrix_text.h"

namespace tavrix {

ZQDrawerTable fileSystemDrawerTable(const std::shared_ptr<ZQFileSystemAppState>& state, const TavrixText& t,
                                    const std::string& caption) {
  // The actions share ownership of the state but keep only the address of the texts, so t must
  // outlive the returned table.
  const TavrixText* texts = &t;
  auto run = [state, texts](FileSystemCommand command) -> std::function<void()> {
    // The command none gives an empty function, so such an entry carries no action.
    if (command == FileSystemCommand::none) return {};
    return [state, texts, command] { state->run(command, *texts); };
  };
  ZQDrawerTable table{.caption = caption, .width = 600};
  for (const auto& item : state->drawerItems(t)) {
    ZQDrawerEntry entry{.label = item.label, .icon = item.icon, .command = run(item.command)};
    for (const auto& sub : item.subItems) {
      entry.entries.push_back({.label = sub.label, .icon = sub.icon, .command = run(sub.command)});
    }
    table.entries.push_back(std::move(entry));
  }
  return table;
}

}  // namespace tavrix

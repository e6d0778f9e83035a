#pragma once

// The administration tools' commands, over the runner of the application's
// frame: maintenance, the update runs of the scripts and of the server and
// the server's restart each ask first (the restart twice) and run the tool
// on "yes" only; the scheduled jobs are listed at once. What a tool does is
// ZQAdminAppModel's.
//
//   adminToolCommandFor(ZQAdminTool::restart).run(context);

#include <memory>

#include "appkit/commands/zq_command.h"

namespace tavrix {

class ZQAdminAppModel;

enum class ZQAdminTool { maintenance, updateScripts, updateServer, restart, futureCalls };

// What the tools' commands see besides every command's context.
struct ZQAdminToolCommandScope {
  std::shared_ptr<ZQAdminAppModel> model;
};

struct ZQAdminToolCommandContext : ZQCommandContext, ZQAdminToolCommandScope {};

// Lives as long as the program.
const ZQCommand<ZQAdminToolCommandContext>& adminToolCommandFor(ZQAdminTool tool);

}  // namespace tavrix

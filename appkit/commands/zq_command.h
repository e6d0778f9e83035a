#pragma once

// The one shape of every application's commands. A command is one object
// (a drawer, toolbar or row command) whose run takes its context by value,
// so that the context lives in the command's frame. Every context is a
// ZQCommandContext, the part all commands share (the runner of the
// application's frame, the owner's guard, the texts, the log and the
// launch), together with what the commands of its application see besides
// (their scope):
//
//   struct ZQShopCartCommandScope { ZQShopCartLines& lines; std::int64_t lineId = 0; };
//   struct ZQShopCartCommandContext : ZQCommandContext, ZQShopCartCommandScope {};
//   class ZQRemoveCartLineCommand final : public ZQCommand<ZQShopCartCommandContext> { ... };
//
//   command.run({{.runner = frame.runner(), .guard = guard, .texts = TavrixText::lasting(texts), .log = log},
//                {.lines = lines, .lineId = id}});

#include <cstdint>
#include <functional>

#include "engine/async/future.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace engine::async {
class LifetimeGuard;
}
namespace engine::log {
class Logger;
}

namespace tavrix {

class TavrixText;
class ZQCommandRunner;
class ZQRecordLock;

struct ZQCommandContext {
  ZQCommandRunner& runner;
  // The owner's guard: every wait of a command goes through it.
  const engine::async::LifetimeGuard& guard;
  // A catalogue that lives as long as the program (TavrixText::lasting).
  const TavrixText& texts;
  engine::log::Logger& log;
  // Starts what a description names, beside the application.
  std::function<void(const ZQApplicationInfoPtr&)> launch{};

  std::int64_t customerId() const;
  // Launches the description and hands it the lock: it gives the records
  // back when it closes.
  void launchWith(ZQRecordLock& lock, const ZQApplicationInfoPtr& info) const;
};

template <class Context>
class ZQCommand {
 public:
  virtual ~ZQCommand() = default;
  virtual engine::async::Future<void> run(Context context) const = 0;
};

}  // namespace tavrix

#pragma once

// The two commands a week card of the dashboard runs, each on the runner of
// the dashboard's frame: the manager's week details (the card's tap: the
// details stream while its dialog is open, then the week mailing when the
// dialog asks for it, then the card's refresh) and the shop user's packing
// slip (its link: busy from the tap until a second after the file is
// written, or until an empty answer or a failure). Whether a command may
// run on a card is decided by its gate alone: the card shows the link or
// opens the dialog only then, and a run refuses otherwise. A failure of the
// service goes to the runner's error path. Every wait is bound to the
// dashboard's guard: once the dashboard is gone nothing runs after it.
//
// The dashboard hands its cards the commands over its frame's runner:
//
//   if (commands->may(ZQDashboardWeekCommandKind::packingSlip, target)) ...
//   commands->run(ZQDashboardWeekCommandKind::packingSlip, texts, target);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command.h"
#include "applications/dashboard/zq_dashboard_campaign_status_model.h"
#include "applications/dashboard/zq_dashboard_week_runs.h"
#include "engine/async/future.h"

namespace engine::async {
class LifetimeGuard;
}

namespace tavrix {

class ZQCommandRunner;

enum class ZQDashboardWeekCommandKind { weekDetails, packingSlip };

// The card a command runs on and the card's hooks, bound to the card's own
// guard by the card.
struct ZQDashboardWeekTarget {
  ZQDashboardStatusKind kind = ZQDashboardStatusKind::manager;
  ZQDashboardWeekStatus week{};
  // Each details result, and the end of the details stream (the card
  // follows the dialog).
  ZQWeekDetailsRun::Take take{};
  std::function<void()> ended{};
  // Opens the details dialog over the run; completes when it closes, true
  // when it asks for the week mailing.
  std::function<engine::async::Future<bool>(std::shared_ptr<ZQWeekDetailsRun>)> showDetails{};
  // The details dialog closed.
  std::function<void()> closed{};
  // The packing slip's link shows itself busy or not.
  std::function<void(bool)> busy{};
};

// What the week commands see besides every command's context: the
// dashboard's services, and the card.
struct ZQDashboardWeekCommandScope {
  ZQDashboardRunServices services{};
  // The dashboard's own id: the week mailing opens as its slide-out.
  std::string applicationId{};
  // The user's own shop record, 0 without one.
  std::function<std::int64_t()> dnaId{};
  // Saves bytes into the downloads folder under the name and announces it.
  std::function<engine::async::Future<void>(std::vector<std::uint8_t>, std::string)> writeBytes{};
  ZQDashboardWeekTarget target{};
};

struct ZQDashboardWeekCommandContext : ZQCommandContext, ZQDashboardWeekCommandScope {};

class ZQDashboardWeekCommand : public ZQCommand<ZQDashboardWeekCommandContext> {
 public:
  // May the command run on the card: the one gate of the command.
  virtual bool may(const ZQDashboardWeekTarget& target) const = 0;
};

// Lives as long as the program.
const ZQDashboardWeekCommand& dashboardWeekCommandFor(ZQDashboardWeekCommandKind kind);

// The week commands of one dashboard over its frame's runner and its guard,
// as the dashboard hands them to its cards.
class ZQDashboardWeekCommands {
 public:
  // The idle second after a packing slip was written.
  static constexpr engine::async::Millis kIdleDelay{1'000};

  ZQDashboardWeekCommands(ZQCommandRunner& runner, const engine::async::LifetimeGuard& guard,
                          ZQDashboardWeekCommandScope scope,
                          std::function<void(const ZQApplicationInfoPtr&)> launch = {});
  bool may(ZQDashboardWeekCommandKind kind, const ZQDashboardWeekTarget& target) const;
  // texts: the card's catalogue (the command keeps the lasting one).
  engine::async::Future<void> run(ZQDashboardWeekCommandKind kind, const TavrixText& texts,
                                  ZQDashboardWeekTarget target) const;

 private:
  ZQCommandRunner& runner_;
  const engine::async::LifetimeGuard& guard_;
  ZQDashboardWeekCommandScope scope_;
  std::function<void(const ZQApplicationInfoPtr&)> launch_;
};

}  // namespace tavrix

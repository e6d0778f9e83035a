#pragma once

// The administration tools' model: a busy counter over the log panel's
// store. It writes the greeting (a title and a description per tool), runs
// the tools through the service, shows the progress lines that the service
// sends back to this client's talkback address while an update runs, and
// lists the scheduled jobs. Each model has an address of its own, so the
// runs of other administrators neither add lines here nor end this run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/shared/zq_small_models.h"
#include "core/translations/tavrix_text.h"
#include "core/types/error_severity.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class AnyServiceMessageEvent;
class Client;
class CustomersStore;
class DateTime;
class EventBus;
class FutureCallInfo;
class ZQLogViewerStore;

// A progress line of a talkback as the panel shows it.
struct ZQTalkbackLine {
  std::string text;
  bool bold = false;
  bool operator==(const ZQTalkbackLine&) const = default;
};

// The lines of a talkback message worth showing: split at each line break,
// without blank lines and without the window-system noise; all bold when
// the message reports a process or project step.
std::vector<ZQTalkbackLine> talkbackLines(const std::string& message);

// How far a moment lies from now, in years, months and days ("1 year,
// 1 month and 4 days ago", "1 month and 9 days from now", "today",
// "tomorrow"), with no-break spaces between each count and its unit.
std::string humanDistance(const DateTime& now, const DateTime& time);

// One line of the future-calls listing: name, customer (or "system"), time
// as received, distance from now.
std::string futureCallLine(const FutureCallInfo& call, const std::function<std::string(std::int64_t)>& customerName,
                           const DateTime& now);

class ZQAdminAppModel final : public ZQBusyModel {
 public:
  struct Setup {
    std::shared_ptr<Client> client{};
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<CustomersStore> customers{};
    // The language of the greeting, read when it is written.
    std::function<TextLanguage()> language{};
    // The locale name handed to the update runs.
    std::function<std::string()> locale{};
    // Reports a failed call to the user.
    std::function<void(std::exception_ptr)> reportError{};
  };

  explicit ZQAdminAppModel(Setup setup);
  ~ZQAdminAppModel() override;
  void dispose() override;

  const std::shared_ptr<ZQLogViewerStore>& log() const { return log_; }
  const std::string& talkbackAddress() const { return talkbackAddress_; }

  // Clears the log and writes the four tools' titles and descriptions.
  engine::async::Future<void> greeting();
  // Switches the service's maintenance mode to the opposite of its current.
  engine::async::Future<void> maintenance();
  // Clears the log and starts an update run; busy until the run's last
  // talkback, or until the call fails.
  engine::async::Future<void> updateServer();
  engine::async::Future<void> updateScripts();
  engine::async::Future<void> restart();
  // Clears the log and lists the scheduled jobs, one line each.
  engine::async::Future<void> listFutureCalls();

 private:
  engine::async::Future<void> update(bool server);
  engine::async::Future<void> add(std::string text, bool bold, ErrorSeverity severity);
  engine::async::Future<void> EB_Talkback(std::string address, std::string message, bool ready);
  void EB_ServiceMessage(const AnyServiceMessageEvent& event);

  Setup setup_;
  std::shared_ptr<ZQLogViewerStore> log_;
  std::string talkbackAddress_;
  bool connected_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix

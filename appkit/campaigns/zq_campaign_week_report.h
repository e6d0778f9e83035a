#pragma once

// A campaign week's production report as another application offers it (the
// dashboard's manager card): the campaign application makes it and registers
// the maker here, so that the other application reaches it through the kit.
//
//   report_ = ZQCampaignWeekReport::make(context(), guard(), yearFolderId, weekFolderId);
//   if (report_ && !report_->busy()) report_->download();

#include <cstdint>
#include <functional>
#include <memory>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/build_context.h"

namespace tavrix {

class ZQCampaignWeekReport : public ZQChangeNotifier {
 public:
  // While the week is read or its report exported.
  virtual bool busy() const = 0;
  // Reads the week and offers its report: an archive the service built
  // before, else the export dialog. A week that cannot be read is reported.
  virtual engine::async::Future<void> download() = 0;

  // Makes the report of a week for the view of context, whose waits are
  // bound to guard (the guard of the view's state).
  using Maker = std::function<std::shared_ptr<ZQCampaignWeekReport>(
      engine::view::BuildContext& context, const engine::async::LifetimeGuard& guard, std::int64_t yearFolderId,
      std::int64_t weekFolderId)>;
  // The registered maker's report; nullptr when no maker is registered.
  static std::shared_ptr<ZQCampaignWeekReport> make(engine::view::BuildContext& context,
                                                    const engine::async::LifetimeGuard& guard,
                                                    std::int64_t yearFolderId, std::int64_t weekFolderId);
  // Registers the maker, once, while the program loads. Throws
  // std::logic_error for a second maker.
  struct Registration {
    explicit Registration(Maker make);
  };
};

}  // namespace tavrix

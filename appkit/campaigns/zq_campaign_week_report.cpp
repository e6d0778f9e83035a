/*
 * Keeps one maker function for the whole program: a Registration stores it, and make calls it or
 * yields null.
 */
#include "appkit/campaigns/zq_campaign_week_report.h"

#include <stdexcept>
#include <utility>

namespace tavrix {

namespace {

ZQCampaignWeekReport::Maker& registeredMaker() {
  // Built on first use, so a Registration that runs during static initialisation of another source
  // file finds it ready.
  static ZQCampaignWeekReport::Maker maker;
  return maker;
}

}  // namespace

std::shared_ptr<ZQCampaignWeekReport> ZQCampaignWeekReport::make(engine::view::BuildContext& context,
                                                                 const engine::async::LifetimeGuard& guard,
                                                                 std::int64_t yearFolderId, std::int64_t weekFolderId) {
  const auto& maker = registeredMaker();
  return maker ? maker(context, guard, yearFolderId, weekFolderId) : nullptr;
}

ZQCampaignWeekReport::Registration::Registration(Maker make) {
  auto& maker = registeredMaker();
  // Checked before the assignment: the first maker stays registered.
  if (maker) throw std::logic_error("A second campaign week report maker");
  maker = std::move(make);
}

}  // namespace tavrix

// The greeting header of the dashboard of uploaders and shop users: a
// greeting by the time of day, then the uploader's name or the selector of
// the shop the user works for. It is built again two seconds after it starts
// and every 900 seconds from then on, so that the greeting follows the day.

#include <ctime>

#include "applications/dashboard/zq_dashboard_components.h"
#include "applications/dashboard/zq_dashboard_texts.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/rpc/auth/auth_records.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/dna/zq_conditional_dna_link.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;

namespace {

// With these two values the rebuilds come about 2, 902 and 1802 seconds after the start, so a
// greeting can lag behind the clock by up to a quarter of an hour.
constexpr ea::Millis kFirstRebuild{2'000};
constexpr ea::Millis kRebuildInterval{900'000};

// The hour, 0 to 23, in the time zone of the machine. localtime_r fills the caller's own struct,
// so no static buffer is shared with other threads.
int localHour() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour;
}

class ZQDashboardCampaignHeader final : public ev::StatefulView {
 public:
  using StatefulView::StatefulView;
  std::unique_ptr<ev::StateBase> createState() const override;
};

class ZQDashboardCampaignHeaderState final : public ev::State<ZQDashboardCampaignHeader> {
 public:
  // The callback captures this, so it is bound to the state's guard; dispose cancels the timer as
  // well.
  void initState() override { timer_ = ea::Timer::run(kFirstRebuild, guard().bind([this] { rebuild(); })); }
  void dispose() override { timer_.cancel(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
    auto folders = ZQProvider<FoldersStore>::maybeOf(context);
    auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context);
    ev::ViewPtr line;
    // All three models must be present before shown may dereference them. If one is missing or
    // shown says no, the plain text line below takes the header's place.
    if (user && folders && configuration && shown(*user, *folders, *configuration)) {
      // Texts and theme are looked up from the builder's own context, and the hour is read anew on
      // each run of the builder.
      line = ZQConsumer<ZQUserInfoModel>({.builder = [](ev::BuildContext& inner, ZQUserInfoModel& model) -> ev::ViewPtr {
        const ZQDashboardTexts texts(TavrixText::of(inner));
        // The page's ink: black on the light page, light on the dark one.
        const ev::TextStyle style{.color = ZQMaterialTheme::of(inner).colors.onSurface, .size = 28, .weight = 700};
        std::vector<ev::ViewPtr> parts{ev::Text(dashboardGreeting(localHour(), texts) + " ", style)};
        // The order decides for a user who is both: an uploader gets the name even when isManager
        // is true as well. Whoever is neither gets the user selector.
        if (model.isUploader()) {
          // Without account information the name is empty and only the greeting shows.
          const auto& account = model.signedInUserInfo();
          parts.push_back(ev::Text(account ? account->userName : std::string(), style));
        } else if (model.isManager()) {
          parts.push_back(ZQConditionalDnaLinkSelectorManager::make());
        } else {
          parts.push_back(ZQConditionalDnaLinkSelectorUser::make());
        }
        return ev::Row({.children = std::move(parts), .crossAlign = ev::CrossAlign::Center});
      }});
    } else {
      line = ev::Text("no campaign header");
    }
    return ev::Column({.children = {line}, .crossAlign = ev::CrossAlign::Stretch});
  }

 private:
  // Two conditions have to hold: the user passes the check for the four groups, and the campaign
  // and DNA folders, found by their configured names, both exist and are active. An inactive
  // folder hides the header just as a missing one does.
  static bool shown(const ZQUserInfoModel& user, const FoldersStore& folders, const ZQCustomerConfiguration& c) {
    if (!user.isValidForUserGroups({Value("admin"), Value("dev"), Value("manager"), Value("campaign")})) return false;
    const auto campaign = folders.findByName(c.folderCampaign());
    const auto dna = folders.findByName(c.folderDna());
    return campaign && campaign->active && dna && dna->active;
  }

  // The timer is armed again on each run, which makes the repetition. The empty setState changes
  // no field; it only asks for a build, which reads the clock again.
  void rebuild() {
    timer_ = ea::Timer::run(kRebuildInterval, guard().bind([this] { rebuild(); }));
    setState([] {});
  }

  ea::ScopedTimer timer_;
};

std::unique_ptr<ev::StateBase> ZQDashboardCampaignHeader::createState() const {
  return std::make_unique<ZQDashboardCampaignHeaderState>();
}

ev::ViewPtr createHeader(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQDashboardCampaignHeader>(key);
}

// Ties the tag to the factory function when the program's static objects are set up, so a payload
// can name the header by it.
const ZQWidgetFactory::Registration kHeader("zq-dashboard-campaign-header", &createHeader);

}  // namespace

}  // namespace tavrix

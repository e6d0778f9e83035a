/*
 * Draws the used storage as a bar with a text below and keeps the figure fresh by polling. After
 * the first frame the state looks up its client and user model and starts a zero-delay timer;
 * update() makes the call, stores the answer through setState and sets the timer for the next
 * round, so a new call starts only after the last one was answered. build() reads the stored
 * fields alone. Bar and text sit in scaffold consumers because their width and wording depend on
 * the drawer.
 */
#include "ui/components/indicators/zq_customer_storage_used_indicator.h"

#include <algorithm>
#include <optional>

#include "core/extensions/number_extension.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_post_frame_callback_mixin.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;

// Calculated in double, so the hundredth keeps its fraction. With a limit of 100000000000, a use
// of 200000000 gives 1000000000 (one percent of the bar), while 5000000000 comes back as it is.
// The result is not capped at the limit.
double ZQCustomerStorageUsedIndicator::barValue(std::int64_t used, std::int64_t limit) {
  return std::max(static_cast<double>(used), static_cast<double>(limit) / 100.0);
}

std::string ZQCustomerStorageUsedIndicator::text(std::int64_t used, std::int64_t limit, bool iconsOnly, bool failed) {
  if (failed) return "??";
  if (used < 0) return "";
  if (iconsOnly) return IntExtension::formatBytes(used);
  return IntExtension::formatBytes(used) + " / " + IntExtension::formatBytes(limit);
}

namespace {

class ZQCustomerStorageUsedIndicatorState final : public ZQPostFrameCallbackMixin<ZQCustomerStorageUsedIndicator> {
 public:
  void initState() override {
    // The first build runs before ON_Initialize, so build() has to cope with the initial fields:
    // no figure and no failure.
    postFrameCallback([this] { ON_Initialize(); });
  }
  // Ends the round that waits on the timer. A call already under way does not belong to the timer,
  // which is why its callback goes through guard().
  void dispose() override { timer_.cancel(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& colors = ZQMaterialTheme::of(context).colors;
    const TavrixText& texts = TavrixText::of(context);
    const std::int64_t limit = view().params.limit;
    const bool known = used_ >= 0;
    const std::int64_t used = used_;
    const bool failed = failed_;
    const ev::ColorRef textColor = colors.storageText;
    const ev::ColorRef usedColor = colors.storageUsed;
    const std::optional<ev::ColorRef> freeColor = known ? std::optional<ev::ColorRef>(colors.storageFree) : std::nullopt;
    // shown_ is empty before the first answer and after a failure. used_ is -1 then, and max turns
    // it into 0, so the bar gets neither a negative value nor the one percent minimum.
    const double value = shown_.value_or(static_cast<double>(std::max<std::int64_t>(used_, 0)));
    // As wide as the drawer's foot leaves it, inside the padding.
    auto bar = ZQConsumer<ZQScaffoldModel>({.builder = [usedColor, freeColor, value, limit](ev::BuildContext&,
                                                                                       ZQScaffoldModel& scaffold) {
      // The 20 is the padding of 10 on the left and right set below; the two must change together.
      return ZQLinearProgressIndicator::make({.valueColor = usedColor,
                                              .backgroundColor = freeColor,
                                              .value = value,
                                              .maximum = static_cast<double>(limit),
                                              .width = scaffold.drawerWidth() - 20});
    }});
    auto label = ZQConsumer<ZQScaffoldModel>({.builder = [used, limit, failed, textColor](ev::BuildContext&, ZQScaffoldModel& scaffold) {
      // Both flags are needed: a drawer set to icons only but not fixed still gets the long text
      // at size 10.
      const bool iconsOnly = scaffold.fixedDrawer() && scaffold.fixedDrawerOnlyIcons();
      return ev::Text(ZQCustomerStorageUsedIndicator::text(used, limit, iconsOnly, failed),
                      {.color = textColor, .size = iconsOnly ? 8.0 : 10.0});
    }});
    return ev::Padding(
        {.padding = ev::EdgeInsets::all(10),
         .child = ev::Column({.children = {material::ZQTooltip::make(
                                               {.message = [text = std::string(texts.diskStorageUsedLabel())] { return text; },
                                                .child = bar}),
                                           label},
                              .spacing = 5,
                              .crossAlign = ev::CrossAlign::Center})});
  }

 private:
  void ON_Initialize() {
    client_ = ZQProvider<Client>::maybeOf(context());
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(context());
    timer_ = ea::Timer::run(ea::Millis(0), guard().bind([this] { update(); }));
  }

  void update() {
    // Returns before a timer is set, so without a client or a user model there is no polling at
    // all and the first look stays.
    if (!client_ || !user_) return;
    // Read anew in each round, so a change of the effective customer shows with the next answer.
    // Without a customer id the call is made for 0.
    const std::int64_t customerId = user_->customerId().value_or(0);
    auto client = client_;
    ZQClientCallMixin::doClientCall<std::int64_t>(
        [client, customerId] { return client->tavrixStorage.getStorageUsed(customerId); },
        {.description = "Get storage used for customer " + std::to_string(customerId)})
        .then(guard().bind([this](const std::optional<std::int64_t>& answer) {
          if (answer) {
            setState([this, used = *answer] {
              failed_ = false;
              used_ = used;
              shown_ = ZQCustomerStorageUsedIndicator::barValue(used, view().params.limit);
            });
          } else {
            // Not known: no figure that passes for a use of nothing.
            setState([this] {
              failed_ = true;
              used_ = -1;
              shown_.reset();
            });
          }
          // Reached after success and failure alike, so a failed call is repeated after the same
          // interval. The wait counts from the answer: with 1800 seconds and a call that takes 10,
          // the calls start 1810 seconds apart.
          timer_ = ea::Timer::run(view().params.interval, guard().bind([this] { update(); }));
        }));
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  // used_, failed_ and shown_ change together. No answer yet: -1, false, empty. Success: the
  // amount, false, the bar value. Failure: -1, true, empty.
  std::int64_t used_ = -1;
  bool failed_ = false;
  std::optional<double> shown_;
  ea::ScopedTimer timer_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCustomerStorageUsedIndicator::createState() const {
  return std::make_unique<ZQCustomerStorageUsedIndicatorState>();
}

}  // namespace tavrix

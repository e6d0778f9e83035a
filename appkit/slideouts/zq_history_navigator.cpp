/*
 * Builds the navigator's row of buttons and texts and the legend's coloured counters. The
 * navigator's state creates its model from the client, the event bus and the files store found in
 * the context, rebuilds on the model's notifications and turns button presses into the model's
 * moves. The legend keeps no state and works out its counters from the given report on each build.
 * The two are not linked here: the report reaches the legend through the host, which gets it from
 * onHistoryInfo.
 */
#include "appkit/slideouts/zq_history_navigator.h"

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_history_report.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "metadata/zq_metadata_renderer.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/small/zq_turned_buttons.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;

namespace {

const engine::log::Logger& navigatorViewLogger() { return engine::log::Logger::get("ZQHistoryNavigator"); }

class ZQHistoryNavigatorState final : public ev::State<ZQHistoryNavigator> {
 public:
  void initState() override {
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    auto files = context().maybeRead<FilesStore>();
    // Without one of these services or without a record no model is made. build then shows
    // nothing, and dispose has to allow for the missing model.
    if (!client_ || !bus_ || !files || !view().params.record) return;
    model_ = std::make_shared<ZQHistoryNavigatorModel>(*client_, *bus_, files, view().params.record,
                                                       view().params.onHistoryInfo);
    // Listening comes before start, so that the notification that makes the navigator visible
    // cannot be missed.
    listener_.listen(model_, [this] { setState(); });
    model_->start();
  }
  void dispose() override {
    // The listener goes before the model, so that no late notification calls setState on a state
    // that is being disposed.
    listener_.reset();
    if (model_) model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!model_ || !model_->visible()) return ev::Empty();
    const TavrixText& t = TavrixText::of(context);
    // Position 0 is the current version and the highest position the oldest. With three ids,
    // position 2 disables the two buttons on the left and position 0 the two on the right.
    const bool first = model_->isAtFirstPage(), last = model_->isAtLastPage();
    auto button = [](material::ZQIcons icon, bool disabled, std::function<void()> pressed) {
      return material::ZQIconButton::make({.onPressed = std::move(pressed), .icon = icon, .disabled = disabled});
    };
    const std::int64_t id = model_->entity()->id.value_or(0);
    return ev::Row(
        {.children = {button(material::ZQIcons::fastRewind, first, [this] { model_->oldest(); }),
                      ZQFlippedHorizontal::make({.icon = material::ZQIcons::play,
                                                 .onPressed = [this] { model_->older(); },
                                                 .disabled = first}),
                      ev::Text(std::string(t.version())),
                      ev::Text(model_->versionText()),
                      ev::Text(model_->timeText(t)),
                      button(material::ZQIcons::play, last, [this] { model_->newer(); }),
                      button(material::ZQIcons::fastForward, last, [this] { model_->newest(); }),
                      ZQFileContentIcon::make({.key = ev::key("content-" + std::to_string(id)),
                                               .recordId = id,
                                               .onPressed = [this](std::int64_t) { openContent(); }})},
         .spacing = 4,
         .crossAlign = ev::CrossAlign::Center});
  }

 private:
  // The content of the version shown, in the content viewer application,
  // when its physical file exists.
  ea::Future<void> openContent() {
    // Taken before the wait, so that the viewer opens the version that was shown at the press,
    // even if the user steps on while the check runs.
    const std::string payload = model_->contentPayload();
    navigatorViewLogger().finest("file content: " + payload);
    auto checking = model_->checkContent(TavrixText::of(context()));
    const bool exists = co_await guard().bind(checking);
    // Nothing to report here: the model has already fired the error event.
    if (!exists) co_return;
    navigatorViewLogger().finest("#################\n" + payload + "\n#################");
    // Each press makes a new component id, so two presses launch two applications with different
    // ids.
    auto info = ZQApplicationInfo::make({.componentId = ZQUuidFactory::instance().newUuid(),
                                         .componentTag = view().params.contentViewerTag,
                                         .payload = payload});
    ZQApplicationLauncherService::launch(info->componentId, info, bus_);
  }

  // Declared before model_, because members are destroyed in reverse order and the model holds
  // only plain references to the client and the bus.
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQHistoryNavigatorModel> model_;
  ev::ListenerBinding<ev::Listenable> listener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQHistoryNavigator::createState() const {
  return std::make_unique<ZQHistoryNavigatorState>();
}

ViewPtr ZQHistoryLegend::build(ev::BuildContext& context) const {
  if (!params.report) return ev::Empty();
  const TavrixText& t = TavrixText::of(context);
  auto definitions = context.maybeRead<MetadataDefinitionsStore>();
  std::vector<ViewPtr> counters;
  for (auto group : ZQHistoryReport::kGroups) {
    const auto operations = ZQHistoryReport::operations(*params.report, group);
    // A group without operations gets no square, so the row can hold fewer than four.
    if (operations.empty()) continue;
    const std::uint32_t argb = ZQHistoryReport::colour(group);
    // Without the definitions store the tooltip is empty, but the square and its count still
    // appear.
    std::string tooltip = definitions ? ZQHistoryReport::tooltip(*params.report, group, *definitions, t,
                                                                 [](const TavrixMetadataDefinition& d) {
                                                                   return ZQMetadataRenderer::labelOf(d);
                                                                 })
                                      : std::string();
    counters.push_back(material::ZQTooltip::make(
        {.message = [tooltip] { return tooltip; },
         .child = ev::SizedBox({.width = 24,
                                .height = 24,
                                .child = ev::DecoratedBox(
                                    {.color = Color::rgb(argb & 0xFFFFFF),
                                     .child = ev::Center(ev::Text(std::to_string(operations.size()),
                                                                  {.color = Color::rgb(0xFFFFFF, 0.7),
                                                                   .size = 12,
                                                                   .weight = 700}))})})}));
  }
  // A report of two equal versions has no operations and ends here, so no empty row is laid out.
  if (counters.empty()) return ev::Empty();
  return ev::Row({.children = std::move(counters), .spacing = 10, .crossAlign = ev::CrossAlign::Center});
}

}  // namespace tavrix

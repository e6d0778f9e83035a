#include "editions/scaffold/zq_edition_desktop_components.h"

#include <exception>
#include <utility>

#include "core/events/app_events.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/config/session_settings.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/platform/zq_url_launcher.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "editions/scaffold/zq_edition_picture.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/tabs/zq_tabbed_application_container.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

constexpr std::string_view kMakersEdition = "talvo_merisk";

template <class V, class... Args>
IWidgetFactory::Builder makerOf(Args... args) {
  return [args...](const ev::KeyPtr& key, const ValueMapPtr&) -> ViewPtr { return std::make_shared<const V>(args..., key); };
}

const bool kDesktopComponentsRegistered = [] {
  const ZQWidgetFactory::Registration defaultTabs("zq-default-tabbed-application-container",
                                                  makerOf<ZQEditionTabbedApplicationContainer>());
  for (const auto& edition : ZQEditions::customerEditions()) {
    const ZQEdition* e = &edition;
    const ZQWidgetFactory::Registration tabs(edition.tag("tabbed-application-container"),
                                             makerOf<ZQEditionTabbedApplicationContainer>());
    if (!edition.desktopBackground.empty()) {
      const ZQWidgetFactory::Registration background(
          edition.tag("desktop-background"), [e](const ev::KeyPtr& key, const ValueMapPtr&) -> ViewPtr {
            return std::make_shared<const ZQEditionDesktopBackground>(*e, key);
          });
    }
  }
  const ZQWidgetFactory::Registration homepage("zq-talvo-merisk-homepage",
                                               makerOf<ZQEditionLinkButton>(ZQEditionLink::homepage));
  const ZQWidgetFactory::Registration linkedin("zq-talvo-merisk-linkedin",
                                               makerOf<ZQEditionLinkButton>(ZQEditionLink::linkedin));
  return true;
}();

// The picture, centred, in a box with the kit's shadow.
ViewPtr shadowedPicture(const ZQEdition& edition) {
  return ev::Center(ZQBorderDecoration::shadow().decorate(
      ZQEditionPicture::make({.asset = edition.desktopBackground,
                              .text = edition.name == "fenwo" ? "Fenwo" : "Talvo Merisk",
                              .width = 640,
                              .height = 360,
                              .textSize = 28})));
}

}  // namespace

ViewPtr ZQEditionDesktopBackground::build(ev::BuildContext& context) const {
  if (edition.name != "talvo_merisk" || !ZQProvider<ZQUserInfoModel>::exists(context)) return shadowedPicture(edition);
  const ZQEdition* e = &edition;
  return ZQConsumer<ZQUserInfoModel>({.builder = [e](ev::BuildContext&, ZQUserInfoModel& user) -> ViewPtr {
    return user.isRootUser() ? ev::Empty() : shadowedPicture(*e);
  }});
}

// Read through the context, so that a change of language gives the close
// button the tooltip of the new language.
ViewPtr ZQEditionTabbedApplicationContainer::build(ev::BuildContext& context) const {
  return ZQTabbedApplicationContainer::make(
      {.tooltip = [text = std::string(TavrixText::of(context).closeActiveApplication())] { return text; }});
}

engine::async::Future<void> ZQEditionLinkButton::ON_Click(std::string address, std::shared_ptr<EventBus> bus,
                                                          const TavrixText& texts) {
  const TavrixText& said = TavrixText::lasting(texts);
  bool opened = false;
  try {
    auto asking = ZQUrlLauncher::canLaunch(address);
    if (co_await asking) {
      auto launching = ZQUrlLauncher::launch(address);
      opened = co_await launching;
    }
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened && bus) bus->fire(SimpleErrorEvent(said.couldNotLaunch(address)));
}

namespace {

// Whether the active application's footer buttons stand in the corner.
bool cornerTaken(const ZQApplicationsStore& store) {
  if (store.activeHasSlideout()) return true;
  const auto& id = store.activeId();
  const auto active = id ? store.fetch(*id) : nullptr;
  if (!active || !active->info) return false;
  const std::string& tag = active->info->componentTag;
  // The shop cart's footer ends in its order button.
  if (tag == tags::kShopCartApp) return true;
  return tag.starts_with("zq-file-record-editor-") && tag.ends_with("-app");
}

// The link's picture button in the desktop's lower right corner.
ViewPtr linkCorner(ev::BuildContext& context, ZQEditionLink link) {
  const bool homepage = link == ZQEditionLink::homepage;
  auto bus = ZQProvider<EventBus>::maybeOf(context);
  const auto* texts = &TavrixText::of(context);
  auto picture = ZQEditionPicture::make({.asset = homepage ? "assets/icons/talvomerisk.png" : "assets/icons/linkedin.png",
                                         .text = homepage ? "TM" : "in",
                                         .width = 32,
                                         .height = 32,
                                         .textSize = 14});
  // In the desktop's lower right corner, the web site left of the company page.
  return ev::Align({.x = 1,
                    .y = 1,
                    .child = ev::Padding({.padding = ev::EdgeInsets{.right = homepage ? 52.0 : 12.0, .bottom = 8},
                      .child = material::ZQInkResponse::make({
                          .onPressed =
                              [homepage, bus, texts] {
                                SessionSettings::load(AssetBundle::application())
                                    .then([homepage, bus, texts](const SessionSettings& settings) {
                                      return ZQEditionLinkButton::ON_Click(
                                          homepage ? settings.homepageAddress : settings.linkedinAddress, bus, *texts);
                                    })
                                    .catchError([](std::exception_ptr) {});
                              },
                          .child = picture,
                      })})});
}

}  // namespace

ViewPtr ZQEditionLinkButton::build(ev::BuildContext& context) const {
  // The links are the maker's own edition's: the desktop document of the
  // maker's customer lists them, and a root user of that customer sees that
  // document in every edition, where they stay away.
  auto edition = ZQProvider<const ZQEdition>::maybeOf(context);
  if (!edition || edition->name != kMakersEdition) return ev::Empty();
  // The corner belongs to an open slide-out, to a single file's editor in a
  // tab of its own (the imposition template's, the shop DNA's) and to the
  // shop cart, whose footer buttons stand there: the links give way to them.
  if (!ZQProvider<ZQApplicationsStore>::exists(context)) return linkCorner(context, link);
  return ZQConsumer<ZQApplicationsStore>({.builder = [link = link](ev::BuildContext& c, ZQApplicationsStore& store) -> ViewPtr {
    return cornerTaken(store) ? ev::Empty() : linkCorner(c, link);
  }});
}

}  // namespace tavrix

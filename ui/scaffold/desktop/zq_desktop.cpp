/*
 * Loads a desktop configuration and lays out the components its tags name as rows of one column.
 * initState() collects the services and starts the first load, and an impersonation event starts
 * another. A finished load or a change of the configuration model only asks for a rebuild. build()
 * then checks the stamp, has generate() make the four lists again if it must, and assembles the
 * rows from the lists it holds.
 */
#include "ui/scaffold/desktop/zq_desktop.h"

#include <algorithm>
#include <exception>

#include <cairo.h>

#include "core/events/app_events.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/services/font_loading.h"
#include "core/types/alert_event.h"
#include "engine/async/error_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& desktopLogger() { return engine::log::Logger::get("ZQDesktop"); }

// A vertical divider 20 wide: a 1-pixel grey line in its middle, 3 pixels
// in from the top and the bottom of the footer bar. One drawn widget: the
// footer holds one between each two of its items.
ev::ViewPtr divider(double height) {
  // The line covers x from 9 to 10. A height of 30 gives a line of 24, from 3 to 27, and at
  // heights below 7 the line stays 1 long.
  return ev::Paint({.painter =
                        [height](cairo_t* cr, double, double) {
                          const auto grey = ev::Color::rgb(0x9E9E9E);
                          cairo_set_source_rgba(cr, grey.r, grey.g, grey.b, grey.a);
                          cairo_rectangle(cr, 9, 3, 1, std::max(1.0, height - 6));
                          cairo_fill(cr);
                        },
                    .width = 20,
                    .height = height});
}

}  // namespace

ZQDesktopFooterDecoration ZQDesktop::primaryTopBorder(ev::BuildContext& context) {
  return {.topBorderColor = ZQMaterialTheme::of(context).colors.primary, .topBorderWidth = 2};
}

std::unique_ptr<ev::StateBase> ZQDesktop::createState() const { return std::make_unique<detail::ZQDesktopState>(); }

// With "A" on the command line and "B" in effect, an ordinary user starts with A and a root user
// with B. The result is empty when the effective customer is the one chosen and there is none.
std::optional<std::string> ZQDesktop::startCustomer(const std::string& commandLineCustomer,
                                                    const std::optional<std::string>& effectiveCustomer, bool rootUser) {
  if (rootUser || commandLineCustomer.empty()) return effectiveCustomer;
  return commandLineCustomer;
}

namespace detail {

// Each service may be missing from the context, and the code that uses one tests for null. The
// defaults and the handler must be in place before load() is called at the end.
void ZQDesktopState::initState() {
  auto& context = this->context();
  auto application = context.maybeRead<IApplication>();
  auto client = context.maybeRead<Client>();
  bus_ = context.maybeRead<EventBus>();
  auto configurationModel = context.maybeRead<ZQConfigurationModel>();
  user_ = context.maybeRead<ZQUserInfoModel>();
  auto customerConfiguration = context.maybeRead<ZQCustomerConfiguration>();
  auto fonts = context.maybeRead<ZQFontAvailabilityModel>();
  configuration_ = context.maybeRead<ZQDesktopConfigurationModel>();
  auto definitions = context.maybeRead<MetadataDefinitionsStore>();
  registry_ = context.maybeRead<IWidgetFactory>();
  // Kept as a member because later loads pass the same defaults again.
  defaults_ = std::make_shared<DesktopDefaults>(DesktopDefaults{
      .client = client,
      .eventBus = bus_,
      .application = application,
      .user = user_,
      .metaDnaRegio = customerConfiguration ? customerConfiguration->metaDnaRegio() : std::string(),
      .fonts = fonts,
      .metadataDefinitions = definitions,
  });
  // The bus is given a plain pointer to this state, so dispose() has to unregister the same
  // handler.
  if (bus_) bus_->registerHandler(this, &ZQDesktopState::EB_UserIsImpersonating);
  // The empty setState() changes nothing itself. Whether the components are made again is decided
  // by the stamp in build().
  if (configuration_) listening_.listen(configuration_, guard_.bind([this] { setState([] {}); }));
  const auto effective = user_ ? user_->customerName() : std::nullopt;
  load(ZQDesktop::startCustomer(configurationModel ? configurationModel->customer() : std::string(), effective,
                                user_ && user_->isRootUser()),
       false, true);
}

void ZQDesktopState::dispose() {
  if (bus_) bus_->unregisterHandler(this, &ZQDesktopState::EB_UserIsImpersonating);
  listening_.reset();
  guard_.dispose();
}

// The model carried by the event wins over the one read at the start. A model without a customer
// name leads to a load without one. The load is forced, and as it is not the first, its failure is
// not reported.
void ZQDesktopState::EB_UserIsImpersonating(const UserIsImpersonatingEvent& event) {
  const auto& model = event.userInfoModel ? event.userInfoModel : user_;
  load(model ? model->customerName() : std::nullopt, true, false);
}

// Starts a load and returns before it has finished. Without a configuration model nothing is
// loaded, and build() shows an empty body.
void ZQDesktopState::load(std::optional<std::string> customer, bool force, bool first) {
  if (!configuration_) return;
  auto loading = configuration_->loadConfiguration({.customerName = std::move(customer), .force = force, .defaults = defaults_});
  loading
      .then(guard_.bind([this](bool installed) {
        // The stamp is reset together with the rebuild request, so that build() does not measure
        // the newly installed document against the stamp taken before it. An answer of false
        // leaves stamp and rows alone.
        if (installed) setState([this] { stamp_.reset(); });
      }))
      .catchError(guard_.bind([this, first](std::exception_ptr error) {
        // Only the load begun by initState() logs its failure and fires an alert. After a later
        // failure the rows already made remain.
        if (!first) return;
        const std::string text = engine::async::errorText(error);
        desktopLogger().severe("Failed to load desktop configuration: " + text);
        if (bus_) bus_->fire(AlertEvent("Failed to load configuration", text, ErrorSeverity::error));
      }));
}

ZQDesktopSignIn ZQDesktopState::signInState() const {
  if (!user_) return {};
  return {.signedIn = user_->isSignedIn(),
          .hasCustomer = user_->customerId().has_value(),
          .hasUser = user_->hasUser(),
          .active = user_->isActive()};
}

// Makes one component per tag, in the order of the tags. A tag without a factory, or whose factory
// returns null, is passed over, so the result can be shorter than the tag list.
std::vector<ev::ViewPtr> ZQDesktopState::generate(const std::string& section, const std::string& list) const {
  std::vector<ev::ViewPtr> out;
  if (!configuration_ || !registry_) return out;
  for (const auto& tag : configuration_->tags(section, list)) {
    auto create = registry_->factory(tag);
    if (!create) continue;
    if (auto component = (*create)(nullptr, nullptr)) out.push_back(std::move(component));
  }
  return out;
}

ev::ViewPtr ZQDesktopState::build(ev::BuildContext& context) {
  const auto state = signInState();
  // Version 0 stands in when there is no configuration model. The section key, the log line and
  // the four lists change together in this block, so they belong to the same sign-in state.
  if (stamp_.update(configuration_ ? configuration_->version() : 0, state)) {
    section_ = ZQDesktopSection::key(state);
    desktopLogger().info(ZQDesktopSection::logLine(state, user_ && user_->hasConnection()));
    header_ = generate(section_, "header");
    desktop_ = generate(section_, "desktop");
    footer_ = generate(section_, "footer");
    offstage_ = generate(section_, "offstage");
  }

  // Rows go in from top to bottom. The body is added even when it has no components, because it
  // takes up the remaining height and so holds the footer at the bottom.
  std::vector<ev::ViewPtr> rows;
  if (!header_.empty()) rows.push_back(ev::Row({.children = header_, .crossAlign = ev::CrossAlign::Start}));
  // Every component fills the body, the tab strip with its applications
  // too; a picture centres itself.
  rows.push_back(ev::Expanded({.child = ev::Stack({.children = desktop_})}));
  if (!footer_.empty()) {
    const auto& style = ZQMaterialTheme::of(context);
    // The caller's decoration function is optional, and an unset one gives the standard top
    // border.
    const auto look = view().params.footerDecoration ? view().params.footerDecoration(context)
                                                     : ZQDesktop::primaryTopBorder(context);
    // The count is of components really made, not of configured tags, so a skipped tag gets no
    // divider.
    const bool divided = ZQDesktopSection::footerDividers(footer_.size(), state.signedIn) > 0;
    std::vector<ev::ViewPtr> items;
    for (std::size_t i = 0; i < footer_.size(); ++i) {
      // A divider goes before each item but the first: three items give two dividers and a row of
      // five children.
      if (i > 0 && divided) items.push_back(divider(style.footerHeight - 2));
      items.push_back(footer_[i]);
    }
    rows.push_back(ev::SizedBox(
        {.height = style.footerHeight,
         .child = ev::DecoratedBox(
             {.color = look.color,
              .borderColor = look.topBorderColor,
              .borderWidth = look.topBorderWidth,
              .sides = {.top = true, .right = false, .bottom = false, .left = false},
              .padding = ev::EdgeInsets::symmetric(6, 0),
              .child = ev::DefaultTextStyle({.style = {.color = style.colors.footerText},
                                             .child = ev::Row({.children = std::move(items),
                                                               .mainAlign = ev::MainAlign::Center,
                                                               .crossAlign = ev::CrossAlign::Center})})})}));
  }
  // This row comes last and is never revealed. Its components are still part of the tree, which is
  // what lets them work without being seen.
  if (!offstage_.empty()) {
    rows.push_back(ev::Revealer({.revealed = false, .child = ev::Row({.children = offstage_})}));
  }
  // Stretching across gives the rows the full width of the frame.
  return ev::Column({.children = std::move(rows), .crossAlign = ev::CrossAlign::Stretch});
}

}  // namespace detail

}  // namespace tavrix

/*
 * Registers the plain scaffold under its tag and builds it as a titled bar above the desktop. The
 * state wraps this frame in a provider that creates the model, and the model's constructor
 * collects the session's values and passes them on as defaults for the desktop configuration.
 * Loading is started there and nothing here waits for it, so the frame can appear before the
 * configuration does. The session's providers must already stand above the scaffold.
 */
#include "editions/default/zq_default_scaffold.h"

#include "core/models/config/zq_customer_configuration.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/services/font_loading.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_heading.h"
#include "ui/scaffold/desktop/zq_desktop.h"
#include "ui/scaffold/frame/zq_app_bar.h"
#include "ui/scaffold/frame/zq_scaffold.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const ZQWidgetFactory::Registration kDefaultScaffold("zq-default-scaffold", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQDefaultScaffold>(key);
});

// The result of of() is dropped, and the pointer handed back comes from maybeOf(). It shares
// ownership, so the defaults can hold the value beyond the constructor.
template <class T>
std::shared_ptr<T> sessionValue(ev::BuildContext& context) {
  ZQProvider<T>::of(context);
  return ZQProvider<T>::maybeOf(context);
}

class ZQDefaultScaffoldState final : public ev::State<ZQDefaultScaffold> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    auto frame = ev::Builder({.builder = [](ev::BuildContext&) -> ev::ViewPtr {
      return ZQScaffold::make(
          {.appBar = ZQAppBar::make({.title = material::ZQHeading::make({.text = [] { return std::string("Talvo Media Manager"); }})}),
           .body = ZQDesktop::make({.footerDecoration = &ZQDesktop::primaryTopBorder})});
    }});
    // The model is made in the create callback because it needs a context, and disposeValue leaves
    // its disposal to the provider.
    return ZQProvider<ZQDefaultScaffoldModel>::make(
        {.create = [](ev::BuildContext& context) { return std::make_shared<ZQDefaultScaffoldModel>(context); },
         .child = std::move(frame),
         .disposeValue = true});
  }
};

}  // namespace

// The controller receives the model while it is still under construction, which works because it
// only stores the reference.
ZQDefaultScaffoldModel::ZQDefaultScaffoldModel(ev::BuildContext& context)
    : userInfoModel_(sessionValue<ZQUserInfoModel>(context)), controller_(*this) {
  // The customer configuration is dereferenced right here to read the region field's name, so it
  // must be present; the other values are passed on as pointers.
  auto defaults = std::make_shared<DesktopDefaults>(DesktopDefaults{
      .client = sessionValue<Client>(context),
      .eventBus = sessionValue<EventBus>(context),
      .application = sessionValue<IApplication>(context),
      .user = userInfoModel_,
      .metaDnaRegio = sessionValue<ZQCustomerConfiguration>(context)->metaDnaRegio(),
      .fonts = sessionValue<ZQFontAvailabilityModel>(context),
      .metadataDefinitions = sessionValue<MetadataDefinitionsStore>(context),
  });
  // A failed load is turned into the result false, so the error ends here and the scaffold stays
  // up.
  sessionValue<ZQDesktopConfigurationModel>(context)
      ->loadConfiguration({.defaults = std::move(defaults)})
      .catchError([](std::exception_ptr) { return false; });
}

std::unique_ptr<ev::StateBase> ZQDefaultScaffold::createState() const {
  return std::make_unique<ZQDefaultScaffoldState>();
}

}  // namespace tavrix

/*
 * Computes the render gates from the edition's gates and the session's user, folders and
 * configuration, and turns a choice in the drawer into a launch over the event bus. What it needs
 * is read from the model's parts at the moment of the call, so a result holds for that moment only
 * and is not to be kept.
 */
#include "editions/scaffold/zq_customer_scaffold_controller.h"

#include <memory>

#include "core/extensions/string_extension.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/types/i_uuid_factory.h"
#include "core/types/zq_uuid_factory.h"
#include "editions/scaffold/zq_customer_scaffold_model.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/frame/zq_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

ZQRenderGates ZQCustomerScaffoldController::gates(std::size_t links) const {
  const auto& parts = model_.parts();
  return ZQRenderGates(model_.edition().gates, ZQGateFacts::of(*parts.userInfoModel, parts.foldersStore.get(),
                                                                *parts.customerConfiguration, links));
}

ZQRenderGates ZQCustomerScaffoldController::gates(engine::view::BuildContext& context) const {
  const auto& user = *model_.parts().userInfoModel;
  std::size_t links = 0;
  if (user.isDnaUser()) {
    // Without a files store in the context the count stays 0, as it does for a user who is no DNA
    // user.
    if (auto files = ZQProvider<FilesStore>::maybeOf(context)) links = user.getUserDnaLinksRecordIds(*files).size();
  }
  return gates(links);
}

void ZQCustomerScaffoldController::doStartApplication(engine::view::BuildContext& context,
                                                      const ZQApplicationInfoPtr& info) const {
  const auto& parts = model_.parts();
  // The drawer closes before the description is checked, so an entry that starts nothing closes it
  // too.
  if (parts.scaffoldModel && parts.scaffoldModel->isDrawerOpen()) {
    if (auto* scaffold = context.findAncestorStateOfType<ZQScaffoldState>()) scaffold->closeDrawer();
  }
  if (!info || StringExtension::isBlank(info->componentTag)) return;
  auto uuids = ZQProvider<IUuidFactory>::maybeOf(context);
  const std::string id = uuids ? uuids->newUuid() : ZQUuidFactory::instance().newUuid();
  ZQApplicationLauncherService::launch(id, info->copyWith(id), parts.eventbus);
}

void ZQCustomerScaffoldController::doSaveCookieSettings() const {
  if (!model_.cookieSettingsLoaded() || !model_.parts().application) return;
  model_.cookieSettings()->set("compactMenu", Value(model_.parts().scaffoldModel->fixedDrawerOnlyIcons()));
  // Not awaited: a failure to store is dropped, and the value just set stays in the loaded
  // settings.
  model_.doSaveCookieSettings(*model_.parts().application).catchError([](std::exception_ptr) {});
}

}  // namespace tavrix

#pragma once

// The record administration frame's view: the application scaffold with the
// search box in its bar, the toolbar above the record list (page size,
// selection, field selection, condition filters, view type, options, pager),
// the edit button, the drawer of record actions and the slide-out area.
// The state (zq_record_admin_state.h) decides; this view shows it and
// forwards what the user does. An application registers its tag with its
// configuration:
//
//   const ZQWidgetFactory::Registration reg("zq-user-groups-app", [](const KeyPtr& key, const ValueMapPtr& p) {
//     return ZQRecordAdminFrame::make(userGroupsAppConfig(), key, p);
//   });
//
// ZQAdminQuestionDialogs answers the frame's questions with the yes/no
// dialog; an application with dialogs of its own derives from it.

#include <functional>
#include <memory>

#include "appkit/record_admin/zq_record_admin_services.h"
#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

struct ZQRecordAdminConfig;

class ZQRecordAdminFrame final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQRecordAdminFrame(const ZQRecordAdminConfig& config, engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), config(config), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr make(const ZQRecordAdminConfig& config, const engine::view::KeyPtr& key,
                                    const ValueMapPtr& parameters) {
    return std::make_shared<const ZQRecordAdminFrame>(config, key, parameters);
  }

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // The configuration's caption in the current language.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ZQRecordAdminConfig& config;
  // The description of this running application in its map form.
  const ValueMapPtr parameters;
};

class ZQAdminQuestionDialogs : public IAdminDialogs {
 public:
  explicit ZQAdminQuestionDialogs(std::function<engine::view::BuildContext*()> context) : context_(std::move(context)) {}
  engine::async::Future<std::string> question(const ZQCommandQuestion& question) override;
  engine::async::Future<std::optional<std::string>> userTemplate(std::vector<std::string> templateNames) override;
  engine::async::Future<std::string> deletingUsers(const AdminIds& ids) override;

 protected:
  std::function<engine::view::BuildContext*()> context_;
};

}  // namespace tavrix

#include "applications/admin/own_settings/zq_user_settings_dialog.h"

#include "applications/admin/own_settings/zq_own_settings_model.h"
#include "applications/admin/slideouts/zq_admin_record_slideouts.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/json/json_object_v2.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

class UserSettingsDialogState final : public ev::State<ZQUserSettingsDialog> {
 public:
  void initState() override {
    auto& c = context();
    scope_ = ZQSlideoutScope::read(c);
    ZQOwnSettingsServices services{.client = scope_.client.get(),
                                   .bus = scope_.bus.get(),
                                   .user = scope_.user,
                                   .locale = [] { return DefaultLocale::current(); },
                                   .texts = [this]() -> const TavrixText& { return TavrixText::of(context()); }};
    model_ = std::make_shared<ZQOwnSettingsModel>(
        std::move(services), guard().bind([this](bool saved) {
          ev::closeDialog<std::string>(context(), saved ? "true" : "false");
        }));
    listener_.listen(model_, [this] {
      showReport();
      setState();
    });
    model_->start();
  }
  void dispose() override {
    listener_.reset();
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const bool busy = model_->busy();
    auto fields = context.maybeRead<ZQFormFieldModel>();
    const double width = fields ? fields->slideoutWidth() : ZQFormFieldModel().slideoutWidth();
    std::vector<ViewPtr> body;
    if (model_->hasRecord()) {
      auto settings = form_.get({model_->record(), model_->report()}, [this] { return formSettings(); });
      body.push_back(ev::Expanded(
          {.child = ev::ScrollView({.child = ZQMetadataContainer::make({.key = containerKey_, .settings = settings})})}));
    }
    return material::ZQDialog::make(
        {.width = width,
         .height = model_->height(),
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQCancelButton::make({.onPressed = [this] { model_->cancel(); },
                                                 .disabled = busy,
                                                 .showLabel = true}),
                           ZQSaveButton::make({.onPressed = [this] { model_->save(formData()); },
                                               .disabled = !model_->saveEnabled(),
                                               .showLabel = true})},
              .leading = {ZQValidateButton::make({.onPressed = [this] { model_->validate(formData()); },
                                                  .disabled = busy,
                                                  .showLabel = true})}}),
         .body = material::ZQDialogBody::make({.children = std::move(body)}),
         .header = material::ZQDialogHeader::make({.title = [text = texts.userSettings(2)] { return text; }}),
         .busy = busy});
  }

 private:
  std::shared_ptr<IDatabaseObject> formData() {
    auto* c = container();
    return c ? c->fetchData() : nullptr;
  }

  std::set<std::string> excludedFields() const {
    auto excluded = scope_.excludedEditorFields();
    excluded.insert("active");
    excluded.insert(scope_.customerConfiguration ? scope_.customerConfiguration->metaDnaRegio() : "regio");
    return excluded;
  }

  // One password editor for the dialog's life.
  ZQMetadataFieldEntry passwordRow() {
    if (!password_) {
      password_ = zqAdminPasswordRow(passwordKey_, model_->record(),
                                     guard().bind([this](const std::string& typed) { model_->passwordChanged(typed); }));
    }
    return *password_;
  }

  std::shared_ptr<const ZQMetadataSettings> formSettings() {
    return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = model_->record(),
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .excludedFields = excludedFields(),
        .showSystemFields = false,
        .validationResult = model_->report(),
        .suffixFields = {passwordRow()}});
  }

  void showReport() {
    if (model_->report() == shownReport_) return;
    shownReport_ = model_->report();
    if (auto* c = container(); c && shownReport_) c->doUpdateValidationReport(*shownReport_);
  }

  ZQMetadataContainerState* container() const { return containerKey_->currentState<ZQMetadataContainerState>(); }

  ZQSlideoutScope scope_;
  std::shared_ptr<ZQOwnSettingsModel> model_;
  std::optional<ZQMetadataFieldEntry> password_;
  std::shared_ptr<ev::GlobalKey> passwordKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<const TavrixValidationResult> shownReport_;
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  ZQFormSettings<std::shared_ptr<IDatabaseObject>, std::shared_ptr<const TavrixValidationResult>> form_;
  ev::ListenerBinding<ev::Listenable> listener_;
};

// The edition headers' user icon opens this dialog.
const bool kOpenerRegistered = [] {
  ZQUserRecordEditButton::setSettingsDialog([](ev::BuildContext& context) { return ZQUserSettingsDialog::show(context); });
  return true;
}();

}  // namespace

std::unique_ptr<ev::StateBase> ZQUserSettingsDialog::createState() const {
  return std::make_unique<UserSettingsDialogState>();
}

engine::async::Future<std::string> ZQUserSettingsDialog::show(ev::BuildContext& context) {
  return ev::showDialog<std::string>(
             context, [](ev::BuildContext&) { return ZQUserSettingsDialog::make({}); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<std::string>& answer) { return answer.value_or("false"); });
}

}  // namespace tavrix

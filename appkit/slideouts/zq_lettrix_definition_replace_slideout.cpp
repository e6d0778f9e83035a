/*
 * Draws the slide-out around a ZQLettrixDefinitionReplaceRun and lends the run the screen
 * functions it has no access to. The launch payload gives the class name and file ids, from which
 * initState() builds the run. Each notification of the run causes a new drawing, and build() reads
 * all progress and button states from the run instead of keeping copies. A changed field sends the
 * whole form's data to the run, and Process starts it. When the run needs the Lettrix formatter,
 * it calls back into this state, which shows the dialog and completes when that closes.
 */
#include "appkit/slideouts/zq_lettrix_definition_replace_slideout.h"

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_lettrix_definition_replace_run.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/root_context.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// What the payload asks for; the initial values stand when it says nothing.
struct ReplaceLaunch {
  std::string className = "TavrixFile";
  std::vector<std::int64_t> ids;
};

// Does not throw on a bad payload: whatever was not read by then keeps its default. For example
// {"@class":"TavrixFile","ids":[4,7]} gives the ids 4 and 7, while text that is no JSON map leaves
// the ids empty. The class name is taken first, so it stays even if reading the ids fails.
ReplaceLaunch replaceLaunchOf(const ZQApplicationInfo& info) {
  ReplaceLaunch out;
  try {
    auto payload = JsonObjectV2::fromJsonString(info.payload);
    if (payload && payload->isMapWrapper()) {
      out.className = payload->getString("@class", "TavrixFile");
      out.ids = payload->getIntegers("ids");
    }
  } catch (...) {
  }
  return out;
}

// The form's two fields, made anew at every drawing.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> formFields(bool active) {
  // Builds one field definition that exists only in memory. Label, help and settings must be JSON
  // text; a null help leaves the definition without one.
  auto field = [active](const char* name, const char* sortKey, const char* inputType, const char* valueType,
                        const char* label, const char* help, const char* settings) {
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->name = name;
    d->sortKey = std::string(sortKey);
    d->inputType = inputType;
    d->valueType = valueType;
    d->active = active;
    d->label = JsonBlob::fromString(label);
    if (help) d->help = JsonBlob::fromString(help);
    d->settings = JsonBlob::fromString(settings);
    return d;
  };
  // The names are the keys under which the run finds its values in the form record, so renaming
  // one here means changing the run as well.
  return {field("templateId", "1", "FileLink", "int", R"({"en_US":"PDF template","nl_NL":"PDF template"})", nullptr,
                "{}"),
          field("fileType", "2", "CheckBox", "bool",
                R"({"en_US":"Only existing PDF templates","nl_NL":"Alleen bestaande PDF templates"})",
                R"({"en_US":"Only records that are already a 'PDF template', otherwise the records will become a template","nl_NL":"Alleen de records die al 'PDF template' zijn, anders worden alle geselecteerde records een template"})",
                R"({"defaultValue":true})")};
}

// Owns the run for as long as the slide-out is shown. run_ stays null when the session's services
// are incomplete, so code outside the form's own callbacks has to check it.
class ZQLettrixDefinitionReplaceSlideoutState final : public ev::State<ZQLettrixDefinitionReplaceSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    // Without a complete session no run is made; build() then shows a notice in place of the form,
    // and dispose() has nothing to end.
    if (!scope_.complete()) return;
    auto launch = replaceLaunchOf(*info_);
    run_ = std::make_shared<ZQLettrixDefinitionReplaceRun>(
        ZQLettrixDefinitionReplaceServices{
            .session = scope_.session(),
            .showMessage =
                [this](const std::string& message) {
                  // The run may report after the view has gone, when there is no context left to
                  // show a message in.
                  if (mounted()) ZQSnackbar::show(context(), message, material::ZQIcons::server, ev::Color::rgb(0x2196F3));
                },
            .openFormatter = [this](const std::vector<std::int64_t>& ids) { return openFormatter(ids); }},
        info_, launch.className, launch.ids);
    runListener_.listen(run_, [this] { setState(); });
  }

  void dispose() override {
    // The listener goes first, so that nothing the run does while it is disposed can ask this
    // state for another drawing.
    runListener_.reset();
    if (run_) run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!run_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const auto& r = *run_;
    const bool busy = r.processing();
    auto parent = r.parent();
    std::vector<ZQMetadataFieldEntry> suffix;
    if (parent) suffix.push_back(zqContextRow(parent, busy || !parent->active, false));
    // The settings are made anew at each drawing, as the busy state, the form record and the
    // parent row may have changed. The callback is identified by its owner and name, since the
    // lambda itself is a new object each time.
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = r.formRecord(),
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .disabled = busy,
        .excludedFields = scope_.excludedEditorFields(),
        .fakeMetadataDefinitions = formFields(!busy),
        .showSystemFields = false,
        .validationResult = report_,
        .valueChangedCallback = ZQMetadataSettings::ValueChanged::of(
            this, "valueChanged",
            [this](const IMetadataEditorComponent&, IMetadataEditorState&) {
              // The container is looked up through its key at the time of the change, and the run
              // gets the data of the whole form, not just the changed field. Without a container
              // the run is given null.
              auto* container = containerKey_->currentState<ZQMetadataContainerState>();
              run_->formChanged(container ? container->fetchData() : nullptr);
            }),
        .suffixFields = std::move(suffix)});
    // Counts the files of the launch, not those remaining, so the total holds still during a run:
    // after 3 of 12 files the bar stands at 3 of 12 and the text reads "3 / 12".
    const std::size_t total = r.ids().size();
    // Part of the body at all times and only made transparent when idle, instead of being added
    // and removed.
    ViewPtr progress = ev::Opacity(
        {.opacity = busy ? 1.0 : 0.0,
         .child = ev::Row({.children = {material::ZQProcessingAnimation::make(),
                                        ev::Column({.children = {ev::SizedBox({.height = 20}),
                                                                 ZQLinearProgressIndicator::make(
                                                                     {.value = static_cast<double>(r.processedCount()),
                                                                      .maximum = static_cast<double>(total),
                                                                      .width = 509.5}),
                                                                 ev::SizedBox({.height = 10}),
                                                                 ev::Text(std::to_string(r.processedCount()) + " / " +
                                                                          std::to_string(total))}})},
                           .spacing = 20,
                           .crossAlign = ev::CrossAlign::End})});
    std::vector<ViewPtr> body{
        ZQMetadataContainer::make({.key = containerKey_, .settings = settings}),
        ZQTavrixFormField::make({.label = [] { return std::string("Template type"); },
                                 .child = ev::Text(r.templateType()),
                                 .dividerLines = ZQFormFieldDividerLines::bottomOnly}),
        ev::SizedBox({.height = 20}), progress};
    // The handlers run long after build() has returned, so they ask the state for its context and
    // do not capture the parameter. Process needs a template and remaining files; Cancel is off
    // during a run.
    std::vector<ViewPtr> footer{
        ZQProcessButton::make({.onPressed = [this] { run_->process(TavrixText::of(this->context())); },
                               .disabled = !r.canProcess(),
                               .showLabel = true}),
        ev::Spacer(),
        ZQCancelButton::make({.onPressed = [this] { run_->cancel(); }, .disabled = busy, .showLabel = true})};
    (void)context;
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = ev::Column({.children = std::move(body), .crossAlign = ev::CrossAlign::Stretch}),
         .actions = std::move(footer),
         .scrollable = true,
         .padded = true});
  }

 private:
  // Takes the ids by value because a coroutine's frame keeps its own copy, while a reference could
  // dangle after the first suspension. When the view has gone or no formatter is registered it
  // completes at once, which to the caller looks the same as a dialog that was closed.
  engine::async::Future<void> openFormatter(std::vector<std::int64_t> ids) {
    if (!mounted() || !scope_.registry || !scope_.registry->factory(tags::kLettrixFormatterDialog)) co_return;
    nlohmann::json payload{{"callerId", info_->componentId}, {"records", ids}, {"withCloseButton", false}};
    auto dialogInfo = ZQApplicationInfo::make(
        {.componentId = "formatter", .componentTag = tags::kLettrixFormatterDialog, .payload = payload.dump()});
    // The dialog's builder holds the registry and the info itself, so it does not reach back into
    // this state when it is called.
    auto registry = scope_.registry;
    auto closing = ev::showDialog<std::string>(
        context(),
        [registry, dialogInfo](ev::BuildContext&) {
          return registry->create(tags::kLettrixFormatterDialog, ev::key("formatter"), dialogInfo->toMap());
        },
        {.dismissible = false});
    // Waits under the state's guard, so the wait is bound to the life of this view.
    co_await guard().bind(closing);
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQLettrixDefinitionReplaceRun> run_;
  // Made once per state and reused by every drawing; a new key each time would cut the link to the
  // container's state and its input.
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  // Never filled: the form has nothing the service checks.
  std::shared_ptr<const TavrixValidationResult> report_ =
      TavrixValidationResult::create({.report = std::vector<std::shared_ptr<TavrixValidationError>>{}});
  ev::ListenerBinding<ev::Listenable> runListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQLettrixDefinitionReplaceSlideout::createState() const {
  return std::make_unique<ZQLettrixDefinitionReplaceSlideoutState>();
}

namespace {
// A static object, constructed with the program's other globals, that ties the tag to the view's
// create function; nothing here has to be called for it.
const ZQWidgetFactory::Registration kReplaceRegistration(tags::kLettrixDefinitionReplaceSlideout,
                                                         &ZQLettrixDefinitionReplaceSlideout::create);
}  // namespace

}  // namespace tavrix

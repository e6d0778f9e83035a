/*
 * Gathers the provider objects a record slide-out needs and builds the parts that its views have
 * in common. ZQSlideoutScope::read takes the objects from the build context, and the scope then
 * repackages them as the service structs for sessions, editors and viewers. The free functions
 * build the frame, the Close button and the rows beside a record's fields; stopping goes over the
 * event bus. ZQCaptionAnswer listens on that same bus from start until cancel and replies with a
 * caption function rather than a finished text.
 */
#include "appkit/slideouts/zq_slideout_views.h"

#include <algorithm>

#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_record_viewer_model.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/input_types/metadata_parameters.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/kit/common/default_locale.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

// maybeRead leaves a member null when its provider is absent, so reading works outside a session
// as well. Members must therefore be tested before use: complete() covers the session's core, and
// the methods that call into other members test those themselves.
ZQSlideoutScope ZQSlideoutScope::read(ev::BuildContext& context) {
  return ZQSlideoutScope{.client = context.maybeRead<Client>(),
                         .bus = context.maybeRead<EventBus>(),
                         .user = context.maybeRead<ZQUserInfoModel>(),
                         .files = context.maybeRead<FilesStore>(),
                         .folders = context.maybeRead<FoldersStore>(),
                         .definitions = context.maybeRead<MetadataDefinitionsStore>(),
                         .providers = context.maybeRead<ZQMetadataCallbackProviders>(),
                         .customerConfiguration = context.maybeRead<ZQCustomerConfiguration>(),
                         .configuration = context.maybeRead<ZQConfigurationModel>(),
                         .application = context.maybeRead<IApplication>(),
                         .scaffold = context.maybeRead<ZQScaffoldModel>(),
                         .registry = context.maybeRead<IWidgetFactory>()};
}

// The configuration, providers, application, scaffold and registry are left out on purpose of this
// test: a scope can be complete while they are null.
bool ZQSlideoutScope::complete() const { return client && bus && user && files && folders && definitions; }

ev::ViewPtr zqSlideoutCloseButton(const std::string& componentId, std::shared_ptr<EventBus> bus, bool disabled) {
  return ZQCloseButton::make({.onPressed = zqSlideoutStop(componentId, std::move(bus)),
                              .disabled = disabled,
                              .showLabel = true});
}

ev::ViewPtr zqSlideoutWithoutSession(const std::string& componentId, std::shared_ptr<EventBus> bus) {
  return ZQSlideout::make(
      {.caption = ZQApplicationCaption::make({.key = ev::key(componentId), .applicationId = componentId}),
       .content = ev::Empty(),
       .actions = {ev::Spacer(), zqSlideoutCloseButton(componentId, bus)},
       .onEscape = zqSlideoutStop(componentId, bus)});
}

// The returned function owns its bus pointer and a copy of the id, so it can be called after the
// view that made it is gone. With a null bus it does nothing.
std::function<void()> zqSlideoutStop(const std::string& componentId, std::shared_ptr<EventBus> bus) {
  return [bus = std::move(bus), componentId] {
    if (bus) bus->fire(ZQApplicationStopEvent(componentId));
  };
}

// While busy, Escape gets a null handler, so the key cannot stop the slide-out in the middle of a
// run. The actions are passed on as given: disabling those buttons meanwhile is up to the caller,
// for example with the disabled argument of zqSlideoutCloseButton.
ev::ViewPtr zqRecordSlideout(const std::string& componentId, ev::ViewPtr content, std::vector<ev::ViewPtr> actions,
                             bool busy, std::function<void()> onEscape) {
  return ZQSlideout::make(
      {.caption = ZQApplicationCaption::make({.key = ev::key(componentId), .applicationId = componentId}),
       .content = std::move(content),
       .actions = std::move(actions),
       .busy = busy,
       .scrollable = true,
       .padded = true,
       .onEscape = busy ? nullptr : std::move(onEscape)});
}

bool ZQSlideoutScope::hasLabelDocuments() const {
  return application && application->labels() && application->labels()->isNotEmpty();
}

std::shared_ptr<const JsonObjectV2> ZQSlideoutScope::labels() const {
  return application ? application->labels() : nullptr;
}

// The client and the bus go out as raw pointers while the user, stores and configuration stay
// shared. Something, normally this scope, must keep those two alive for as long as the result is
// used.
ZQSessionServices ZQSlideoutScope::session() const {
  return ZQSessionServices{.client = client.get(),
                           .bus = bus.get(),
                           .user = user,
                           .files = files,
                           .folders = folders,
                           .definitions = definitions,
                           .configuration = configuration};
}

// hasLabelDocuments is evaluated once, here, and does not follow later changes; the locale is a
// function, so each call reads the one current at that moment.
ZQRecordEditorServices ZQSlideoutScope::editorServices() const {
  return ZQRecordEditorServices{.session = session(),
                                .providers = providers,
                                .customerConfiguration = customerConfiguration,
                                .hasLabelDocuments = hasLabelDocuments(),
                                .locale = [] { return DefaultLocale::current(); }};
}

ZQRecordViewerServices ZQSlideoutScope::viewerServices(std::shared_ptr<RecordStoreBase> store) const {
  return ZQRecordViewerServices{.store = std::move(store),
                                .folders = folders,
                                .definitions = definitions,
                                .providers = providers,
                                .hasLabelDocuments = hasLabelDocuments()};
}

bool ZQSlideoutScope::administrator() const { return user && user->isAdministrator(); }

// Without a user the answer is false, as in administrator(), so a missing session never grants
// editing.
bool ZQSlideoutScope::mayEditRecordFields() const {
  return user && user->isValidForUserGroups({Value("admin"), Value("dev"), Value("manager")}, false);
}

namespace {

std::set<std::string> asSet(std::vector<std::string> names) { return {names.begin(), names.end()}; }

}  // namespace

// Without definitions or a registry nothing can be tested, and the empty set leaves no field out.
// The test passed on asks only whether a component has the editor interface and ignores the view
// type, unlike the viewers' test below.
std::set<std::string> ZQSlideoutScope::excludedEditorFields() const {
  if (!definitions || !registry) return {};
  return asSet(definitions->findExcludedEditorFieldsForViewType(
      *registry, [](const std::shared_ptr<const ev::View>& component, ViewType) {
        return dynamic_cast<const IMetadataEditorComponent*>(component.get()) != nullptr;
      }));
}

std::set<std::string> ZQSlideoutScope::excludedViewerFields() const {
  if (!definitions || !registry) return {};
  return asSet(definitions->findExcludedViewerFieldsForViewType(
      *registry,
      [](const std::shared_ptr<const ev::View>& component, ViewType viewType) {
        // Having the viewer interface is not enough: the component must also say that it can show
        // this view type. A null component fails the cast and counts as no viewer.
        auto* viewer = dynamic_cast<const IMetadataViewerComponent*>(component.get());
        return viewer && viewer->hasComponentForViewType(viewType);
      },
      ViewType::form));
}

void ZQSlideoutScope::setFullWidth(bool fullWidth) const {
  if (scaffold) scaffold->setFullWidthSlideout(fullWidth);
}

// ---- Rows ----

namespace {

// Built in memory for this row alone, without a lookup in the definitions store. The name
// "context" matches the field that parentWithContext sets on the folder, which is where the text
// comes from.
std::shared_ptr<TavrixMetadataDefinition> contextDefinition(bool active) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->name = "context";
  d->inputType = "TextInput";
  d->valueType = "String";
  d->active = active;
  d->label = JsonBlob::fromString(R"({"en_US":"Context","nl_NL":"Context"})");
  return d;
}

// The parent folder's context text in the registry's text viewer (plain
// text when the registry has none).
class ZQContextField final : public ev::StatelessView {
 public:
  ZQContextField(std::shared_ptr<TavrixFolder> parent, bool disabled)
      : parent(std::move(parent)), disabled(disabled) {}
  // Each build makes a new definition, active exactly when the row is not disabled, and shares it
  // between the viewer and the form field around it. The parent must not be null, since the
  // fallback reads its field directly.
  ev::ViewPtr build(ev::BuildContext& context) const override {
    auto definition = contextDefinition(!disabled);
    ev::ViewPtr viewer;
    if (auto registry = context.maybeRead<IWidgetFactory>()) {
      MetadataViewerParameters parameters;
      parameters.setId("context");
      parameters.setEntity(parent);
      parameters.setMetadataDefinition(definition);
      parameters.setDisabled(disabled);
      viewer = registry->create("zq-metadata-viewer-text-input", ev::key("context"), parameters.map());
    }
    // Reached without a registry as well as when the registry creates nothing for this component
    // name.
    if (!viewer) viewer = ev::Text(parent->getField("context").toString());
    return ZQTavrixFormField::make({.metadataDefinition = definition,
                                    .label = [] { return std::string("Context"); },
                                    .child = viewer,
                                    .disabled = disabled,
                                    .dividerLines = ZQFormFieldDividerLines::bottomOnly});
  }
  const std::shared_ptr<TavrixFolder> parent;
  const bool disabled;
};

}  // namespace

ZQMetadataFieldEntry zqContextRow(const std::shared_ptr<TavrixFolder>& parent, bool disabled, bool editor) {
  return ZQMetadataFieldEntry{.editor = editor,
                              .key = "context",
                              .component = std::make_shared<const ZQContextField>(parent, disabled)};
}

ZQMetadataFieldEntry zqRecordFieldRow(ZQRecordFieldKind kind, std::shared_ptr<IDatabaseObject> record, bool disabled,
                                      bool editable, bool editor,
                                      std::function<void(const std::shared_ptr<IDatabaseObject>&)> onChanged) {
  // The kind decides the row's key and its component together; whatever is not users is treated as
  // user groups. The record and the callback are moved into params, so the arguments are empty
  // from here on.
  ZQRecordFieldParams params{.key = ev::key(kind == ZQRecordFieldKind::users ? "users" : "userGroups"),
                             .kind = kind,
                             .record = std::move(record),
                             .disabled = disabled,
                             .editable = editable,
                             .onChanged = std::move(onChanged)};
  return ZQMetadataFieldEntry{
      .editor = editor,
      .key = kind == ZQRecordFieldKind::users ? "users" : "userGroups",
      .component = kind == ZQRecordFieldKind::users ? ZQUsersField::make(params) : ZQUserGroupsField::make(params)};
}

// ---- Caption ----

struct ZQCaptionAnswer::Source {
  // Held through a shared_ptr so that its lifetime doubles as the sign that the answer is still
  // valid.
  std::function<std::string()> caption;
};

void ZQCaptionAnswer::start(EventBus& bus, std::string id, std::function<std::string()> caption,
                            std::function<bool()> answerWhen) {
  // Starting again replaces the former id and caption, and functions handed out earlier then give
  // an empty text.
  cancel();
  source_ = std::make_shared<Source>(Source{std::move(caption)});
  // source_ stays the only lasting owner. If the listener or a response held a shared_ptr instead,
  // cancel could not make the captions already given out go quiet.
  std::weak_ptr<Source> weak = source_;
  // The listener keeps a reference to the bus, which must outlive the subscription; cancel, also
  // run by the destructor, ends it.
  subscription_ = bus.on<ZQApplicationCaptionRequestEvent>().listen(
      [&bus, id, weak, answerWhen](const std::shared_ptr<const ZQApplicationCaptionRequestEvent>& event) {
        if (event->id != id || weak.expired()) return;
        if (answerWhen && !answerWhen()) return;
        // The requester gets a function and may call it much later, so the source is locked again
        // at that time. The lock also keeps the caption function alive while it runs.
        bus.fire(ZQApplicationCaptionResponseEvent(id, captionOf([weak] {
                   auto source = weak.lock();
                   return source ? source->caption() : std::string();
                 })));
      });
}

// Both steps are needed: the first ends the replies to new requests, the second empties the
// captions that requesters already hold.
void ZQCaptionAnswer::cancel() {
  subscription_.cancel();
  source_.reset();
}

}  // namespace tavrix

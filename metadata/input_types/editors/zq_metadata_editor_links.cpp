// The editors of links to records: the file, folder and template links,
// the two shop order buttons (a folder link) and the DNA links. Each shows
// the linked record with the read-only viewer of its kind, a clear button
// and a browse button that opens a picker; the file link can also open the
// file's content in its viewer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/app_events.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/i_uuid_factory.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/editors/zq_link_editor_values.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/zq_metadata_dialogs.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_text.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/applications/zq_tab_page.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

// The read-only viewer of the link, made by the registry: "disabled", the
// record with the field set to the link, and the definition.
ViewPtr linkViewer(ev::BuildContext& context, const std::string& tag, const ZQMetadataEditorField& field,
                   const Value& link, ev::KeyPtr key, bool disabled) {
  auto registry = ZQProvider<IWidgetFactory>::maybeOf(context);
  auto parameters = std::make_shared<ValueMap>();
  parameters->set("id", Value(field.name()));
  parameters->set("disabled", Value(disabled));
  // The viewer reads its link from a record, so it gets a copy whose field holds the editor's
  // current link. That link can differ from the one in the real record, which this call leaves as
  // it is.
  parameters->set("entity", Value(field.recordWith(link)));
  parameters->set("metadataDefinitionId", Value(field.definition));
  ViewPtr viewer = registry ? registry->create(tag, key, parameters) : nullptr;
  // Without a registry, or when the registry returns nothing for the tag, the row still shows
  // something: the text form of the link, drawn with the same disabled flag.
  return viewer ? viewer : material::ZQText::make({.text = link.toString(), .disabled = disabled});
}

// The link row: the viewer as wide as the form's data column less the
// buttons, then the extra icon, the clear button (when offered) and the
// browse button.
struct LinkRow {
  ViewPtr viewer;
  // A threshold for the width and not an amount that is subtracted, see the SizedBox in linkRow.
  // The DNA editors keep this default.
  double reserved = 88;
  // Null when the editor has no extra icon; it then goes into the row's children as null, as a
  // missing clear button does.
  ViewPtr extra{};
  bool offerClear = false;
  bool disabled = false;
  // An empty text selects the common browse text in the user's language.
  std::string browseTooltip{};
  std::function<void()> onClear{};
  std::function<void()> onBrowse{};
};

ViewPtr linkRow(ev::BuildContext& context, LinkRow row) {
  const TavrixText& texts = TavrixText::of(context, TextLanguage::en);
  const std::string browse = !row.browseTooltip.empty() ? row.browseTooltip : std::string(texts.browse());
  // The button is made only when there is something to clear. Its tooltip function holds its own
  // copy of the text, so it doesn't depend on the texts object after linkRow returns.
  ViewPtr clear = row.offerClear ? material::ZQIconButton::make(
                                       {.onPressed = row.onClear,
                                        .icon = material::ZQIcons::close,
                                        .tooltip = [text = std::string(texts.clear())] { return text; },
                                        .disabled = row.disabled})
                                 : nullptr;
  auto more = material::ZQIconButton::make({.onPressed = row.onBrowse,
                                            .icon = material::ZQIcons::more,
                                            .tooltip = [browse] { return browse; },
                                            .disabled = row.disabled});
  // The viewer takes what the buttons leave of the form's data column.
  const double reserved = row.reserved;
  // The views are copied into locals so that the lambda below captures them by value and stays
  // valid whenever it is run, even after the row parameter is gone.
  auto viewer = row.viewer;
  auto extra = row.extra;
  return withFormFieldModel(context, [=](const ZQFormFieldModel& form) {
    // The box gets the full data width only when that is more than the reserved width; the
    // Expanded viewer then takes what the icons and the gaps of 10 leave. With 88 reserved, a data
    // width of 300 gives a box of 300, while a data width of 80 gives a box without a width of its
    // own.
    return ev::SizedBox({.width = form.dataWidth() > reserved ? std::optional(form.dataWidth()) : std::nullopt,
                         .child = ev::Row({.children = {ev::Expanded({.child = viewer}), extra, clear, more},
                                           .spacing = 10,
                                           .crossAlign = ev::CrossAlign::Center})});
  });
}

// ---- File, folder and template links; shop order buttons ----

struct LinkKindTraits {
  // What differs between the link kinds outside the value class; traits() picks one set for each
  // instance of the state template.
  ZQLinkKind kind;
  const char* logger;
  const char* viewerTag;
  // The kinds that can show the file content icon reserve 112, the others 88.
  double reserved;
  // The start of the log line for a picker's answer; the picked id is appended to it.
  const char* answerLine;
};

// One state serves five editors. V is the editor's view class, and kKind selects at compile time
// the picker, the viewer's tag, the content icon and the disabled form. The current link lives in
// the value model: build reads it, and ON_Clear and ON_Browse alter it through change().
template <class V, ZQLinkKind kKind>
class LinkEditorState final : public ZQMetadataEditorValueState<V, ZQLinkValue> {
 public:
  void initState() override {
    // The base state is set up first. Any service read after it may be absent from the context and
    // is then null, which is why the handlers below test a service before they dereference it.
    ZQMetadataEditorValueState<V, ZQLinkValue>::initState();
    auto& c = this->context();
    client_ = c.template maybeRead<Client>();
    bus_ = c.template maybeRead<EventBus>();
    user_ = c.template maybeRead<ZQUserInfoModel>();
    files_ = c.template maybeRead<FilesStore>();
    folders_ = c.template maybeRead<FoldersStore>();
    definitions_ = c.template maybeRead<MetadataDefinitionsStore>();
    applications_ = c.template maybeRead<ZQApplicationsStore>();
    uuids_ = c.template maybeRead<IUuidFactory>();
  }

  void dispose() override {
    // The walk is made when a file's content is first opened, so it is still null for an editor
    // where that never happened.
    if (walk_) walk_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQMetadataEditorField f = this->field();
    const bool disabled = this->model_->drawnDisabled();
    // A disabled shop order button shows just the number of its link, so link 57 is drawn as "57".
    // The other kinds keep the whole row when disabled, with the viewer and the buttons drawn
    // disabled.
    if constexpr (kKind == ZQLinkKind::shopOrderButton) {
      if (disabled) return material::ZQText::make({.text = std::to_string(this->model_->link()), .disabled = true});
    }
    const Value shown(this->model_->link());
    ViewPtr extra;
    // For the folder link and the shop order buttons this block is compiled out and extra stays
    // null. For the other two kinds the definition must also ask for the icon with
    // "withFileContentViewer".
    if constexpr (kKind == ZQLinkKind::fileLink || kKind == ZQLinkKind::templateLink) {
      if (f.definition && f.definition->getBoolean("withFileContentViewer")) {
        extra = ZQFileContentIcon::make({.key = ev::key(static_cast<long long>(this->model_->link())),
                                         .recordId = this->model_->link(),
                                         .onPressed = [this](std::int64_t id) { ON_FileContentClick(id); }});
      }
    }
    // The viewer's key is made from the link, so another link gives the viewer another key and it
    // isn't taken for the viewer of the previous record. The clear button is offered only while
    // the model says it holds a link.
    return linkRow(context, {.viewer = linkViewer(context, traits().viewerTag, f, shown,
                                                  ev::key(static_cast<long long>(this->model_->link())), disabled),
                             .reserved = traits().reserved,
                             .extra = extra,
                             .offerClear = this->model_->isLink(),
                             .disabled = disabled,
                             .onClear = [this] { ON_Clear(); },
                             .onBrowse = [this] { ON_Browse(); }});
  }

 private:
  ZQLinkValue makeModel() const override { return {this->field(), kKind}; }

  static constexpr LinkKindTraits traits() {
    switch (kKind) {
      case ZQLinkKind::fileLink:
        return {kKind, "ZQMetadataEditorFileLink", "zq-metadata-viewer-file-link", 112, "FILELINK DIALOG RETURNED "};
      case ZQLinkKind::folderLink:
        return {kKind, "ZQMetadataEditorFolderLink", "zq-metadata-viewer-folder-link", 88, "FOLDERLINK DIALOG RETURNED "};
      case ZQLinkKind::templateLink:
        // A template is a file, so this kind shares the viewer, the reserved width and the log
        // text of the file link and differs in its logger name.
        return {kKind, "ZQMetadataEditorPdflibBlocksTemplateLink", "zq-metadata-viewer-file-link", 112,
                "FILELINK DIALOG RETURNED "};
      // Leaves the switch because the kind alone can't tell the two shop order buttons apart; the
      // return below chooses the logger name by the view class V.
      case ZQLinkKind::shopOrderButton:
        break;
    }
    return {kKind, std::is_same_v<V, ZQMetadataEditorShopTrunkOrderButton> ? "ZQMetadataEditorShopTrunkOrderButton"
                                                                          : "ZQMetadataEditorShopUserItemOrderButton",
            "zq-metadata-viewer-folder-link", 88, "FOLDERLINK DIALOG RETURNED "};
  }
  static const engine::log::Logger& logger() { return engine::log::Logger::get(traits().logger); }

  void ON_Clear() {
    ZQTracerMixin::trace(logger());
    // Clearing hands the model a null value and not the number 0; what counts as "no link" is left
    // to the value class.
    this->change([](ZQLinkValue& link) { link.setValue(Value()); });
  }

  Future<void> ON_Browse() {
    ZQTracerMixin::trace(logger());
    std::int64_t answer = -1;
    // Folder links and shop order buttons pick a folder, file and template links pick a file. Both
    // branches end in one record id, so the logging and the change after them are shared.
    if constexpr (kKind == ZQLinkKind::folderLink || kKind == ZQLinkKind::shopOrderButton) {
      auto picking = ZQMetadataDialogs::folderSelect()(
          this->context(), {.folderId = this->model_->pickerFolder(), .openInside = this->model_->pickerOpensInside()});
      answer = co_await this->guard().bind(picking);
    } else {
      ZQFileSelectDialogParams picker{.fileId = this->model_->pickerFile(), .startFolderId = this->model_->firstFolder()};
      // A customer's record is browsed in that customer's folders.
      auto customer = std::dynamic_pointer_cast<TavrixCustomer>(this->field().entity);
      // Separate stores are made only for a customer record that has an id, and only when the
      // services they dereference are present. In the other cases picker.folders and picker.files
      // are left as they were. For the record of customer 12, both stores are made for customer
      // 12, whichever customer the user belongs to.
      if (customer && customer->id && client_ && bus_ && definitions_) {
        auto cache = this->context().template maybeRead<SimpleCaching>();
        // The function captures the cache as a shared pointer, so the cache stays alive as long as
        // the store can call it. Without a cache the texts are dropped.
        TextCachePut put = [cache](const std::string& key, const std::string& text) {
          if (cache) cache->set(key, Value(text));
        };
        picker.folders = std::make_shared<FoldersStore>(*client_, *bus_, put, user_, *definitions_, customer->id);
        picker.files = std::make_shared<FilesStore>(*client_, *bus_, user_, customer->id);
        picker.folders->fetch();
      }
      auto picking = ZQMetadataDialogs::fileSelect()(this->context(), picker);
      answer = co_await this->guard().bind(picking);
      // The stores were made for this one dialog. They are disposed after its answer because the
      // dialog works on them while it is open; the picker, a local of the coroutine, holds them
      // across the wait.
      if (picker.folders) picker.folders->dispose();
      if (picker.files) picker.files->dispose();
    }
    ZQTracerMixin::finest(logger(), traits().answerLine + std::to_string(answer));
    // The answer reaches the editor's value only here, after the dialog has closed; until then the
    // row keeps showing the old link.
    this->change([answer](ZQLinkValue& link) { link.setValue(Value(answer)); });
  }

  void ON_FileContentClick(std::int64_t id) {
    ZQTracerMixin::trace(logger());
    // The icon passes on only an id, so the file is looked up in the store. Without a store, or
    // for an id the store doesn't know, the click opens nothing.
    auto file = files_ ? files_->findById(id) : nullptr;
    if (file) ON_FileItemContent(file);
  }

  Future<void> ON_FileItemContent(std::shared_ptr<TavrixFile> file) {
    // The viewer is opened under the active application, so there must be an active id and the
    // store must still know it. Otherwise the click ends here without a message.
    if (!applications_ || !applications_->activeId() || !applications_->findById(*applications_->activeId())) co_return;
    if (!client_ || !user_) co_return;
    // Copied before the first wait: if the user switches to another application while the walk
    // runs, the viewer still opens under the one where the icon was clicked.
    const std::string parentId = applications_->findById(*applications_->activeId())->info->componentId;
    // A new click ends the walk of an earlier one before replacing it, so the editor holds one
    // walk at a time.
    if (walk_) walk_->dispose();
    // The walk runs for the user's customer, or for the file's own customer when the user has
    // none: a user without a customer who opens a file of customer 7 walks with 7.
    walk_ = ZQFileContentWalk::of(client_, user_->customerId().value_or(file->customerId));
    ZQFileContentWalk::Found found;
    try {
      auto walking = walk_->from(file);
      found = co_await this->guard().bind(walking);
    } catch (...) {
      // The failure is reported here because ON_FileContentClick drops the returned future, so no
      // caller would see an exception that left this coroutine.
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
      co_return;
    }
    // A walk can also end normally without a file. The reason in found.missing is then turned into
    // a text in the user's language and fired as an error event, if there is a bus.
    if (!found.file) {
      if (bus_) bus_->fire(SimpleErrorEvent(ZQFileContentWalk::missingText(found.missing, TavrixText::of(this->context(), TextLanguage::en))));
      co_return;
    }
    // The tag is built from the kind that the walk found: a kind "image" would give
    // "zq-file-content-viewer-image-slideout". Each launch gets a fresh component id, and the
    // payload carries the file's id as text, "0" when it has none.
    auto info = ZQApplicationInfo::make({.parentId = parentId,
                                         .componentId = uuids_ ? uuids_->newUuid() : ZQUuidFactory::instance().newUuid(),
                                         .componentTag = "zq-file-content-viewer-" + found.kind + "-slideout",
                                         .payload = std::to_string(found.file->id.value_or(0))});
    if (bus_) ZQApplicationLauncherService::launch(parentId, info, bus_);
  }

  std::unique_ptr<ZQFileContentWalk> walk_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<ZQApplicationsStore> applications_;
  std::shared_ptr<IUuidFactory> uuids_;
};

// ---- DNA links ----

template <class V, bool kMany>
class DnaLinkEditorState final
    : public ZQMetadataEditorValueState<V, std::conditional_t<kMany, ZQDnaLinksValue, ZQDnaLinkValue>> {
 public:
  using LinkValue = std::conditional_t<kMany, ZQDnaLinksValue, ZQDnaLinkValue>;

  // One state serves both DNA editors: kMany chooses a value class with a list of links or one
  // with a single link, and with it the viewer, the key and the picker.
  void initState() override {
    ZQMetadataEditorValueState<V, LinkValue>::initState();
    auto& c = this->context();
    client_ = c.template maybeRead<Client>();
    user_ = c.template maybeRead<ZQUserInfoModel>();
    configuration_ = c.template maybeRead<ZQCustomerConfiguration>();
    definitions_ = c.template maybeRead<MetadataDefinitionsStore>();
    users_ = c.template maybeRead<UsersStore>();
    folders_ = c.template maybeRead<FoldersStore>();
    // Made even when some services are null, so dispose and ON_Browse can use lookup_ without a
    // test. The folder name is "DNA" when there is no customer configuration.
    lookup_ = std::make_unique<ZQDnaFolderLookup>(client_, user_, folders_,
                                                  configuration_ ? configuration_->folderDna() : std::string("DNA"));
    // Comes last because it reads the user, definitions, configuration and users fetched above;
    // run earlier, it would find them null and bind no region.
    bindRegion();
  }

  void dispose() override { lookup_->dispose(); }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQMetadataEditorField f = this->field();
    const bool disabled = this->model_->drawnDisabled();
    // This tests the editor's own flag and not the wider drawnDisabled(). Only the flag reduces
    // the editor to plain text; an editor drawn disabled for another reason keeps the row, with
    // its viewer and buttons disabled.
    if (f.disabled) return material::ZQText::make({.text = this->model_->plainText(), .disabled = disabled});
    // A lambda called on the spot, so that the compile-time choice between the two value classes
    // can set a const.
    const bool offerClear = [this] {
      if constexpr (kMany) {
        return !this->model_->links().empty();
      } else {
        return this->model_->isLink();
      }
    }();
    // The key follows the value, so a changed choice gives the viewer a new key: the hash of the
    // list as text for many links, the id itself for one.
    ev::KeyPtr key;
    if constexpr (kMany) {
      key = ev::key(std::to_string(this->model_->hash()));
    } else {
      key = ev::key(static_cast<long long>(this->model_->link()));
    }
    return linkRow(context, {.viewer = linkViewer(context, kMany ? "zq-metadata-viewer-dna-links" : "zq-metadata-viewer-dna-link",
                                                  f, stored(), key, disabled),
                             .offerClear = offerClear,
                             .disabled = disabled,
                             .onClear = [this] { ON_Clear(); },
                             .onBrowse = [this] { ON_Browse(); }});
  }

  // The region the user is bound to, empty when none.
  const std::string& region() const { return region_; }

 private:
  LinkValue makeModel() const override { return LinkValue(this->field()); }

  static const engine::log::Logger& logger() {
    return engine::log::Logger::get(kMany ? "ZQMetadataEditorDnaLinks" : "ZQMetadataEditorDnaLink");
  }

  // The value in the form its viewer gets it: the model's whole value for many links, the bare id
  // for one.
  Value stored() const {
    if constexpr (kMany) {
      return this->model_->value();
    } else {
      return Value(this->model_->link());
    }
  }

  // Finds the region that narrows the picker. Each early return leaves fixedRegion_ false, and
  // ON_Browse then shows the folder without a region filter. A user who is impersonating a
  // customer isn't bound to a region.
  void bindRegion() {
    if (!user_ || !user_->isNotImpersonatingCustomer() || !definitions_ || !configuration_) return;
    auto definition = definitions_->findByName(configuration_->metaDnaRegio());
    if (!definition) return;
    auto id = user_->userId();
    // The record in the users store is preferred. The record held by the user model stands in when
    // there is no store, no user id or no match in the store.
    auto user = users_ && id ? users_->findById(*id) : nullptr;
    if (!user) user = user_->user();
    if (!user) return;
    if (auto region = ZQDnaRegion::of(*user, *definition)) {
      // The picker's filter depends on this flag and not on whether region_ is empty.
      fixedRegion_ = true;
      region_ = *region;
    }
  }

  void ON_Clear() {
    ZQTracerMixin::trace(logger());
    this->change([](LinkValue& link) { link.setValue(Value()); });
  }

  Future<void> ON_Browse() {
    ZQTracerMixin::trace(logger());
    auto looking = lookup_->find();
    // A lookup that finds nothing keeps the folder found by an earlier browse, because dnaFolder_
    // is replaced only by a result.
    if (auto found = co_await this->guard().bind(looking)) dnaFolder_ = found;
    const std::string regionField = configuration_ ? configuration_->metaDnaRegio() : std::string("regio");
    // Without a DNA folder the picker gets folder id 0. The region field serves both as a column
    // and as the field that is filtered on: for a user bound to region "Noord", the filter is made
    // from that field's name and "Noord".
    ZQFixedFolderSelectDialogParams picker{
        .fixedFolderId = dnaFolder_ && dnaFolder_->id ? *dnaFolder_->id : 0,
        .columns = {"name", regionField, "filiaalnaam", "dna_n_a_w_adres"},
        .filter = fixedRegion_ ? ZQDnaRegion::filter(regionField, region_) : nullptr};
    if constexpr (kMany) {
      // The current links go in as preselected because the answer is handed to the model as the
      // complete new list and isn't added to the old one.
      picker.preselected = this->model_->links();
      auto picking = ZQMetadataDialogs::fixedFolderFilesSelect()(this->context(), picker);
      const std::vector<std::int64_t> answer = co_await this->guard().bind(picking);
      ZQTracerMixin::finest(logger(), "DNALINKS DIALOG RETURNED " + Value::intList(answer).toString());
      this->change([&answer](LinkValue& links) { links.setValue(Value::intList(answer)); });
    } else {
      picker.preselected = {this->model_->link()};
      auto picking = ZQMetadataDialogs::fixedFolderFileSelect()(this->context(), picker);
      const std::int64_t answer = co_await this->guard().bind(picking);
      ZQTracerMixin::finest(logger(), "DNALINK DIALOG RETURNED " + std::to_string(answer));
      this->change([answer](LinkValue& link) { link.setValue(Value(answer)); });
    }
  }

  std::unique_ptr<ZQDnaFolderLookup> lookup_;
  // The folder of the last successful lookup, kept between browses.
  std::shared_ptr<TavrixFolder> dnaFolder_;
  bool fixedRegion_ = false;
  std::string region_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<UsersStore> users_;
  std::shared_ptr<FoldersStore> folders_;
};

// The registrations are constants at namespace scope, so they run during static initialization and
// no code here refers to them again. The tag is the string by which a registry is asked for a
// view, as linkViewer does for the viewers.
const ZQWidgetFactory::Registration kFileLinkRegistration("zq-metadata-editor-file-link",
                                                          metadataEditorCreate<ZQMetadataEditorFileLink>());
const ZQWidgetFactory::Registration kFolderLinkRegistration("zq-metadata-editor-folder-link",
                                                            metadataEditorCreate<ZQMetadataEditorFolderLink>());
const ZQWidgetFactory::Registration kTemplateLinkRegistration(
    "zq-metadata-editor-pdflib-blocks-template-link", metadataEditorCreate<ZQMetadataEditorPdflibBlocksTemplateLink>());
const ZQWidgetFactory::Registration kShopTrunkOrderButtonRegistration(
    "zq-metadata-editor-shop-trunk-order-button", metadataEditorCreate<ZQMetadataEditorShopTrunkOrderButton>());
const ZQWidgetFactory::Registration kShopUserItemOrderButtonRegistration(
    "zq-metadata-editor-shop-user-item-order-button", metadataEditorCreate<ZQMetadataEditorShopUserItemOrderButton>());
const ZQWidgetFactory::Registration kDnaLinkRegistration("zq-metadata-editor-dna-link",
                                                         metadataEditorCreate<ZQMetadataEditorDnaLink>());
const ZQWidgetFactory::Registration kDnaLinksRegistration("zq-metadata-editor-dna-links",
                                                          metadataEditorCreate<ZQMetadataEditorDnaLinks>());

}  // namespace

// The createState methods are defined in this file because the state templates are in its unnamed
// namespace and can't be named elsewhere.
std::unique_ptr<ev::StateBase> ZQMetadataEditorFileLink::createState() const {
  return std::make_unique<LinkEditorState<ZQMetadataEditorFileLink, ZQLinkKind::fileLink>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorFolderLink::createState() const {
  return std::make_unique<LinkEditorState<ZQMetadataEditorFolderLink, ZQLinkKind::folderLink>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorPdflibBlocksTemplateLink::createState() const {
  return std::make_unique<LinkEditorState<ZQMetadataEditorPdflibBlocksTemplateLink, ZQLinkKind::templateLink>>();
}

// Both shop order buttons pass the same kind; the view class is what separates them, and through
// it the logger name.
std::unique_ptr<ev::StateBase> ZQMetadataEditorShopTrunkOrderButton::createState() const {
  return std::make_unique<LinkEditorState<ZQMetadataEditorShopTrunkOrderButton, ZQLinkKind::shopOrderButton>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorShopUserItemOrderButton::createState() const {
  return std::make_unique<LinkEditorState<ZQMetadataEditorShopUserItemOrderButton, ZQLinkKind::shopOrderButton>>();
}

// The flag selects the single link here and the list of links in the method below.
std::unique_ptr<ev::StateBase> ZQMetadataEditorDnaLink::createState() const {
  return std::make_unique<DnaLinkEditorState<ZQMetadataEditorDnaLink, false>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorDnaLinks::createState() const {
  return std::make_unique<DnaLinkEditorState<ZQMetadataEditorDnaLinks, true>>();
}

}  // namespace tavrix

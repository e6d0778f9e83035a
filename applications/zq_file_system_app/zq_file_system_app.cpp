/*
 * Shows a file system as two panes, folders and files, inside an application frame with app bar,
 * drawer and action button. The view keeps little data itself: it gathers stores, user and dialogs
 * into a services object, hands that to a shared app state and redraws whenever the state or the
 * user reports a change. Input goes the other way, as widget callbacks call the state's ON_
 * methods and the next build reads the outcome back. The frame has to exist before the services,
 * and the services must be complete before the state is made. With a fixed folder only the file
 * pane is shown.
 */
#include "applications/zq_file_system_app/zq_file_system_app.h"

#include <limits>

#include "appkit/frame/zq_application_frame.h"
#include "appkit/frame/zq_drawer_table.h"
#include "appkit/dialogs/field_select/zq_field_select_dialog.h"
#include "applications/zq_file_system_app/zq_dna_linked_users_icon.h"
#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "applications/zq_file_system_app/zq_file_system_drawer_view.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "applications/zq_file_system_app/zq_file_system_view_dialogs.h"
#include "core/extensions/string_extension.h"
#include "core/labels/label_translations.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/menus.h"
#include "engine/view/indexed_stack.h"
#include "engine/view/layout_builder.h"
#include "engine/view/overlay.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/selectors/zq_record_selector.h"
#include "lists/selectors/zq_view_type_selector.h"
#include "lists/zq_record_list.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "metadata/zq_metadata_dialogs.h"
#include "metadata/zq_metadata_settings.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/files/zq_help_dropdown.h"
#include "ui/components/folders/zq_folder_indicators.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/components/small/zq_split_view.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/desktop/zq_list_filter_edit_sheet.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

// Constructing this namespace-scope object ties the application's tag to its create function
// during static initialisation; nothing else in this code has to call it.
const ZQWidgetFactory::Registration kFileSystemAppRegistration(tags::kFileSystemApp, &ZQFileSystemApp::create);

ViewPtr fileSystemProgress() { return ev::Center(material::ZQCircularProgressIndicator::make({})); }


// Many widget callbacks capture a shared copy of state_ instead of this, which keeps the app state
// alive as long as the callback is. Callbacks that touch the view's own members need guard(),
// because they can fire after the view is gone.
class FileSystemAppView final : public ev::State<ZQFileSystemApp> {
 public:
  // The order matters: the frame supplies the client, bus, user and runner that the services and
  // the state are built from, and the listeners can only be added once the state exists.
  void initState() override {
    auto& c = context();
    frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                  guard().bind([this] { setState({}); }));
    // Either store may be missing, as when no session is open; the pointers are then null, and
    // body() checks them before it lists anything.
    files_ = ZQProvider<FilesStore>::maybeOf(c);
    folders_ = ZQProvider<FoldersStore>::maybeOf(c);
    // The dialogs start as null because they are made from the user stored in this object, so they
    // are filled in just below.
    ZQFileSystemAppServices services{
        .client = frame_->client().get(),
        .bus = frame_->bus(),
        .user = frame_->user(),
        .customerConfiguration = ZQProvider<ZQCustomerConfiguration>::maybeOf(c),
        .configuration = ZQProvider<ZQConfigurationModel>::maybeOf(c),
        .folders = folders_,
        .files = files_,
        .definitions = frame_->definitions(),
        .users = ZQProvider<UsersStore>::maybeOf(c),
        .userGroups = ZQProvider<UserGroupsStore>::maybeOf(c),
        .customers = ZQProvider<CustomersStore>::maybeOf(c),
        .application = ZQProvider<IApplication>::maybeOf(c),
        .uuids = &ZQUuidFactory::instance(),
        .dialogs = nullptr,
    };
    // The dialogs get a function that returns the context, not the context itself, and it is bound
    // to the guard so that it is tied to the life of this view.
    services.dialogs = makeFileSystemViewDialogs(guard().bind([this]() -> ev::BuildContext* { return &context(); }),
                                                     frame_->client().get(), services.user);
    services.closeDrawer = guard().bind([this] { frame_->closeDrawer(); });
    services.reportError = &ZQApplicationFrame::reportError;
    services.saveText = &ZQApplicationFrame::saveText;
    services.timestamp = &ZQApplicationFrame::timestamp;
    // Held weakly so that the stored download function does not keep the client alive. If the
    // client has gone, or there is no description, the function returns a finished future and
    // writes nothing.
    std::weak_ptr<Client> client = frame_->client();
    services.saveDownload = [client](const std::string& applicationId, const TavrixText& texts,
                                     std::shared_ptr<TavrixStorageDescriptionResult> description) -> Future<void> {
      auto c = client.lock();
      if (!c || !description) return Future<void>::value();
      return FileIo::instance()
          .writeUploadToDownloadFolder(c->http(), applicationId, texts, *description)
          .then([](const std::optional<std::string>&) {});
    };
    services.hiddenFields = frame_->hiddenFields();
    // Without dialogs a question is answered with "no", so a command that needs consent does not
    // go ahead by default. The busy hook uses state_, which is assigned only after this call, so
    // no command may run before initState gets that far.
    frame_->commandHooks({.ask = [dialogs = services.dialogs](const ZQCommandQuestion& question) {
                            return dialogs ? dialogs->question(question) : Future<std::string>::value("no");
                          },
                          .busy = guard().bind([this](bool on) { state_->setBusy(on); })});
    // The services are moved into the state here. Whatever a command needs must be set above this
    // line, and the local object must not be read below it, which is why the next lines ask the
    // frame for the user.
    state_ = std::make_shared<ZQFileSystemAppState>(frame_->info(), std::move(services), frame_->runner());
    // A change reported by the state rebuilds the whole view; there is no finer update for a
    // single pane.
    listener_ = state_->addListener(guard().bind([this] { setState({}); }));
    if (frame_->user()) userListener_ = frame_->user()->addListener(guard().bind([this] { setState({}); }));
    // Starting is put off until after the first frame, so the first build sees the state before
    // start() has run and has to cope with settings that are not loaded.
    postFrameCallback([this] { state_->start(); });
  }

  // The listeners go first, so that nothing the state reports while it is being disposed asks this
  // view to rebuild.
  void dispose() override {
    state_->removeListener(listener_);
    if (frame_->user()) frame_->user()->removeListener(userListener_);
    state_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& t = TavrixText::of(context);
    auto& s = *state_;
    // Read once per build, so that the menu icon and the action button are decided from the same
    // set of gates.
    const auto gates = s.gates();
    return frame_->scaffold({.caption = view().caption(context),
                             .actions = actions(t),
                             .body = body(context, t),
                             .drawer = drawer(t),
                             .floatingActionButton = floatingButton(t, gates),
                             .menuEnabled = gates.menuIconEnabled,
                             .roomForCloseButton = true,
                             .onSlideoutChanged = [this](bool open) { state_->ON_SlideoutOpened(open); }});
  }

 private:
  // ---- App bar ----
  std::vector<ViewPtr> actions(const TavrixText& t) {
    auto& s = *state_;
    auto state = state_;
    ViewPtr fileSearch = ZQListFilterSimple::make(
        {.key = ev::key("file-search"),
         .onFilter = [state](ZQListFilterSimpleFilter f) { state->ON_FileListFilterSimple(f.forModel<TavrixFile>()); },
         .disabled = s.busy() || s.isFocusOnFolders()});
    // With a fixed folder there is no folder pane, so the path and the folder search would have
    // nothing to act on.
    if (s.fixedFolder()) return {fileSearch};
    std::optional<std::string> trailing;
    // The path itself ends at the parent folder; a selected folder below it is added as trailing
    // text. With parent 5 and selection 8 the name of folder 8 is added, while with selection 5
    // nothing is, as the path already ends there. A folder the store does not know adds nothing
    // either.
    if (!s.selectedFolderRecordIds().empty() && s.selectedFolderRecordIds().front() != s.parentFolderId().value_or(0)) {
      if (auto folder = folders_ ? folders_->findById(s.selectedFolderRecordIds().front()) : nullptr) {
        trailing = folder->name;
      }
    }
    ViewPtr folderSearch = ZQListFilterSimple::make(
        {.key = ev::key("folder-search"),
         .onFilter = [state](ZQListFilterSimpleFilter f) { state->ON_FolderListFilterSimple(f.forModel<TavrixFolder>()); },
         .disabled = s.busy()});
    (void)t;
    return {ZQFolderPath::make({.folderId = s.parentFolderId().value_or(0),
                                .trailingText = trailing,
                                .onFolderClick = [state](const std::shared_ptr<TavrixFolder>& folder) {
                                  // A click that carries no folder is passed on as an empty id, so
                                  // the state must accept one.
                                  state->ON_FolderPathClick(folder ? folder->id : std::nullopt);
                                },
                                .clickable = true,
                                .onFolderStack = [state](const std::vector<std::shared_ptr<TavrixFolder>>& stack) {
                                  state->ON_FolderStackChanged(stack);
                                }}),
            // Both fields keep their text while hidden.
            ev::IndexedStack({.children = {folderSearch, fileSearch}, .index = s.isFocusOnFolders() ? 0u : 1u})};
  }

  // ---- Body ----
  ViewPtr body(ev::BuildContext& context, const TavrixText& t) {
    auto& s = *state_;
    // Outside a signed-in session (no stores above it) there is nothing to list.
    if (!folders_ || !files_ || !frame_->client()) return ev::Empty();
    // The progress view is for the first load only. Once settings have been loaded, a later spell
    // without them keeps the panes on screen, so the search fields, scroll positions and splitter
    // are not torn down.
    if (!s.cookieSettingsLoaded() && !loadedOnce_) return fileSystemProgress();
    loadedOnce_ = loadedOnce_ || s.cookieSettingsLoaded();
    ViewPtr files = filePane(context, t);
    if (s.fixedFolder()) return files;
    // The controller is kept while the state's weight equals the one it was made for, so ordinary
    // rebuilds do not disturb the splitter. A new weight, such as one read from saved settings,
    // needs a new controller: 0.3 gives the weights 0.3 and 0.7.
    if (!split_ || splitWeight_ != s.splitterWeight()) {
      splitWeight_ = s.splitterWeight();
      split_ = std::make_shared<ZQSplitViewController>(std::vector<double>{splitWeight_, 1 - splitWeight_});
    }
    auto split = split_;
    auto state = state_;
    return ZQSplitView::make({.key = ev::key("splitter"),
                              .controller = split,
                              .onWeightsChanged = [split, state] {
                                const auto& w = split->weights();
                                // Neither pane can be stored as closed: a first weight of 0.95 is
                                // reported as 0.9 and 0.1, and one of 0.02 as 0.1 and 0.9. Without
                                // weights the first pane gets 0.3. The second value is derived
                                // from the first, so the two add up to 1.
                                const double first = std::clamp(w.empty() ? 0.3 : w.front(), 0.1, 0.9);
                                state->ON_SplitterChanged({first, 1 - first});
                              },
                              .children = {folderPane(context, t), files}});
  }

  // The strip above a pane that shows which of the two has the focus. The colour is taken from the
  // state on each build, so a focus change becomes visible through the rebuild that the state's
  // listener asks for.
  ViewPtr focusBar(FileSystemFocusMode pane) {
    const bool focused = state_->focus() == pane;
    auto state = state_;
    return ev::Gesture({.child = ev::SizedBox({.height = 20.0 / 3,
                                               .child = ev::DecoratedBox({.color = focused
                                                                                       ? ZQMaterialTheme::of(context()).colors.tabIndicator
                                                                                       : ev::ColorRef(ev::Color::rgb(0xEAEAEA)),
                                                                          .child = ev::Empty()})}),
                        .onTap = [state, pane] { state->doUpdateFocus(pane); }});
  }

  // Reacts to the pointer going down, not to a finished tap, so the focus has already moved when a
  // tap, selection or drag inside the pane is handled. Both panes go through here, which keeps
  // their focus handling alike.
  ViewPtr pane(FileSystemFocusMode which, ViewPtr content) {
    auto state = state_;
    return ev::Gesture(
        {.child = ev::Column({.children = {focusBar(which), ev::Expanded({.child = std::move(content)})},
                              .crossAlign = ev::CrossAlign::Stretch}),
         .onPointerDown = [state, which](const ev::PointerEvent&) { state->doUpdateFocus(which); }});
  }

  ViewPtr folderPane(ev::BuildContext& context, const TavrixText& t) {
    auto& s = *state_;
    auto state = state_;
    // The tooltip callbacks run after this build has returned, so they hold a pointer obtained
    // through lasting() and not the address of the reference passed in.
    const TavrixText* texts = &TavrixText::lasting(t);
    ViewPtr toolbar = ev::Column(
        {.children = {ZQApplicationSubToolbar::make(
                          {.children = {ZQDataPagerLimitSelect::make(
                                            {.cookieSettingsName = s.cookieSettingsName() + "-folders",
                                             .tooltip = [texts] { return std::string(texts->numberOfItems()); }}),
                                        ev::Spacer(),
                                        ev::Padding({.padding = ev::EdgeInsets{.right = 10},
                                                     .child = ZQDataPager::make()})}}),
                      ZQParentFolderNavigator::make(
                          {.folderId = s.parentFolderId().value_or(0),
                           .onFolderClick = [state](const std::shared_ptr<TavrixFolder>& folder) {
                             state->ON_ParentNavigatorClick(folder ? folder->id : std::nullopt);
                           },
                           .color = ev::ColorRef(ev::Color::rgb(0xd32f2f))})}});
    // Inactive folders are listed for a root user only; a missing user model counts as an ordinary
    // user.
    const auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
    ViewPtr list = ZQRecordList::of<FoldersStore, TavrixFolder>(
        {.key = ev::key("folders"),
         .store = folders_,
         .parentId = s.parentFolderId().value_or(0),
         .applicationId = state_->applicationId(),
         .ready = s.cookieSettingsLoaded(),
         .showInactive = user && user->isRootUser(),
         .defaultSelection = s.selectedFolderRecordIds(),
         .pageSize = 10,
         .pagingLimit = 3,
         .toolbar = toolbar,
         .sortable = false,
         // A folder change empties the list's selection and then gives it the
         // chosen folder again, which the list reports: that is no new choice,
         // and taking it for one would change folders for ever.
         .onSelectionChanged =
             [state](ev::BuildContext&, const RecordIds& ids) {
               // With folder 7 already chosen, a report of {7} stops here and one of {9} goes on.
               // An empty report also goes on, since clearing the selection is a choice the state
               // has to hear about.
               if (!ids.empty() && ids == state->selectedFolderRecordIds()) return;
               state->ON_FolderSelectionChanged(ids);
             },
         .onItemInfo = [state](ev::BuildContext&, std::int64_t id) { state->ON_FolderItemInfo(id); },
         .onChildFoldersClick = [state](ev::BuildContext&, std::int64_t id) { state->ON_ChildFolderClick(id); },
         .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
           return TavrixText::of(c).folderCount(static_cast<long long>(n));
         },
         .onListTap = [state] { state->ON_FolderListTap(); }});
    (void)t;
    // The provider hands out the model that the state already has and does not create one, so a
    // rebuild keeps the filter that was set from the search field.
    auto filtering = s.folderFiltering();
    return pane(FileSystemFocusMode::folders,
                ZQProvider<ZQListFilteringModel<TavrixFolder>>::make(
                    {.create = [filtering](ev::BuildContext&) { return filtering; }, .child = list}));
  }

  ViewPtr filePane(ev::BuildContext& context, const TavrixText& t) {
    auto& s = *state_;
    auto state = state_;
    const TavrixText* texts = &TavrixText::lasting(t);
    // Neither a missing id nor 0 counts as a folder, so the pane stays hidden until a folder with
    // a positive id is current.
    const bool visible = s.currentFolderId().value_or(0) > 0;
    // The tools appear in the order in which they are added, and the spacer pushes those after it
    // to the right. The conditional ones are left out altogether, so no gaps remain.
    std::vector<ViewPtr> tools{ZQDataPagerLimitSelect::make(
        {.cookieSettingsName = s.cookieSettingsName() + "-files",
         .tooltip = [texts] { return std::string(texts->numberOfItems()); }})};
    if (s.multipleSelect()) tools.push_back(ZQRecordSelector::make());
    tools.push_back(ev::Spacer());
    // A null view must not enter the list of children, hence the test before it is added.
    if (ViewPtr region = regionSelector()) tools.push_back(region);
    tools.push_back(material::ZQIconButton::make({.key = ev::key("field-select"),
                                                  .onPressed = guard().bind([this] { ON_FieldSelectClick(); }),
                                                  .icon = material::ZQIcons::fieldSelect,
                                                  .tooltip = [texts] { return std::string(ZQFileSystemTexts(*texts).selectFields()); }}));
    // Only the first filter is looked at: an empty list or an invalid first row leaves the button
    // in its default colour, whatever the later rows hold.
    const bool sheetFilters = !s.filters().empty() && s.filters().front().isValid();
    tools.push_back(material::ZQIconButton::make(
        {.key = ev::key("list-filter"),
         .onPressed = guard().bind([this] { ON_FilterEditClick(); }),
         .icon = material::ZQIcons::listFilter,
         .tooltip = [texts] { return std::string(texts->filterList()); },
         .color = sheetFilters ? std::optional<ev::ColorRef>(ev::Color::rgb(0x198754)) : std::nullopt}));
    tools.push_back(ZQViewTypeSelector::make({.viewtype = s.viewtype(),
                                              .options = s.offeredViewTypes(),
                                              .onViewTypeChanged = [state](ViewType v) { state->ON_ViewTypeChanged(v); }}));
    if (!s.dropdownOptions().empty()) tools.push_back(optionsMenu(texts));
    if (s.helpFolderCached()) {
      tools.push_back(ZQHelpDropdown::make({.disabled = s.busy() || s.isFocusOnFolders(),
                                            .rootFolder = s.rootFolder(),
                                            .viewerTag = s.tags().fileContentViewerTag}));
    }
    tools.push_back(ev::Padding({.padding = ev::EdgeInsets{.right = 10}, .child = ZQDataPager::make()}));
    // In the DNA folder the records are shown as shops and not as files, so the file type column
    // and the content icon are both dropped.
    const bool dna = s.isDnaFolder();
    // The parent id, selection, fields and view type are read from the state on every build, and
    // what the user does in the list comes back through the callbacks. The list therefore never
    // has to be updated by hand after a command.
    ViewPtr list = ZQRecordList::of<FilesStore, TavrixFile>(
        {.key = ev::key("files"),
         .store = files_,
         .parentId = s.currentFolderId().value_or(0),
         .applicationId = state_->applicationId(),
         .viewType = s.viewtype(),
         .ready = s.cookieSettingsLoaded(),
         .showInactive = s.showInactive(),
         .defaultSelection = s.selectedFileRecordIds(),
         .pageSize = 10,
         .pagingLimit = 5,
         .toolbar = ZQApplicationSubToolbar::make({.children = tools}),
         .fields = s.fileRecordListFields(),
         .fakeMetadataDefinitions = s.fileRecordListFakeMetadataDefinitions(),
         .excludedFields = dna ? std::vector<std::string>{"fileType"} : std::vector<std::string>{},
         .rootFolder = s.rootFolder(),
         .multipleSelect = s.fileListMultipleSelect(),
         .onSelectionChanged = [state](ev::BuildContext&, const RecordIds& ids) { state->ON_FileSelectionChanged(ids); },
         .showFileContentIcon = !dna,
         .onItemInfo = [state](ev::BuildContext&, std::int64_t id) { state->ON_FileItemInfo(id); },
         .onFileContent = [state](ev::BuildContext& c, std::int64_t id, const std::string& name, const std::string& kind) {
           state->ON_FileItemContent(id, name, kind, TavrixText::of(c));
         },
         .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
           return TavrixText::of(c).fileCount(static_cast<long long>(n));
         },
         .onPagingChanged = [state](const GenericListRecords& r) { state->ON_FilesPagingChanged(r.unfiltered, r.filtered); },
         .onEditNext = [state](ev::BuildContext& c, std::int64_t id) { state->ON_EditItemNext(id, TavrixText::of(c)); },
         .onListTap = [state] { state->ON_FileListTap(); },
         .onEmptyListTap = [state] { state->doUpdateFocus(FileSystemFocusMode::files); },
         // The users column's cells are its icons, not drawn texts.
         .componentFields = s.fileRecordListFakeMetadataDefinitions().empty()
                                ? std::vector<std::string>{}
                                : std::vector<std::string>{ZQDnaLinkedUsersIcon::kField},
         .onInstantiateComponent = usersColumn()});
    (void)t;
    auto filtering = s.fileFiltering();
    // While the state is busy a progress view takes the list's place inside the pane, so the focus
    // strip stays and the list cannot be used in the meantime.
    ViewPtr content = s.busy() ? fileSystemProgress()
                               : ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
                                     {.create = [filtering](ev::BuildContext&) { return filtering; }, .child = list});
    // Without a folder the pane is hidden; its list is not built then, so
    // that the empty list's animation does not run out of sight (the next
    // folder starts the list afresh all the same).
    if (!visible) return ev::Empty();
    return pane(FileSystemFocusMode::files, content);
  }

  // ---- File toolbar ----

  // The region field of the shop DNA list, alone in a form over a dummy
  // record, so that it fits into the toolbar; none outside the DNA folder,
  // with a fixed region or without the region's definition.
  ViewPtr regionSelector() {
    auto& s = *state_;
    if (!s.doUpdateDnaRegioSelector()) return nullptr;
    auto definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(context());
    auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context());
    // The field's name can differ per customer; "regio" is used when no customer configuration is
    // found.
    const std::string field = configuration ? configuration->metaDnaRegio() : "regio";
    auto definition = definitions ? definitions->findByName(field) : nullptr;
    // The form finds its field through the definition's id, so a definition without one cannot be
    // shown.
    if (!definition || !definition->id) return nullptr;
    // The same settings while the region is the one the field shows, so that
    // the field keeps its text and focus while the user types.
    if (!regionSettings_ || regionDefinitionId_ != *definition->id || regionShown_ != s.dnaRegio() ||
        regionRootFolder_ != s.rootFolder()) {
      // The container edits fields of an entity, so the region needs a record to live in. Listing
      // a single definition id limits the form to this one field, and the value is set under the
      // same name by which the definition was found.
      auto record = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
      record->metadataDefinitionIds = std::vector<std::int64_t>{*definition->id};
      record->setField(field, Value(s.dnaRegio()));
      auto state = state_;
      // These three values record what the settings are built for; together they are the key that
      // the test above compares on the next build.
      regionDefinitionId_ = *definition->id;
      regionShown_ = s.dnaRegio();
      regionRootFolder_ = s.rootFolder();
      // The settings are const and shared with the container, so a change means a whole new
      // object. Its identity is what tells the two cases apart, and the cached one must therefore
      // be reused while nothing relevant has changed.
      regionSettings_ = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
          .entity = record,
          .metadataDefinitionsStore = definitions,
          .foldersStore = folders_,
          .mode = ZQMetadataContainerMode::edit,
          .viewtype = ViewType::form,
          .rootFolderName = s.rootFolder(),
          .valueChangedCallback = ZQMetadataSettings::ValueChanged::of(
              this, "regionChanged",
              guard().bind([this, state](const IMetadataEditorComponent&, IMetadataEditorState& editor) {
                const Value value = editor.getValue();
                const std::optional<std::string> text =
                    value.isNull() ? std::nullopt : std::optional<std::string>(value.toString());
                // Has to come before the state is told. The state may notify at once and cause a
                // rebuild, and regionSelector() would then find a region other than the one shown
                // and replace the field under the user's hands. A cleared field is noted here as
                // the normalised form of "n_v_t", while the state receives an empty value.
                regionShown_ = ZQFileSystemAppState::normalizedDnaRegio(text.value_or("n_v_t"));
                state->ON_DnaRegioChanged(text);
              })),
          .withBorders = false,
          .withTopBorder = false});
    }
    auto settings = regionSettings_;
    auto model = regionFormModel_;
    // The label and the data part take 100 each and 20 is left over, so the form is 220 wide and
    // fits between the other tools.
    return ev::SizedBox(
        {.width = 2 * kRegionWidth + 20,
         .child = ZQProvider<ZQFormFieldModel>::make(
             {.create = [model](ev::BuildContext&) { return model; },
              .child = ZQMetadataContainer::make({.key = ev::key("dna-regio"), .settings = settings})})});
  }

  void ON_FieldSelectClick() {
    auto& s = *state_;
    auto state = state_;
    // The name is never offered for choosing, and neither are the fields that the current view
    // type hides. The list is put together at each click, so it follows a change of view type.
    std::vector<std::string> excluded{"name"};
    for (const auto& f : s.fieldsHiddenInViewType(s.viewtype())) excluded.push_back(f);
    // Ticking and reordering report the fields with false, while applying reports the state's own
    // current fields with true. The flag is how the state tells a change made along the way from
    // the final one.
    auto changed = [state](const std::vector<std::string>& fields) { state->ON_FieldsChanged(fields, false); };
    ZQFieldSelectDialog::show(context(), {.cookieSettingsName = s.cookieSettingsName(),
                                          .entityClass = "TavrixFile",
                                          .excludedFields = std::move(excluded),
                                          .fields = s.fields(),
                                          .maxItems = 15,
                                          .onApply = [state] { state->ON_FieldsChanged(state->fields(), true); },
                                          .onFieldsChanged = changed,
                                          .onFieldsReordered = changed});
  }

  // Returns as soon as the sheet is shown. The chosen rows arrive later through the callback,
  // which holds the state and not this view.
  void ON_FilterEditClick() {
    auto& s = *state_;
    auto state = state_;
    ZQListFilterEditSheet::show(context(), {.applicationSettingsName = s.cookieSettingsName(),
                                            .cookieSettingsPrefix = s.cookieSettingsPrefix(),
                                            .onListFilter = [state](const std::vector<ListFilterObject>& rows) {
                                              state->ON_ListFilter(rows);
                                            }});
  }

  // The shop DNA list's users column: the linked users of each shop.
  ZQInstantiateComponentCallback usersColumn() {
    // A null callback means that this list has no cells drawn as components, which is the case
    // outside the DNA folder and when the users column is switched off.
    if (!state_->isDnaFolder() || !state_->shouldRenderUsersColumnInShopDnaList()) return nullptr;
    auto state = state_;
    auto user = frame_->user();
    // Captures the state and the user by shared pointer and not this, because the list keeps the
    // callback beyond the current build.
    return [state, user](const ZQMetadataSettings& settings, const TavrixMetadataDefinition& definition,
                         const std::string& tag) -> ViewPtr {
      // Both the tag and the field name must match. The tag belongs to a general text viewer, so
      // without the name test other text columns would turn into user icons as well.
      if (tag != "zq-metadata-viewer-text-input" || definition.name != ZQDnaLinkedUsersIcon::kField) return nullptr;
      const auto& record = settings.entity;
      if (!record) return nullptr;
      // A joker record has no users of its own.
      if (record->name.find('*') != std::string::npos) return ev::SizedBox({.width = 0, .height = 0});
      const std::int64_t id = record->id.value_or(0);
      // The icon starts its count when its state is created, so the key carries the record's id:
      // record 42 gets "dna-users-42". A row that comes to show another record then gets a new
      // icon with its own count, not the old number. Without a user the customer id is 0.
      return ZQDnaLinkedUsersIcon::make({.key = ev::key("dna-users-" + std::to_string(id)),
                                         .customerId = user ? user->customerId().value_or(0) : 0,
                                         .dnaFileId = id,
                                         .active = record->active,
                                         .onTap = [state, id] { state->ON_DnaLinkUsers(id); }});
    };
  }

  ViewPtr optionsMenu(const TavrixText* texts) {
    auto state = state_;
    // The menu opens below the button, also when Enter or Space pressed it.
    return ev::Builder({.builder = [this, state, texts](ev::BuildContext& button) {
      // The builder gives the button a context of its own, whose bounds place the menu; the view's
      // context would give the bounds of the whole application.
      return material::ZQIconButton::make(
          {.onPressed = guard().bind([this, state, texts, &button] {
             // The items are collected when the button is pressed, so the ticks show the options
             // as they are at that moment and not as they were at the last build.
             std::vector<ev::MenuItem> items;
             for (const auto& o : state->dropdownOptions()) {
               const ZQFileSystemTexts areaTexts(*texts);
               // Any kind other than the two tested gets the root folder label, so a new kind of
               // option needs a branch of its own here.
               std::string label(o.kind == FileSystemOption::Kind::multipleSelect ? areaTexts.multipleSelect()
                                 : o.kind == FileSystemOption::Kind::showInactive ? areaTexts.showInactiveItems()
                                                                                   : areaTexts.settingsPerRootFolder());
               // The menu deals in text ids, so the kind travels as its number and is turned back
               // below. An option of kind 1 has the id "1". Unticked labels start with spaces so
               // that they line up with the ticked ones.
               items.push_back({.id = std::to_string(static_cast<int>(o.kind)), .label = (o.checked ? "✓ " : "   ") + label});
             }
             ev::showMenu(context(), {.items = items, .anchor = button.bounds()}).then(guard().bind([state](const std::optional<std::string>& id) {
               // A menu closed without a choice gives no id, and then nothing happens. The lower
               // bound of 0 keeps negative numbers from being cast to a kind.
               const auto kind = id ? parseIntStrict(*id, 0, std::numeric_limits<int>::max()) : std::nullopt;
               if (kind) state->ON_OptionChosen(static_cast<FileSystemOption::Kind>(*kind));
             }));
           }),
           .icon = material::ZQIcons::check,
           .tooltip = [texts] { return std::string(texts->options()); }});
    }});
  }

  // ---- Drawer ----
  ViewPtr drawer(const TavrixText& t) {
    // Without a signed-in user or without a connection it offers nothing.
    if (!frame_->user() || !frame_->user()->isSignedIn() || !frame_->user()->hasConnection()) return ev::Text("not open");
    return frame_->drawer(context(), fileSystemDrawerTable(state_, t, captionText()));
  }

  // The const_casts are needed because context() cannot be called on a const state; the context is
  // only read here. Without a customer configuration a default one stands in, made once and shared
  // by later calls.
  std::string captionText() const {
    auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(const_cast<FileSystemAppView*>(this)->context());
    static const ZQCustomerConfiguration defaults;
    return fileSystemAppCaption(state_->payload(), configuration ? *configuration : defaults,
                                TavrixText::of(const_cast<FileSystemAppView*>(this)->context()));
  }

  // ---- Action button and slide-out ----
  ViewPtr floatingButton(const TavrixText& t, const FileSystemGates& gates) {
    auto& s = *state_;
    // Returning null leaves the button out altogether. It goes while the slide-out is open, for a
    // read-only view, and for a record locked by an approval that somebody else started.
    if (s.readOnly() || s.slideoutOpen() || gates.lockedByApprovalAndNotTheOriginator) return nullptr;
    auto state = state_;
    const TavrixText* texts = &t;
    auto edit = [state, texts] { state->ON_EditClick(*texts); };
    const auto count = static_cast<std::int64_t>(s.selectedRecordIds().size());
    // The focus decides which button is drawn, but both call the same ON_EditClick, so it is up to
    // the state to work out whether folders or files are being edited.
    if (s.isFocusOnFolders()) return ZQFolderFab::make({.onPressed = edit, .selectedCount = count});
    return ZQEditFab::make({.onPressed = edit, .selectedCount = count, .multipleSelect = s.multipleSelect()});
  }

  // Members are destroyed in reverse order, so the frame outlasts this view's hold on state_,
  // which was given a plain client pointer and the runner from it. Keep it declared first.
  std::unique_ptr<ZQApplicationFrame> frame_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<ZQFileSystemAppState> state_;
  ev::ListenerId listener_{};
  ev::ListenerId userListener_{};
  std::shared_ptr<ZQSplitViewController> split_;
  // The weight that split_ was made for. It starts outside the range 0.1 to 0.9 that a drag can
  // report.
  double splitWeight_ = -1;
  bool loadedOnce_ = false;
  static constexpr double kRegionWidth = 100;
  // Cached with the definition id, region and root folder below. The four change together in
  // regionSelector(); only regionShown_ is also set on its own, when the user edits the field.
  std::shared_ptr<const ZQMetadataSettings> regionSettings_;
  std::int64_t regionDefinitionId_ = 0;
  std::string regionShown_;
  std::string regionRootFolder_;
  // Made once for the life of the view, so a rebuild of the toolbar gives the region field the
  // same model again. Without padding the form stays as low as the buttons beside it.
  std::shared_ptr<ZQFormFieldModel> regionFormModel_ = std::make_shared<ZQFormFieldModel>(
      ZQFormFieldModelParams{.dataWidth = kRegionWidth, .labelWidth = kRegionWidth, .topPadding = 0, .bottomPadding = 0});
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQFileSystemApp::createState() const { return std::make_unique<FileSystemAppView>(); }

// Works from the parameters alone, as a caption can be wanted where no state of this view exists;
// without parameters the defaults are used. The returned function holds the payload and the
// configuration but asks for the texts on each call, so it does not depend on the context staying
// alive.
ZQCaptionFunction ZQFileSystemApp::caption(ev::BuildContext& context) const {
  auto info = parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
  auto payload = ZQFileSystemAppParameters::fromText(info->payload);
  auto configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(context);
  return captionOf([payload, configuration] {
    static const ZQCustomerConfiguration defaults;
    return fileSystemAppCaption(*payload, configuration ? *configuration : defaults, rootTexts());
  });
}

}  // namespace tavrix

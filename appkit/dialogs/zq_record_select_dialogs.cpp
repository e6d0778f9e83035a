/*
 * Builds the modal pickers for a folder, for a file among folders and for files of a fixed folder,
 * and answers with futures of record ids. A show function gathers services and window room from
 * the caller's context, opens a PickerView and turns a close without an answer into the ids the
 * picker was opened with. The view's state creates a model in initState, follows it and rebuilds
 * when it notifies; lists, toolbars and footer buttons call back into that model. Closing passes a
 * value whose type has to match the one showDialog was called with. The file pickers also keep a
 * filtering model that the header filter writes and the file list reads.
 */
#include "appkit/dialogs/zq_record_select_dialogs.h"

#include "appkit/dialogs/zq_record_select_models.h"
#include "core/models/lists/list_filter_object.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/selectors/zq_view_type_selector.h"
#include "lists/zq_record_list.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/folders/zq_folder_indicators.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/small/zq_split_view.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

// Shared by the four show functions. The barrier is black at an opacity of 128 / 255, about one
// half, so the page behind stays visible but dimmed.
constexpr ev::DialogOptions kPickerModal{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 128.0 / 255)};

// What the dialog's frame takes of its size around the body.
constexpr double kPickerBodyPadding = 40;
// Taken from the dialog parts' own constants, so the body heights computed below follow when the
// header or footer changes its height.
constexpr double kPickerHeaderAndFooter = material::ZQDialogHeader::kHeight + material::ZQDialogFooter::kHeight;

// Stands in for the body, or for the file pane alone, until the model has something to list.
ViewPtr pickerProgress() { return ev::Center(material::ZQCircularProgressIndicator::make({})); }

// The callbacks come by value and are moved on into the buttons, so the footer owns them after the
// build that made it has returned. The two disabled flags are separate because the pickers rule
// differently on when Cancel is available.
ViewPtr pickerFooter(std::function<void()> cancel, bool cancelDisabled, std::function<void()> apply, bool applyDisabled) {
  // The spacer comes first and takes the free room, which pushes both buttons to the end of the
  // footer.
  return material::ZQDialogFooter::make(
      {.children = {ev::Spacer(),
                    ZQCancelButton::make({.onPressed = std::move(cancel), .disabled = cancelDisabled, .showLabel = true}),
                    ZQApplyButton::make({.onPressed = std::move(apply), .disabled = applyDisabled, .showLabel = true})}});
}

// The width that the picker sizes are derived from. Outside a form there is no provider, so a
// default-made model supplies its standard width and the pickers can still be sized.
double slideoutWidth(ev::BuildContext& context) {
  auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
  return form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth();
}

// The file list's toolbar: the page size (remembered under the picker's
// settings name), the view type (table or tiles) and the pager.
ViewPtr fileToolbar(const std::string& settingsName, ViewType viewtype, const TavrixText& texts,
                    std::function<void(ViewType)> onViewType) {
  // The tooltip closure keeps its own copy of the text, since it can be called after the texts
  // reference is out of reach. The view type goes in as a value: a change is reported through
  // onViewType, and the selector shows it when the model's notification rebuilds the picker.
  return ZQApplicationSubToolbar::make(
      {.children = {ZQDataPagerLimitSelect::make(
                        {.cookieSettingsName = settingsName,
                         .tooltip = [text = std::string(texts.numberOfItems())] { return text; }}),
                    ev::Spacer(),
                    ZQViewTypeSelector::make({.viewtype = viewtype,
                                              .options = {ViewType::table, ViewType::tile},
                                              .onViewTypeChanged = std::move(onViewType)}),
                    ZQDataPager::make()}});
}

// Collects what the model needs from the place that opens the picker. A store handed in by the
// caller wins over the provider's; the file picker passes the two stores of its parameters, the
// other pickers pass none. The user and the application may be missing, and the code using them
// checks for that.
ZQPickerServices pickerServicesOf(ev::BuildContext& context, std::shared_ptr<FoldersStore> folders = nullptr,
                            std::shared_ptr<FilesStore> files = nullptr) {
  // The client goes into the services as a raw pointer, so the picker does not own it; it has to
  // outlive the picker's lookups.
  auto client = ZQProvider<Client>::maybeOf(context);
  return {.client = client.get(),
          .user = ZQProvider<ZQUserInfoModel>::maybeOf(context),
          .folders = folders ? folders : ZQProvider<FoldersStore>::maybeOf(context),
          .files = files ? files : ZQProvider<FilesStore>::maybeOf(context),
          .application = ZQProvider<IApplication>::maybeOf(context)};
}

// What a picker's view carries: the caller's parameters, the services of
// the caller's place, the room it is shown in and, for the fixed-folder
// pickers, whether several files may be chosen.
template <class Params>
class PickerView final : public ev::StatefulView {
 public:
  // The flag defaults to false because the folder picker and the file picker have no use for it;
  // the fixed-folder pickers pass it explicitly.
  PickerView(Params p, ZQPickerServices s, ev::Size room, bool several = false)
      : params(std::move(p)), services(std::move(s)), room(room), several(several) {}
  // Declared without a general definition: every parameter type gets an explicit specialisation
  // that makes its own state class. A further parameter type needs one too, placed before the code
  // that creates such a view, or the program does not link.
  std::unique_ptr<ev::StateBase> createState() const override;
  Params params;
  // A copy made when the picker was opened. The models take another copy, so the view and its
  // model work on the same stores.
  ZQPickerServices services;
  // The window room measured in the caller's context when the picker was opened. Builds reuse this
  // value, so the picker's size is not recomputed from a later window size.
  ev::Size room;
  bool several;
};

// A picker's state rebuilds whenever its model changes, from the start
// that places it to the click that closes it.
template <class Params, class Model>
class PickerState : public ev::State<PickerView<Params>> {
 public:
  // Takes the listener off because closures held by buttons and lists share the model and can keep
  // it alive longer than this state. Relies on follow having run, which the states below see to in
  // initState.
  void dispose() override { model_->removeListener(listener_); }

 protected:
  // Meant to be called once, from initState: a second call would overwrite the listener id and
  // leave the first model's listener registered.
  void follow(std::shared_ptr<Model> model) {
    model_ = std::move(model);
    // Registered before start, so that notifications sent while starting are not missed. The guard
    // ties the callback to the state, since setState must not be reached once the state is
    // disposed.
    listener_ = model_->addListener(this->guard().bind([this] { this->setState({}); }));
    // The returned future is not awaited; progress reaches the view through the model's
    // notifications alone.
    model_->start();
  }
  // Shared with the closures of the built views, which capture a copy of the pointer instead of
  // the state itself.
  std::shared_ptr<Model> model_;

 private:
  ev::ListenerId listener_{};
};

// ---- A folder ----

using PickerFolderSelect = PickerView<ZQFolderSelectDialogParams>;

// Lists the children of one folder at a time. The model holds which parent is listed and what is
// selected; the path, the navigator and the list are rebuilt from it after a click.
class PickerFolderSelectState final : public PickerState<ZQFolderSelectDialogParams, ZQFolderSelectModel> {
 public:
  // The folder to start from and whether to open inside it come from the caller's parameters; the
  // model works out the listed parent from them once it is started.
  void initState() override {
    follow(std::make_shared<ZQFolderSelectModel>(view().services, view().params.folderId, view().params.openInside));
  }
  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    auto model = model_;
    // The model uses 0 and negative values for the top level, while the list, the path and the
    // navigator get plain 0 for it. So -1 becomes 0 and 7 stays 7.
    const std::int64_t parent = model->parentFolderId() > 0 ? model->parentFolderId() : 0;
    ViewPtr body = pickerProgress();
    // Until the first folder fetch has ended the body stays the progress indicator, inside a frame
    // that already has its final size.
    if (model->ready()) {
      // The path shows the listed parent and, behind it, the name of the selected folder. That
      // trailing name is absent when the selection is empty, unknown to the store or the listed
      // folder itself.
      ViewPtr breadcrumb = ZQApplicationSubToolbar::make(
          {.children = {ZQFolderPath::make({.folderId = parent,
                                            .trailingText = model->selectedFolderName(),
                                            .onFolderClick = [model](const std::shared_ptr<TavrixFolder>& f) {
                                              // A click that carries no folder is passed on as no
                                              // id, which the model takes as the top level.
                                              model->ON_FolderPathClick(f ? f->id : std::nullopt);
                                            },
                                            .clickable = true}),
                        ev::Spacer(), ZQDataPager::make()}});
      // The key contains the parent, for example folders-7, so a list of another parent is a
      // different view to the framework and not the old one with new parameters. Inactive folders
      // are listed for a root user; without a user they are left out.
      ViewPtr list = ZQRecordList::of<FoldersStore, TavrixFolder>(
          {.key = ev::key("folders-" + std::to_string(parent)),
           .store = view().services.folders,
           .parentId = parent,
           .showInactive = view().services.user && view().services.user->isRootUser(),
           .defaultSelection = model->selectedFolderRecordIds(),
           .toolbar = breadcrumb,
           .sortable = false,
           .onSelectionChanged = [model](ev::BuildContext&, const RecordIds& ids) { model->ON_FolderSelectionChanged(ids); },
           .showItemInfoIcon = false,
           .showResourceLockIcon = false,
           .onChildFoldersClick = [model](ev::BuildContext&, std::int64_t id) { model->ON_ChildFolderClick(id); },
           .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
             return TavrixText::of(c).folderCount(static_cast<long long>(n));
           }});
      // The navigator keeps its own height and the list expands into the rest, while stretching
      // gives both the full width.
      body = ev::Column({.children = {ZQParentFolderNavigator::make(
                                          {.folderId = parent,
                                           .onFolderClick = [model](const std::shared_ptr<TavrixFolder>& f) {
                                             // The folder handed over is the one now listed, not
                                             // its parent; the model looks up the parent itself.
                                             model->ON_ParentNavigatorClick(f ? f->id : std::nullopt);
                                           }}),
                                      ev::Expanded({.child = list})},
                         .crossAlign = ev::CrossAlign::Stretch});
    }
    // Computed outside the ready branch, because the frame needs the size while the progress
    // indicator is still showing.
    const auto size = folderPickerSize(view().room.width, view().room.height, slideoutWidth(context));
    // The body gets a fixed size: the picker's size less what the frame uses. In a room of 1000 by
    // 800 with a slideout width of 500 the picker is 500 by 480, so the body is 460 wide and its
    // height is 480 less the dialog's extra height, the header and footer, and 40 of padding.
    body = ev::SizedBox({.width = size.width - kPickerBodyPadding,
                         .height = size.height - material::ZQDialog::kExtraHeight - kPickerHeaderAndFooter - kPickerBodyPadding,
                         .child = body});
    // Cancel stays enabled here, even during loading, so a picker whose start failed can still be
    // left. Both buttons close with a std::int64_t, the type this dialog was opened for. The
    // height leaves out the extra height, just as the body's does.
    return material::ZQDialog::make(
        {.width = size.width,
         .height = size.height - material::ZQDialog::kExtraHeight,
         .footer = pickerFooter([&context, model] { ev::closeDialog<std::int64_t>(context, model->cancelValue()); }, false,
                          [&context, model] { ev::closeDialog<std::int64_t>(context, model->applyValue()); },
                          model->applyDisabled()),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = body})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [text = std::string(texts.selectAFolder())] { return text; }})});
  }

};
template <>
std::unique_ptr<ev::StateBase> PickerFolderSelect::createState() const {
  return std::make_unique<PickerFolderSelectState>();
}

// ---- A file among the folders ----

using PickerFileSelect = PickerView<ZQFileSelectDialogParams>;

// Shows folders on the left and the files of the current folder on the right. One pane has the
// focus, and the model keeps it because the header filter depends on it as well.
class PickerFileSelectState final : public PickerState<ZQFileSelectDialogParams, ZQFileSelectModel> {
 public:
  // The view's services already contain the caller's own stores where the parameters gave some, so
  // the model and the two lists read the same records.
  void initState() override {
    follow(std::make_shared<ZQFileSelectModel>(view().services, view().params.fileId, view().params.startFolderId));
  }
  // Detaches from the model first, so that no rebuild comes from it while the filtering model is
  // being disposed.
  void dispose() override {
    PickerState::dispose();
    filtering_->dispose();
  }
  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    auto model = model_;
    ViewPtr body = pickerProgress();
    // Stays empty until the model is ready, so the filter appears together with the panes it acts
    // on.
    std::vector<ViewPtr> headerActions;
    if (model->ready()) {
      auto filtering = filtering_;
      // The filter applies to files, so it is disabled while the folder pane has the focus and
      // while files are being fetched.
      headerActions.push_back(ZQListFilterSimple::make(
          {.onFilter = [filtering](ZQListFilterSimpleFilter f) { filtering->setListFilterImpl2(f.forModel<TavrixFile>()); },
           .disabled = model->loading() || model->focusOnFolders()}));
      // The weights of the remembered settings once they are read.
      if (!split_ || splitWeight_ != model->splitterWeight()) {
        // Reached on the first ready build and whenever the model's weight differs from the one
        // used last. If the weight goes from 0.5 to 0.3, the next build makes a controller with
        // 0.3 and 0.7; later builds keep that one, so the divider is not reset by unrelated
        // notifications.
        splitWeight_ = model->splitterWeight();
        split_ = std::make_shared<ZQSplitViewController>(std::vector<double>{splitWeight_, 1 - splitWeight_});
      }
      auto split = split_;
      // The same computation as for the frame below; the two have to agree or the panes would not
      // fit the dialog's body.
      const auto room = filePickerSize(view().room.width, view().room.height, slideoutWidth(context));
      // With a room of 1000 by 800 and a slideout width of 300 the picker is 800 by 640. The panes
      // then share a width of 760 and the height left after the frame's parts.
      body = ev::SizedBox({.width = room.width - kPickerBodyPadding,
                           .height = room.height - material::ZQDialog::kExtraHeight - kPickerHeaderAndFooter - kPickerBodyPadding,
                           .child = ZQSplitView::make({.controller = split,
                                .onWeightsChanged = [model, split] {
                                  // Each pane keeps between a tenth and nine tenths.
                                  model->ON_SplitterChanged({std::clamp(split->weights().front(), 0.1, 0.9)});
                                },
                                .children = {folderPane(context), filePane(context, texts)}})});
    }
    // Needed before the model is ready too, since the dialog keeps one size from the progress
    // indicator to the finished panes.
    const auto size = filePickerSize(view().room.width, view().room.height, slideoutWidth(context));
    // Unlike in the folder picker, Cancel is disabled while files are being fetched. It becomes
    // available again after a failed fetch as well, because the model clears its loading flag on
    // both outcomes.
    return material::ZQDialog::make(
        {.width = size.width,
         .height = size.height - material::ZQDialog::kExtraHeight,
         .footer = pickerFooter([&context, model] { ev::closeDialog<std::int64_t>(context, model->cancelValue()); },
                                model->loading(),
                                [&context, model] { ev::closeDialog<std::int64_t>(context, model->applyValue()); },
                                model->applyDisabled()),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = body})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [text = std::string(texts.selectAFile())] { return text; },
              .actions = headerActions})});
  }

 private:
  // A pane under its focus strip; a press anywhere in it moves the focus there.
  ViewPtr pane(ev::BuildContext& context, bool folders, ViewPtr content) {
    auto model = model_;
    // One comparison serves both panes: with folders false it holds exactly when the focus is not
    // on the folders, so one strip is highlighted at a time.
    const bool focused = model->focusOnFolders() == folders;
    // The strip takes the theme's indicator colour when its pane has the focus and a light grey
    // otherwise.
    ViewPtr strip = ev::Gesture(
        {.child = ev::SizedBox({.height = 20.0 / 3,
                                .child = ev::DecoratedBox({.color = focused ? ZQMaterialTheme::of(context).colors.tabIndicator
                                                                            : ev::ColorRef(ev::Color::rgb(0xEAEAEA)),
                                                           .child = ev::Empty()})}),
         .onTap = [model, folders] { model->setFocusOnFolders(folders); }});
    // Pointer-down covers the whole pane, so the focus moves as soon as it is pressed. If a press
    // on the strip reports twice, the second call changes nothing, because the model ignores a
    // focus it already has.
    return ev::Gesture({.child = ev::Column({.children = {strip, ev::Expanded({.child = std::move(content)})},
                                             .crossAlign = ev::CrossAlign::Stretch}),
                        .onPointerDown = [model, folders](const ev::PointerEvent&) { model->setFocusOnFolders(folders); }});
  }

  // Lists the siblings of the current folder, that is, the children of the model's parent folder,
  // under a navigator that leads one level up.
  ViewPtr folderPane(ev::BuildContext& context) {
    auto model = model_;
    const auto& s = view().services;
    // No parent means the top level, which the list and the navigator know as 0.
    const std::int64_t parent = model->parentFolderId().value_or(0);
    // The list is told to wait until the settings are loaded. It marks the model's selected
    // folders, so a folder chosen by code, such as the one holding the opened file, shows as
    // selected too.
    return pane(
        context, true,
        ev::Column(
            {.children = {ZQParentFolderNavigator::make({.folderId = parent,
                                                         .onFolderClick = [model](const std::shared_ptr<TavrixFolder>& f) {
                                                           model->ON_ParentNavigatorClick(f ? f->id : std::nullopt);
                                                         }}),
                          ev::Expanded({.child = ZQRecordList::of<FoldersStore, TavrixFolder>(
                                            {.store = s.folders,
                                             .parentId = parent,
                                             .ready = model->settingsLoaded(),
                                             .showInactive = s.user && s.user->isRootUser(),
                                             .defaultSelection = model->selectedFolderIds(),
                                             .sortable = false,
                                             .onSelectionChanged = [model](ev::BuildContext&, const RecordIds& ids) {
                                               // Selecting a folder makes it the current one, so
                                               // this call also changes what the file pane lists.
                                               model->ON_FolderSelectionChanged(ids);
                                             },
                                             .showItemInfoIcon = false,
                                             .showResourceLockIcon = false,
                                             .onChildFoldersClick = [model](ev::BuildContext&, std::int64_t id) {
                                               // Goes down a level: the clicked folder becomes the
                                               // listed parent, and no folder is current until one
                                               // is selected.
                                               model->ON_ChildFolderClick(id);
                                             },
                                             .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
                                               return TavrixText::of(c).folderCount(static_cast<long long>(n));
                                             },
                                             .onListTap = [model] { model->setFocusOnFolders(true); }})})}}));
  }

  // Rebuilt from the model after every notification; the list below does not need to be told
  // separately that the current folder changed.
  ViewPtr filePane(ev::BuildContext& context, const TavrixText& texts) {
    auto model = model_;
    auto filtering = filtering_;
    const auto& s = view().services;
    // The progress indicator replaces the list but stays inside the pane, so the focus strip and
    // the press handling keep working during a fetch.
    if (model->loading()) return pane(context, false, pickerProgress());
    // The provider hands down the state's own filtering model instead of making a new one. A
    // filter typed in the header therefore still applies after the list was taken out for a fetch
    // and put back.
    return pane(context, false,
                ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
                    {.create = [filtering](ev::BuildContext&) { return filtering; },
                     .child = ZQRecordList::of<FilesStore, TavrixFile>(
                         {.store = s.files,
                          // Without a current folder: the files without a parent folder.
                          .parentId = model->currentFolderId().value_or(0),
                          .viewType = model->viewtype(),
                          .ready = model->settingsLoaded(),
                          .defaultSelection = model->selectedFileIds(),
                          .toolbar = fileToolbar(model->cookieSettingsName(), model->viewtype(), texts,
                                                 [model](ViewType v) { model->ON_ViewTypeChanged(v); }),
                          .onSelectionChanged = [model](ev::BuildContext&, const RecordIds& ids) {
                            // The model also moves the focus to the files here, which enables the
                            // header filter.
                            model->ON_FileSelectionChanged(ids);
                          },
                          .showItemInfoIcon = false,
                          .showResourceLockIcon = false,
                          .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
                            return TavrixText::of(c).fileCount(static_cast<long long>(n));
                          },
                          .onListTap = [model] { model->setFocusOnFolders(false); }})}));
  }

  // Belongs to the state and not to a build, because the header filter and the file list have to
  // share one instance across rebuilds.
  std::shared_ptr<ZQListFilteringModel<TavrixFile>> filtering_ = std::make_shared<ZQListFilteringModel<TavrixFile>>();
  // Null until the first build with a ready model, which is when the remembered weight is known.
  std::shared_ptr<ZQSplitViewController> split_;
  // The weight split_ was made with, kept to tell when the model's has moved on.
  double splitWeight_ = 0;
};
template <>
std::unique_ptr<ev::StateBase> PickerFileSelect::createState() const {
  return std::make_unique<PickerFileSelectState>();
}

// ---- Files of a fixed folder ----

using PickerFixedFolderSelect = PickerView<ZQFixedFolderSelectDialogParams>;

// Serves both fixed-folder pickers. The view's several flag decides on multiple selection, on the
// title and on whether the answer is one id or a list.
class FixedPickerFolderSelectState final
    : public PickerState<ZQFixedFolderSelectDialogParams, ZQFixedFolderSelectModel> {
 public:
  void initState() override {
    const auto& p = view().params;
    // For a single file the list has exactly one entry, which the close handlers below count on
    // when they take the front. Preselected 7 and 9 become 7, and nothing becomes -1. For several
    // files the list goes through unchanged and may be empty.
    const std::vector<std::int64_t> openedWith =
        view().several ? p.preselected : std::vector<std::int64_t>{p.preselected.empty() ? -1 : p.preselected.front()};
    // Set before the model is followed, so the caller's filter is in place for the first list
    // shown. It uses another setter than the header filter does, and the closure holds its own
    // copy of the predicate.
    if (auto filter = p.filter) {
      filtering_->setListFilterImpl3(ZQListFilteringModel<TavrixFile>::makeFilter(
          [filter](const ZQListFilteringModel<TavrixFile>::Records& records) {
            // Builds a new collection and leaves the given records untouched; those that pass keep
            // their order.
            ZQListFilteringModel<TavrixFile>::Records kept;
            for (const auto& r : records) {
              if (filter(*r)) kept.push_back(r);
            }
            return kept;
          }));
    }
    // The model gets the ids as opened, -1 included, and sorts out for itself which of them can be
    // selected.
    follow(std::make_shared<ZQFixedFolderSelectModel>(
        view().services,
        ZQFixedFolderSelectModel::Params{.openedWith = openedWith, .several = view().several, .folderId = p.fixedFolderId}));
  }
  // The same order as in the file picker: first the model's listener, then the filter.
  void dispose() override {
    PickerState::dispose();
    filtering_->dispose();
  }
  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const bool several = view().several;
    auto model = model_;
    auto filtering = filtering_;
    std::vector<std::string> fields;
    // The name column is added through the appended definitions below, so it is dropped here, and
    // repeated columns count once. The columns size, name, size give just size. The first
    // occurrence decides the order.
    for (const auto& f : view().params.columns) {
      if (f != "name" && std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    }
    ViewPtr body = pickerProgress();
    // Waits for the settings as well as the files, since the list needs the remembered view type
    // to be right when it first appears.
    if (model->settingsLoaded() && !model->loading()) {
      // A folder id that is not positive is passed on as 0. The list starts with the model's
      // selection marked and allows more than one file when several is set.
      body = ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
          {.create = [filtering](ev::BuildContext&) { return filtering; },
           .child = ZQRecordList::of<FilesStore, TavrixFile>(
               {.store = view().services.files,
                .parentId = view().params.fixedFolderId > 0 ? view().params.fixedFolderId : 0,
                .viewType = model->viewtype(),
                .defaultSelection = model->selectedFileRecordIds(),
                .toolbar = fileToolbar(model->cookieSettingsName(), model->viewtype(), texts,
                                       [model](ViewType v) { model->ON_ViewTypeChanged(v); }),
                .fields = fields,
                .appendedDefinitionNames = {"name"},
                .multipleSelect = several,
                .onSelectionChanged = [model](ev::BuildContext&, const RecordIds& ids) { model->ON_FileSelectionChanged(ids); },
                .showItemInfoIcon = false,
                .showResourceLockIcon = false,
                .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
                  return TavrixText::of(c).fileCount(static_cast<long long>(n));
                }})});
    }
    // The type given to closeDialog has to match the showDialog call that opened this view: a list
    // when several is set, a single id otherwise. The show functions pass the flag accordingly.
    auto cancel = [&context, several, model] {
      if (several) {
        ev::closeDialog<std::vector<std::int64_t>>(context, model->cancelValue());
      } else {
        // Taking the front needs at least one entry; initState opens the model with exactly one id
        // in this case, -1 if there was no file.
        ev::closeDialog<std::int64_t>(context, model->cancelValue().front());
      }
    };
    // Apply is disabled while nothing is selected, so the single-file branch has an entry to take
    // when the button can be pressed.
    auto apply = [&context, several, model] {
      if (several) {
        ev::closeDialog<std::vector<std::int64_t>>(context, model->applyValue());
      } else {
        ev::closeDialog<std::int64_t>(context, model->applyValue().front());
      }
    };
    // Copied into a string that the header's title closure then captures, so it does not depend on
    // the texts of this build.
    const std::string title = several ? (std::string(texts.selectOneOrMoreItems()))
                                      : (std::string(texts.selectAnItem()));
    const auto size = filePickerSize(view().room.width, view().room.height, slideoutWidth(context));
    // The header filter is there from the first build and is not disabled, since this picker has
    // no folder pane to compete for the focus.
    return material::ZQDialog::make(
        {.width = size.width,
         .height = size.height - material::ZQDialog::kExtraHeight,
         .footer = pickerFooter(cancel, model->loading(), apply, model->applyDisabled()),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = body})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [title] { return title; },
              .actions = {ZQListFilterSimple::make({.onFilter = [filtering](ZQListFilterSimpleFilter f) {
                filtering->setListFilterImpl2(f.forModel<TavrixFile>());
              }})}})});
  }

 private:
  // One instance for the state's lifetime; it carries the caller's predicate and the typed filter
  // at once.
  std::shared_ptr<ZQListFilteringModel<TavrixFile>> filtering_ = std::make_shared<ZQListFilteringModel<TavrixFile>>();
};
template <>
std::unique_ptr<ev::StateBase> PickerFixedFolderSelect::createState() const {
  return std::make_unique<FixedPickerFolderSelectState>();
}

// Exists for its constructor: it hands the show functions to the metadata dialogs as plain
// function pointers, so that side can open the pickers without including them.
struct PickerRegistration {
  PickerRegistration() {
    // This runs during static initialisation, whose order between translation units is not fixed.
    // The setters therefore must not rely on globals of another unit that are built at run time.
    ZQMetadataDialogs::setFileSelect(&ZQFileSelectDialog::show);
    ZQMetadataDialogs::setFolderSelect(&ZQFolderSelectDialog::show);
    ZQMetadataDialogs::setFixedFolderFileSelect(&ZQFixedFolderFileSelectDialog::show);
    ZQMetadataDialogs::setFixedFolderFilesSelect(&ZQFixedFolderFilesSelectDialog::show);
  }
};

}  // namespace

// Opens the picker and returns at once; the future completes when the dialog closes.
Future<std::int64_t> ZQFileSelectDialog::show(ev::BuildContext& context, const ZQFileSelectDialogParams& p) {
  // This is the one picker whose parameters can bring their own folder and file stores.
  auto services = pickerServicesOf(context, p.folders, p.files);
  // Copied out because the continuation runs after this function has returned. Opened with 12 and
  // closed without a value, the picker answers 12.
  const std::int64_t opened = p.fileId;
  const ev::Size room = material::ZQDialog::windowRoom(context);
  // The builder captures copies of the parameters and services, so it can run after the caller's
  // reference has ended and can run more than once.
  return ev::showDialog<std::int64_t>(
             context,
             [p, services, room](ev::BuildContext&) { return std::make_shared<const PickerFileSelect>(p, services, room); },
             kPickerModal)
      .then([opened](const std::optional<std::int64_t>& answer) { return answer.value_or(opened); });
}

// Follows the same course as the file picker, but with the stores of the surrounding providers,
// and answers p.folderId when the dialog closes without a value.
Future<std::int64_t> ZQFolderSelectDialog::show(ev::BuildContext& context, const ZQFolderSelectDialogParams& p) {
  auto services = pickerServicesOf(context);
  const std::int64_t opened = p.folderId;
  const ev::Size room = material::ZQDialog::windowRoom(context);
  return ev::showDialog<std::int64_t>(
             context,
             [p, services, room](ev::BuildContext&) { return std::make_shared<const PickerFolderSelect>(p, services, room); },
             kPickerModal)
      .then([opened](const std::optional<std::int64_t>& answer) { return answer.value_or(opened); });
}

// The single-file form: the view is made with several set to false, which makes its state close
// with one id.
Future<std::int64_t> ZQFixedFolderFileSelectDialog::show(ev::BuildContext& context,
                                                         const ZQFixedFolderSelectDialogParams& p) {
  auto services = pickerServicesOf(context);
  // Uses the same rule as the state's initState: the first preselected file, or -1 for none. Keep
  // the two alike, or a close without a value and Cancel would answer differently.
  const std::int64_t opened = p.preselected.empty() ? -1 : p.preselected.front();
  const ev::Size room = material::ZQDialog::windowRoom(context);
  return ev::showDialog<std::int64_t>(
             context,
             [p, services, room](ev::BuildContext&) {
               return std::make_shared<const PickerFixedFolderSelect>(p, services, room, false);
             },
             kPickerModal)
      .then([opened](const std::optional<std::int64_t>& answer) { return answer.value_or(opened); });
}

// The form for several files: it passes true, and its dialog type is a list to match what the
// state closes with.
Future<std::vector<std::int64_t>> ZQFixedFolderFilesSelectDialog::show(ev::BuildContext& context,
                                                                       const ZQFixedFolderSelectDialogParams& p) {
  auto services = pickerServicesOf(context);
  // Copies the whole list, since the parameters may be gone when the answer arrives. An empty
  // preselection comes back as an empty list.
  const auto opened = p.preselected;
  const ev::Size room = material::ZQDialog::windowRoom(context);
  return ev::showDialog<std::vector<std::int64_t>>(
             context,
             [p, services, room](ev::BuildContext&) {
               return std::make_shared<const PickerFixedFolderSelect>(p, services, room, true);
             },
             kPickerModal)
      .then([opened](const std::optional<std::vector<std::int64_t>>& answer) { return answer.value_or(opened); });
}

namespace {
// Nothing refers to this object; building it is what registers the pickers. It has to stay at
// namespace scope so that this happens without a call.
const PickerRegistration kPickerRegistration;
}  // namespace

}  // namespace tavrix

#include "applications/dialogs/zq_record_select_dialogs.h"

#include "applications/dialogs/zq_record_select_models.h"
#include "core/models/lists/list_filter_object.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/pager/zq_data_pager.h"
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
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

constexpr ev::DialogOptions kPickerModal{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 128.0 / 255)};

ViewPtr pickerProgress() { return ev::Center(material::ZQCircularProgressIndicator::make({})); }

ViewPtr pickerFooter(std::function<void()> cancel, bool cancelDisabled, std::function<void()> apply, bool applyDisabled) {
  return material::ZQDialogFooter::make(
      {.children = {ev::Spacer(),
                    ZQCancelButton::make({.onPressed = std::move(cancel), .disabled = cancelDisabled, .showLabel = true}),
                    ZQApplyButton::make({.onPressed = std::move(apply), .disabled = applyDisabled, .showLabel = true})}});
}

ZQPickerServices pickerServicesOf(ev::BuildContext& context, std::shared_ptr<FoldersStore> folders = nullptr,
                            std::shared_ptr<FilesStore> files = nullptr) {
  auto client = ZQProvider<Client>::maybeOf(context);
  return {.client = client.get(),
          .user = ZQProvider<ZQUserInfoModel>::maybeOf(context),
          .folders = folders ? folders : ZQProvider<FoldersStore>::maybeOf(context),
          .files = files ? files : ZQProvider<FilesStore>::maybeOf(context)};
}

// ---- A folder ----

class PickerFolderSelect final : public ev::StatefulView {
 public:
  PickerFolderSelect(ZQFolderSelectDialogParams p, ZQPickerServices s) : params(p), services(std::move(s)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  ZQFolderSelectDialogParams params;
  ZQPickerServices services;
};

class PickerFolderSelectState final : public ev::State<PickerFolderSelect> {
 public:
  void initState() override {
    model_ = std::make_shared<ZQFolderSelectModel>(view().services, view().params.folderId, view().params.openInside);
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    model_->start();
  }
  void dispose() override { model_->removeListener(listener_); }
  ViewPtr build(ev::BuildContext& context) override {
    const bool nl = TavrixText::isDutch(context);
    auto model = model_;
    const std::int64_t parent = model->parentFolderId() > 0 ? model->parentFolderId() : 0;
    ViewPtr body = pickerProgress();
    if (model->ready()) {
      ViewPtr breadcrumb = ZQApplicationSubToolbar::make(
          {.children = {ZQFolderPath::make({.folderId = parent,
                                            .trailingText = model->selectedFolderName(),
                                            .onFolderClick = [model](const std::shared_ptr<TavrixFolder>& f) {
                                              model->ON_FolderPathClick(f ? f->id : std::nullopt);
                                            },
                                            .clickable = true}),
                        ev::Spacer(), ZQDataPager::make()}});
      ViewPtr list = ZQRecordList::of<FoldersStore, TavrixFolder>(
          {.key = ev::key("folders-" + std::to_string(parent)),
           .store = view().services.folders,
           .parentId = parent,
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
      body = ev::Column({.children = {ZQParentFolderNavigator::make(
                                          {.folderId = parent,
                                           .onFolderClick = [model](const std::shared_ptr<TavrixFolder>& f) {
                                             model->ON_ParentNavigatorClick(f ? f->id : std::nullopt);
                                           }}),
                                      ev::Expanded({.child = list})}});
    }
    return material::ZQDialog::make(
        {.width = 640,
         .height = 600,
         .footer = pickerFooter([&context, model] { ev::closeDialog<std::int64_t>(context, model->cancelValue()); }, false,
                          [&context, model] { ev::closeDialog<std::int64_t>(context, model->applyValue()); },
                          model->applyDisabled()),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = body})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [nl] { return std::string(nl ? "Selecteer een map" : "Select a folder"); }})});
  }

 private:
  std::shared_ptr<ZQFolderSelectModel> model_;
  ev::ListenerId listener_{};
};
std::unique_ptr<ev::StateBase> PickerFolderSelect::createState() const { return std::make_unique<PickerFolderSelectState>(); }

// ---- A file among the folders ----

class PickerFileSelect final : public ev::StatefulView {
 public:
  PickerFileSelect(ZQFileSelectDialogParams p, ZQPickerServices s) : params(std::move(p)), services(std::move(s)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  ZQFileSelectDialogParams params;
  ZQPickerServices services;
};

class PickerFileSelectState final : public ev::State<PickerFileSelect> {
 public:
  void initState() override {
    model_ = std::make_shared<ZQFileSelectModel>(view().services, view().params.fileId, view().params.startFolderId);
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    model_->start();
  }
  void dispose() override {
    model_->removeListener(listener_);
    filtering_->dispose();
  }
  ViewPtr build(ev::BuildContext& context) override {
    const bool nl = TavrixText::isDutch(context);
    auto model = model_;
    const auto& s = view().services;
    ViewPtr body = pickerProgress();
    std::vector<ViewPtr> headerActions;
    if (model->positioned()) {
      auto filtering = filtering_;
      headerActions.push_back(ZQListFilterSimple::make(
          {.onFilter = [filtering](ZQListFilterSimpleFilter f) { filtering->setListFilterImpl2(f.forModel<TavrixFile>()); },
           .disabled = model->loading() || model->focusOnFolders()}));
      const std::int64_t parent = model->parentFolderId().value_or(0);
      ViewPtr folders = ev::Column(
          {.children = {ZQParentFolderNavigator::make({.folderId = parent,
                                                       .onFolderClick = [model](const std::shared_ptr<TavrixFolder>& f) {
                                                         model->ON_ParentNavigatorClick(f ? f->id : std::nullopt);
                                                       }}),
                        ev::Expanded({.child = ZQRecordList::of<FoldersStore, TavrixFolder>(
                                          {.store = s.folders,
                                           .parentId = parent,
                                           .defaultSelection = model->selectedFolderIds(),
                                           .sortable = false,
                                           .onSelectionChanged = [model](ev::BuildContext&, const RecordIds& ids) {
                                             model->ON_FolderSelectionChanged(ids);
                                           },
                                           .showItemInfoIcon = false,
                                           .showResourceLockIcon = false,
                                           .onChildFoldersClick = [model](ev::BuildContext&, std::int64_t id) {
                                             model->ON_ChildFolderClick(id);
                                           },
                                           .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
                                             return TavrixText::of(c).folderCount(static_cast<long long>(n));
                                           },
                                           .onListTap = [model] { model->setFocusOnFolders(true); }})})}});
      ViewPtr files = model->loading()
                          ? pickerProgress()
                          : ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
                                {.create = [filtering](ev::BuildContext&) { return filtering; },
                                 .child = ZQRecordList::of<FilesStore, TavrixFile>(
                                     {.store = s.files,
                                      .parentId = model->currentFolderId().value_or(-1),
                                      .defaultSelection = model->selectedFileIds(),
                                      .toolbar = ZQApplicationSubToolbar::make({.children = {ev::Spacer(), ZQDataPager::make()}}),
                                      .onSelectionChanged = [model](ev::BuildContext&, const RecordIds& ids) {
                                        model->ON_FileSelectionChanged(ids);
                                      },
                                      .showItemInfoIcon = false,
                                      .showResourceLockIcon = false,
                                      .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
                                        return TavrixText::of(c).fileCount(static_cast<long long>(n));
                                      },
                                      .onListTap = [model] { model->setFocusOnFolders(false); }})});
      body = ev::SizedBox(
          {.width = 1060, .height = 500, .child = ZQSplitView::make({.controller = split_, .children = {folders, files}})});
    }
    return material::ZQDialog::make(
        {.width = 1100,
         .height = 700,
         .footer = pickerFooter([&context, model] { ev::closeDialog<std::int64_t>(context, model->cancelValue()); },
                          model->loading(),
                          [&context, model] { ev::closeDialog<std::int64_t>(context, model->applyValue()); },
                          model->applyDisabled()),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = body})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [nl] { return std::string(nl ? "Selecteer een bestand" : "Select a file"); },
              .actions = headerActions})});
  }

 private:
  std::shared_ptr<ZQFileSelectModel> model_;
  ev::ListenerId listener_{};
  std::shared_ptr<ZQListFilteringModel<TavrixFile>> filtering_ = std::make_shared<ZQListFilteringModel<TavrixFile>>();
  std::shared_ptr<ZQSplitViewController> split_ = std::make_shared<ZQSplitViewController>(std::vector<double>{0.3, 0.7});
};
std::unique_ptr<ev::StateBase> PickerFileSelect::createState() const { return std::make_unique<PickerFileSelectState>(); }

// ---- Files of a fixed folder ----

class PickerFixedFolderSelect final : public ev::StatefulView {
 public:
  PickerFixedFolderSelect(ZQFixedFolderSelectDialogParams p, ZQPickerServices s, bool several)
      : params(std::move(p)), services(std::move(s)), several(several) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  ZQFixedFolderSelectDialogParams params;
  ZQPickerServices services;
  bool several;
};

class FixedPickerFolderSelectState final : public ev::State<PickerFixedFolderSelect> {
 public:
  void initState() override {
    for (auto id : view().params.preselected) {
      if (id > 0) selected_.push_back(id);
    }
    if (!view().several && selected_.size() > 1) selected_.resize(1);
    if (auto filter = view().params.filter) {
      filtering_->setListFilterImpl3(ZQListFilteringModel<TavrixFile>::makeFilter(
          [filter](const ZQListFilteringModel<TavrixFile>::Records& records) {
            ZQListFilteringModel<TavrixFile>::Records kept;
            for (const auto& r : records) {
              if (filter(*r)) kept.push_back(r);
            }
            return kept;
          }));
    }
    // The folder's files are fetched at every opening.
    loading_ = true;
    auto files = view().services.files;
    const std::int64_t folder = view().params.fixedFolderId;
    if (files && folder > 0) {
      files->fetch(Value(folder)).whenComplete(guard().bind([this] { setState([this] { loading_ = false; }); }));
    } else {
      loading_ = false;
    }
  }
  void dispose() override { filtering_->dispose(); }
  ViewPtr build(ev::BuildContext& context) override {
    const bool nl = TavrixText::isDutch(context);
    const bool several = view().several;
    const auto opened = view().params.preselected;
    auto filtering = filtering_;
    std::vector<std::string> fields;
    for (const auto& f : view().params.columns) {
      if (f != "name" && std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    }
    ViewPtr body = loading_ ? pickerProgress()
                            : ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
                                  {.create = [filtering](ev::BuildContext&) { return filtering; },
                                   .child = ZQRecordList::of<FilesStore, TavrixFile>(
                                       {.store = view().services.files,
                                        .parentId = view().params.fixedFolderId > 0 ? view().params.fixedFolderId : 0,
                                        .defaultSelection = selected_,
                                        .toolbar = ZQApplicationSubToolbar::make(
                                            {.children = {ev::Spacer(), ZQDataPager::make()}}),
                                        .fields = fields,
                                        .appendedDefinitionNames = {"name"},
                                        .multipleSelect = several,
                                        .onSelectionChanged = [this](ev::BuildContext&, const RecordIds& ids) {
                                          setState([this, ids] { selected_ = ids; });
                                        },
                                        .showItemInfoIcon = false,
                                        .showResourceLockIcon = false,
                                        .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
                                          return TavrixText::of(c).fileCount(static_cast<long long>(n));
                                        }})});
    const std::vector<std::int64_t> openedIds =
        several ? opened : std::vector<std::int64_t>(opened.empty() ? 0 : 1, opened.empty() ? 0 : opened.front());
    const bool applyDisabled = fixedFolderApplyDisabled(loading_, selected_, openedIds);
    auto selected = selected_;
    auto cancel = [&context, several, opened] {
      if (several) {
        ev::closeDialog<std::vector<std::int64_t>>(context, opened);
      } else {
        ev::closeDialog<std::int64_t>(context, opened.empty() ? -1 : opened.front());
      }
    };
    auto apply = [&context, several, selected] {
      if (several) {
        ev::closeDialog<std::vector<std::int64_t>>(context, selected);
      } else {
        ev::closeDialog<std::int64_t>(context, selected.front());
      }
    };
    const std::string title = several ? (nl ? "Selecteer één of meerdere items" : "Select one or more items")
                                      : (nl ? "Selecteer een item" : "Select an item");
    return material::ZQDialog::make(
        {.width = 1100,
         .height = 700,
         .footer = pickerFooter(cancel, loading_, apply, applyDisabled),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = body})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [title] { return title; },
              .actions = {ZQListFilterSimple::make({.onFilter = [filtering](ZQListFilterSimpleFilter f) {
                filtering->setListFilterImpl2(f.forModel<TavrixFile>());
              }})}})});
  }

 private:
  std::vector<std::int64_t> selected_;
  bool loading_ = false;
  std::shared_ptr<ZQListFilteringModel<TavrixFile>> filtering_ = std::make_shared<ZQListFilteringModel<TavrixFile>>();
};
std::unique_ptr<ev::StateBase> PickerFixedFolderSelect::createState() const { return std::make_unique<FixedPickerFolderSelectState>(); }

struct PickerRegistration {
  PickerRegistration() {
    ZQMetadataDialogs::setFileSelect(&ZQFileSelectDialog::show);
    ZQMetadataDialogs::setFolderSelect(&ZQFolderSelectDialog::show);
    ZQMetadataDialogs::setFixedFolderFileSelect(&ZQFixedFolderFileSelectDialog::show);
    ZQMetadataDialogs::setFixedFolderFilesSelect(&ZQFixedFolderFilesSelectDialog::show);
  }
};

}  // namespace

Future<std::int64_t> ZQFileSelectDialog::show(ev::BuildContext& context, const ZQFileSelectDialogParams& p) {
  auto services = pickerServicesOf(context, p.folders, p.files);
  const std::int64_t opened = p.fileId;
  return ev::showDialog<std::int64_t>(
             context, [p, services](ev::BuildContext&) { return std::make_shared<const PickerFileSelect>(p, services); }, kPickerModal)
      .then([opened](const std::optional<std::int64_t>& answer) { return answer.value_or(opened); });
}

Future<std::int64_t> ZQFolderSelectDialog::show(ev::BuildContext& context, const ZQFolderSelectDialogParams& p) {
  auto services = pickerServicesOf(context);
  const std::int64_t opened = p.folderId;
  return ev::showDialog<std::int64_t>(
             context, [p, services](ev::BuildContext&) { return std::make_shared<const PickerFolderSelect>(p, services); },
             kPickerModal)
      .then([opened](const std::optional<std::int64_t>& answer) { return answer.value_or(opened); });
}

Future<std::int64_t> ZQFixedFolderFileSelectDialog::show(ev::BuildContext& context,
                                                         const ZQFixedFolderSelectDialogParams& p) {
  auto services = pickerServicesOf(context);
  const std::int64_t opened = p.preselected.empty() ? -1 : p.preselected.front();
  return ev::showDialog<std::int64_t>(
             context,
             [p, services](ev::BuildContext&) { return std::make_shared<const PickerFixedFolderSelect>(p, services, false); },
             kPickerModal)
      .then([opened](const std::optional<std::int64_t>& answer) { return answer.value_or(opened); });
}

Future<std::vector<std::int64_t>> ZQFixedFolderFilesSelectDialog::show(ev::BuildContext& context,
                                                                       const ZQFixedFolderSelectDialogParams& p) {
  auto services = pickerServicesOf(context);
  const auto opened = p.preselected;
  return ev::showDialog<std::vector<std::int64_t>>(
             context,
             [p, services](ev::BuildContext&) { return std::make_shared<const PickerFixedFolderSelect>(p, services, true); },
             kPickerModal)
      .then([opened](const std::optional<std::vector<std::int64_t>>& answer) { return answer.value_or(opened); });
}

namespace {
const PickerRegistration kPickerRegistration;
}  // namespace

}  // namespace tavrix

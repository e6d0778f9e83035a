/*
 * Shows the folder picker for a copy or a move and hands the user's choices to a run object that
 * does the work. The launch payload yields the record ids and the mode; the state builds one run
 * from them in initState and redraws when the run notifies. Clicks on folders go the other way,
 * through setBrowsed and setTarget, so build reads the folders, the progress and the button states
 * back from the run. The run's overwrite question returns through ask, which opens the dialog on
 * this view's context. Without a complete session scope there is no run, and build shows a
 * substitute view.
 */
#include "appkit/slideouts/zq_file_copy_to_slideout.h"

#include "appkit/dialogs/zq_file_overwrite_dialog.h"
#include "appkit/slideouts/zq_file_copy_to_run.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "lists/pager/zq_data_pager.h"
#include "lists/pager/zq_data_pager_limit_select.h"
#include "lists/zq_record_list.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/folders/zq_folder_indicators.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

struct CopyToLaunch {
  std::vector<std::int64_t> recordIds;
  CopyMoveMode mode = CopyMoveMode::unknown;
};

// A payload that cannot be parsed, or is no map, gives no ids and the mode unknown instead of an
// exception. The ids are stored before the mode is read, so a failure at the mode keeps them.
CopyToLaunch copyToLaunchOf(const ZQApplicationInfo& info) {
  CopyToLaunch out;
  try {
    auto payload = JsonObjectV2::fromJsonString(info.payload);
    if (payload && payload->isMapWrapper()) {
      out.recordIds = payload->getIntegers("recordIds");
      out.mode = copyMoveModeByName(payload->getString("mode", ""));
    }
  } catch (...) {
  }
  return out;
}

class ZQFileCopyToSlideoutState final : public ev::State<ZQFileCopyToSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    // From here on a null run_ means an incomplete scope. Only build and dispose test for it; the
    // other methods are reached after the run was made or from views built with it.
    if (!scope_.complete()) return;
    auto launch = copyToLaunchOf(*info_);
    run_ = std::make_shared<ZQFileCopyToRun>(
        ZQFileCopyToServices{.session = scope_.session(),
                             .ask = [this](ZQFileOverwriteDialogPayload question, int fileCount) {
                               return ask(std::move(question), fileCount);
                             }},
        info_, launch.recordIds, launch.mode);
    runListener_.listen(run_, [this] { setState(); });
    fetchBrowsed();
  }

  // The browsed folder's subfolders, when the store has none of them yet.
  void fetchBrowsed() {
    // The id 0 stands for having no parent folder: the store is searched with 0, while the fetch
    // gets nullopt in its place. Browsing folder 7 searches and fetches with 7.
    const std::int64_t browsed = run_->browsedFolderId();
    // One subfolder in the store is enough to skip the fetch. A folder that has none is asked for
    // again at each visit.
    if (!scope_.folders->findRecordsByParentId(Value(browsed)).empty()) return;
    ZQErrorHandlingMixin::reportOnError(scope_.folders->fetch(browsed > 0 ? std::optional(browsed) : std::nullopt));
  }

  void dispose() override {
    // The listener goes first, so that nothing the run does while it is disposed can call setState
    // on a state that is going away.
    runListener_.reset();
    if (run_) run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!run_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& texts = TavrixText::of(context);
    const auto& r = *run_;
    const auto count = r.recordIds().size();
    std::vector<ViewPtr> body{
        formRow(std::string(texts.source()), ZQFolderPath::make({.folderId = r.sourceFolderId()})),
        formRow(std::string(texts.targetLabel()),
                ZQFolderPath::make({.folderId = r.targetFolderId(),
                                    .onFolderClick = [this](const std::shared_ptr<TavrixFolder>& f) {
                                      // The run must know the new folder before fetchBrowsed,
                                      // which reads it from there. A click that brings no folder,
                                      // or one without id, leads to 0.
                                      run_->setBrowsed(f && f->id ? *f->id : 0);
                                      fetchBrowsed();
                                    },
                                    .clickable = true}))};
    // During a run the progress row replaces the navigator and the list, so no other target can be
    // picked in them. The index counts from 0: at index 1 of 4 files the bar stands at 1 of 4 and
    // the text reads "2 / 4".
    if (r.processing()) {
      // No animation while the run waits for the overwrite question's answer.
      body.push_back(ev::Row(
          {.children = {r.asking() ? ev::SizedBox({.width = material::ZQProcessingAnimation::kSize,
                                                  .height = material::ZQProcessingAnimation::kSize})
                                   : material::ZQProcessingAnimation::make(),
                        ev::Column({.children = {ZQLinearProgressIndicator::make(
                                                     {.value = static_cast<double>(r.currentIndex()),
                                                      .maximum = static_cast<double>(count),
                                                      .width = 450}),
                                                 ev::Text(std::to_string(r.currentIndex() + 1) + " / " +
                                                          std::to_string(count))},
                                    .spacing = 10})},
           .spacing = 20,
           .crossAlign = ev::CrossAlign::End}));
    } else {
      body.push_back(ZQParentFolderNavigator::make({.folderId = r.browsedFolderId(),
                                                    .onFolderClick = [this](const std::shared_ptr<TavrixFolder>& f) {
                                                      // Goes to the parent of the folder it is given,
                                                      // looked up in the store. A folder without parentId,
                                                      // or a parent the store does not hold, leads to 0.
                                                      auto parent = f && f->parentId
                                                                        ? scope_.folders->findById(*f->parentId)
                                                                        : nullptr;
                                                      run_->setBrowsed(parent && parent->id ? *parent->id : 0);
                                                      fetchBrowsed();
                                                    }}));
      body.push_back(ev::SizedBox({.height = 336, .child = folderList()}));
    }
    std::vector<ViewPtr> footer{
        ev::Spacer(),
        ZQCancelButton::make({.onPressed = [this] { run_->cancel(); },
                              .disabled = r.cancelRequested(),
                              .showLabel = true})};
    // The future is not kept, since the run reports its failures itself and shows its progress by
    // notifying. The button stays disabled while canRun is false: with source 5, target 5 blocks
    // it and target 8 frees it.
    auto start = [this] { run_->run(TavrixText::of(this->context())); };
    // Any mode but copy gets the move button, unknown included, which agrees with how the run's
    // caption reads the mode.
    if (r.mode() == CopyMoveMode::copy) {
      footer.push_back(ZQCopyButton::make({.onPressed = start, .disabled = !r.canRun(), .showLabel = true}));
    } else {
      footer.push_back(ZQMoveButton::make({.onPressed = start, .disabled = !r.canRun(), .showLabel = true}));
    }
    (void)count;
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = ev::Column({.children = std::move(body), .spacing = 8}),
         .actions = std::move(footer),
         .scrollable = true,
         .padded = true});
  }

 private:
  static ViewPtr formRow(const std::string& label, ViewPtr child) {
    return ZQTavrixFormField::make({.label = [label] { return label; },
                                    .child = std::move(child),
                                    .dividerLines = ZQFormFieldDividerLines::bottomOnly});
  }

  // Selecting a row and browsing into it are separate: a selection sets the target, a click on the
  // child folders changes only the browsed folder. The target may therefore lie outside the folder
  // that is listed.
  ViewPtr folderList() {
    const std::int64_t browsed = run_->browsedFolderId();
    const TavrixText& texts = TavrixText::of(context());
    ViewPtr toolbar = ZQApplicationSubToolbar::make(
        {.children = {ZQDataPagerLimitSelect::make(
                          {.choices = "10,15,20,25,50,100,250",
                           .cookieSettingsName = "zq-file-copy-to-slideout",
                           .tooltip = [text = std::string(texts.numberOfItems())] { return text; }}),
                      ev::Spacer(),
                      ev::Padding({.padding = ev::EdgeInsets{.right = 10}, .child = ZQDataPager::make()})}});
    // The key carries the browsed id, so the lists of folders 7 and 8 are not taken for the same
    // one. The target is passed as the default selection, so that it is marked again when the user
    // browses back to its parent.
    return ZQRecordList::of<FoldersStore, TavrixFolder>(
        {.key = ev::key("copy-to-folders-" + std::to_string(browsed)),
         .store = scope_.folders,
         .parentId = browsed,
         .applicationId = info_->componentId,
         .showInactive = scope_.user && scope_.user->isRootUser(),
         .defaultSelection = {run_->targetFolderId()},
         .pageSize = 10,
         .pagingLimit = 3,
         .toolbar = std::move(toolbar),
         .sortable = false,
         .onSelectionChanged =
             [this](ev::BuildContext&, const RecordIds& ids) {
               // An emptied selection, or an id the store does not know, keeps the target chosen
               // before. Only the first id counts.
               if (!ids.empty() && scope_.folders->findById(ids.front())) run_->setTarget(ids.front());
             },
         .onChildFoldersClick =
             [this](ev::BuildContext&, std::int64_t id) {
               // An id the store does not hold leads to 0, as in the other two browsing handlers,
               // and the fetch again comes after the change.
               run_->setBrowsed(scope_.folders->findById(id) ? id : 0);
               fetchBrowsed();
             },
         .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
           return TavrixText::of(c).folderCount(static_cast<long long>(n));
         }});
  }

  // The overwrite dialog over a barrier that a click outside does not
  // close; a slide-out taken away meanwhile gets no answer.
  engine::async::Future<std::optional<ZQFileOverwriteDialogPayload>> ask(ZQFileOverwriteDialogPayload question,
                                                                         int fileCount) {
    // The run may still ask after this view has left the tree, when there is no place to open a
    // dialog. It then gets the same value as for a dialog closed without an answer, so it needs no
    // case of its own.
    if (!mounted()) return engine::async::Future<std::optional<ZQFileOverwriteDialogPayload>>::value(std::nullopt);
    return ZQFileOverwriteDialog::show(context(), std::move(question), fileCount);
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQFileCopyToRun> run_;
  // Declared after run_, so it is destroyed before it.
  ev::ListenerBinding<ev::Listenable> runListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQFileCopyToSlideout::createState() const {
  return std::make_unique<ZQFileCopyToSlideoutState>();
}

ZQCaptionFunction ZQFileCopyToSlideout::caption(ev::BuildContext&) const {
  // The payload is read again here because the caption belongs to the widget and does not reach
  // the state's run. The function holds its own copy of the result and looks up the texts at each
  // call.
  auto launch = copyToLaunchOf(*info());
  return captionOf([launch] { return ZQFileCopyToRun::caption(launch.mode, launch.recordIds.size(), rootTexts()); });
}

namespace {
// The constructor of this static object ties the tag to create before the factory is asked for it,
// so no code here has to call it.
const ZQWidgetFactory::Registration kCopyToRegistration(tags::kFileCopyToSlideout, &ZQFileCopyToSlideout::create);
}  // namespace

}  // namespace tavrix

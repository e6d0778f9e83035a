/*
 * Shows the files of one folder with a menu to upload, download and delete them, and opens single
 * files in viewer applications. The page state looks up its services once and hands them to an
 * actions object, which does the calls to the service. The list reports its selection to the page,
 * which builds the menu anew from it and passes it on to the chosen action. The list and the
 * dialogs come from replaceable functions with defaults for list and upload, so the page itself
 * does not depend on their classes.
 */
#include "metadata/zq_metadata_tab_media.h"

#include <algorithm>

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "protocol/client/client.h"
#include "protocol/client/service_protocol.h"
#include "protocol/messages/tavrix_entity_locks_is_locked_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_outlined_button.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;
using material::ZQIcons;

namespace {

const engine::log::Logger& mediaLogger() { return engine::log::Logger::get("ZQMetadataTabMedia"); }

// ---- Stand-ins until the record list and the dialogs are built ----

// The folder's files as rows: a check box that selects, the name, and the
// record and content viewers' buttons.
class StandInRecordList final : public ev::StatefulView {
 public:
  explicit StandInRecordList(ZQMediaRecordListParams params) : params(std::move(params)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const ZQMediaRecordListParams params;
};

// Keeps no copy of the files: each build reads them from the store, and only the selection lives
// here.
class StandInRecordListState final : public ev::State<StandInRecordList> {
 public:
  void initState() override {
    const auto& store = view().params.store;
    // Without a store there is nothing to follow; build then shows no rows and a count of 0.
    if (!store) return;
    // Covers later changes announced by the store, while the fetch below covers the first load.
    // The callback holds this, so dispose lets go of the binding.
    store_.listen(store, [this] { setState(); });
    // The store keeps what it fetches quietly: the list shows it once it is there.
    store->fetch(Value(view().params.parentId))
        .then(guard().bind([this](const std::vector<std::shared_ptr<TavrixFile>>&) { setState(); }));
  }
  void dispose() override { store_.reset(); }

  ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    std::vector<std::shared_ptr<TavrixFile>> files;
    if (p.store) files = p.store->findByParentId(Value(p.parentId));
    // Sorts the local vector of pointers, so the order in the store is left alone.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a->sortString() < b->sortString(); });
    std::vector<ViewPtr> rows;
    for (const auto& file : files) {
      const std::int64_t id = file->id.value_or(0);
      const bool selected = std::find(selected_.begin(), selected_.end(), id) != selected_.end();
      rows.push_back(ev::SizedBox(
          {.key = ev::key(static_cast<long long>(id)),
           .height = 40,
           .child = ev::Row({.children = {material::ZQCheckBox::make({.value = selected,
                                                                      .onChanged = [this, id](bool on) { toggle(id, on); }}),
                                          ev::Expanded({.child = ev::Text(file->name)}),
                                          material::ZQIconButton::make({.onPressed = [this, id] {
                                                                          if (view().params.onItemInfo) view().params.onItemInfo(id);
                                                                        },
                                                                        .icon = ZQIcons::info}),
                                          material::ZQIconButton::make({.onPressed = [this, id] {
                                                                          if (view().params.onItemContent) {
                                                                            view().params.onItemContent(id, "", "");
                                                                          }
                                                                        },
                                                                        .icon = ZQIcons::fileContent})},
                             .spacing = 8,
                             .crossAlign = ev::CrossAlign::Center})}));
    }
    // The count comes from the files found, not from the selection; without a label function it is
    // the bare number.
    const std::string count = p.countLabel ? p.countLabel(files.size()) : std::to_string(files.size());
    return ev::Column({.children = {ev::Expanded({.child = ev::ScrollView({.child = ev::Column({.children = rows})})}),
                                    ev::Padding({.padding = ev::EdgeInsets::all(8), .child = ev::Text(count)})}});
  }

 private:
  void toggle(std::int64_t id, bool on) {
    setState([&] {
      // Erasing first keeps each id in the list at most once, and an id ticked again moves to the
      // end. Ticking 5, then 7, then 5 off and on gives {7, 5}, and deleteFirst would take 7.
      std::erase(selected_, id);
      if (on) selected_.push_back(id);
    });
    // Told after setState, so the listener gets the selection with this change in it.
    if (view().params.onSelectionChanged) view().params.onSelectionChanged(selected_);
  }

  ev::ListenerBinding<FilesStore> store_;
  std::vector<std::int64_t> selected_;
};

std::unique_ptr<ev::StateBase> StandInRecordList::createState() const {
  return std::make_unique<StandInRecordListState>();
}

ViewPtr dialogBody(std::string text) {
  return ev::Padding({.padding = ev::EdgeInsets::all(20), .child = ev::Text(std::move(text))});
}

Future<std::string> standInUploadDialog(ev::BuildContext& context, const ZQFileUploadDialogParams&) {
  const TavrixText& texts = TavrixText::of(context);
  // The texts are copied into strings here because the builder and the label functions run after
  // this function has returned.
  const std::string close(texts.close());
  const std::string title(texts.upload());
  const std::string notBuilt = texts.notBuiltYet("ZQFileUploadDialog");
  auto closing = ev::showDialog<std::string>(
      context,
      [close, title, notBuilt](ev::BuildContext& dialog) -> ViewPtr {
        return material::ZQDialog::make(
            {.width = 480,
             .footer = ev::Padding({.padding = ev::EdgeInsets::all(12),
                                    .child = material::ZQFilledButton::make(
                                        {.onPressed = [&dialog] { ev::closeDialog<std::string>(dialog, ""); },
                                         .label = [close] { return close; }})}),
             .body = dialogBody(notBuilt),
             .header = material::ZQDialogHeader::make({.title = [title] { return title; }})});
      },
      {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
  // Closing with the button answers "", and so does a dialog that ends without an answer, so
  // callers get a plain string either way.
  return closing.then([](const std::optional<std::string>& answer) { return answer.value_or(""); });
}

// The defaults are in place from construction, so the page can call both functions even if no
// setter has run.
struct Parts {
  ZQMetadataTabMediaParts::RecordList recordList = [](const ZQMediaRecordListParams& p) -> ViewPtr {
    return std::make_shared<const StandInRecordList>(p);
  };
  ZQMetadataTabMediaParts::UploadDialog uploadDialog = standInUploadDialog;
};

Parts& parts() {
  // Created at the first call and then shared by the whole process, so a setter may run early in
  // start-up without relying on the order of static objects.
  static Parts instance;
  return instance;
}

}  // namespace

// The page asks for the list function in every build, so a new one takes effect when a page is
// next built.
void ZQMetadataTabMediaParts::setRecordList(RecordList list) { parts().recordList = std::move(list); }
void ZQMetadataTabMediaParts::setUploadDialog(UploadDialog dialog) { parts().uploadDialog = std::move(dialog); }
// The yes/no dialog is not kept in Parts but handed on to ZQMetadataDialogs, so setting it here
// changes it for other users of that class too.
void ZQMetadataTabMediaParts::setYesNoDialog(YesNoDialog dialog) { ZQMetadataDialogs::setYesNo(std::move(dialog)); }
const ZQMetadataTabMediaParts::RecordList& ZQMetadataTabMediaParts::recordList() { return parts().recordList; }
const ZQMetadataTabMediaParts::UploadDialog& ZQMetadataTabMediaParts::uploadDialog() { return parts().uploadDialog; }
const ZQMetadataTabMediaParts::YesNoDialog& ZQMetadataTabMediaParts::yesNoDialog() { return ZQMetadataDialogs::yesNo(); }

// ---- Actions ----

ZQMetadataTabMediaActions::ZQMetadataTabMediaActions(ZQMetadataTabMediaServices services,
                                                     std::shared_ptr<TavrixFolder> folder, const TavrixText& texts)
    : services_(std::move(services)), folder_(std::move(folder)), texts_(texts) {}

// Read-only with nothing selected gives an empty menu, and with a selection download alone.
// Otherwise upload is there at once, and download and remove join it when something is selected.
std::vector<ZQMetadataTabMediaActions::Option> ZQMetadataTabMediaActions::menuOptions(bool readOnly,
                                                                                      bool hasSelection) {
  std::vector<Option> options;
  if (!readOnly) options.push_back(Option::upload);
  if (hasSelection) options.push_back(Option::download);
  if (!readOnly && hasSelection) options.push_back(Option::remove);
  return options;
}

std::string ZQMetadataTabMediaActions::optionLabel(Option option, const TavrixText& texts) {
  switch (option) {
    case Option::upload: return std::string(texts.upload());
    case Option::download: return std::string(texts.download());
    case Option::remove: return std::string(texts.deleteLabel());
  }
  // Reached only by a value outside the three options, such as one cast from another number.
  return {};
}

// 0 stands for both no user and a user without a customer id.
std::int64_t ZQMetadataTabMediaActions::customerId() const {
  return services_.user ? services_.user->customerId().value_or(0) : 0;
}

std::int64_t ZQMetadataTabMediaActions::userId() const {
  return services_.user ? services_.user->userId().value_or(0) : 0;
}

void ZQMetadataTabMediaActions::error(std::string_view text) const {
  // Without a bus the message is dropped, and the action that failed just ends.
  if (services_.bus) services_.bus->fire(SimpleErrorEvent(std::string(text)));
}

// Has the service make a temporary file from the selection, then writes it to the download folder.
// Both arguments are taken by value because the coroutine goes on after the caller's statement has
// ended.
Future<void> ZQMetadataTabMediaActions::download(std::vector<std::int64_t> selection, std::string locale) {
  ZQTracerMixin::trace(mediaLogger());
  if (selection.empty()) {
    error(texts_.selectSomethingFirst());
    co_return;
  }
  auto client = services_.client;
  // Read before the first co_await, so the whole download uses the ids that held when it began.
  const std::int64_t customer = customerId();
  const std::int64_t user = userId();
  const std::int64_t parent = folder_ ? folder_->id.value_or(0) : 0;
  std::shared_ptr<TavrixStorageDescriptionResult> description;
  try {
    // A single file has a call of its own that needs neither folder nor locale; two or more go
    // through the call that takes the list of ids.
    if (selection.size() == 1) {
      auto making = client->tavrixTempFile.createFromFileId(customer, user, selection.front());
      description = co_await guard_.bind(making);
    } else {
      auto making =
          client->tavrixTempFile.createFromFileIds(customer, user, parent, selection, false, false, locale, "");
      description = co_await guard_.bind(making);
    }
  } catch (...) {
    // Covers making the call as well as waiting for it. The return matters, since there is no
    // description to write after a failure.
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return;
  }
  ZQTracerMixin::trace(mediaLogger(), "download answer");
  // An answer without a description is no exception, so it gets a message of its own.
  if (!description) {
    error(texts_.nothingToDownloadLabel());
    co_return;
  }
  // Empty when there is no applications store or no application is active.
  const std::string applicationId =
      services_.applications && services_.applications->activeId() ? *services_.applications->activeId() : "";
  const TavrixText& texts = texts_;
  auto writing = FileIo::instance().writeUploadToDownloadFolder(client->http(), applicationId, texts, *description);
  co_await guard_.bind(writing);
}

// Deletes one file, the first of the selection, however many are selected: {7, 5} deletes 7 and
// leaves 5. The steps are to read the file, ask the user, check for a lock and then delete; each
// step can end the action.
Future<void> ZQMetadataTabMediaActions::deleteFirst(std::vector<std::int64_t> selection, Ask ask) {
  ZQTracerMixin::trace(mediaLogger());
  if (selection.empty()) {
    error(texts_.selectSomethingFirst());
    co_return;
  }
  auto client = services_.client;
  const std::int64_t customer = customerId();
  const std::int64_t id = selection.front();
  // Read from the service and not from the store, so the question shows the file's present name
  // and a file already deleted is noticed.
  auto finding = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixFile>>(
      [client, customer, id] { return client->tavrixFilePersister.findById(customer, id); },
      {.description = "fetch file " + std::to_string(id)});
  auto found = co_await guard_.bind(finding);
  // Two cases share the message: the call brought no result at all, or its result holds no file.
  if (!found || !*found) {
    // Gone meanwhile: nothing to ask about.
    error(texts_.fileDoesNotExist());
    co_return;
  }
  const std::string name = (*found)->name;
  auto asking = ask(std::string(texts_.deleteLabel()), texts_.deleteFileNamed(name));
  const std::string answer = co_await guard_.bind(asking);
  ZQTracerMixin::finest(mediaLogger(), "YESNO DIALOG RETURNED " + answer);
  // Only the exact answer "yes" goes on. Any other, such as "" from a closed dialog, ends quietly.
  if (answer != "yes") co_return;
  try {
    // Checked after the question, since the dialog may stay open for a while and a lock set in
    // that time has to count.
    auto checking = client->tavrixEntityLocks.isLocked(customer, "TavrixFile", id);
    auto lock = co_await guard_.bind(checking);
    if (lock && lock->locked) {
      error(texts_.itemIsLocked());
      co_return;
    }
    auto deleting = client->tavrixFilePersister.deleteById(customer, id);
    co_await guard_.bind(deleting);
  } catch (...) {
    // One handler for the lock check and the deletion: if the check throws, the deletion is never
    // started.
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
  }
}

void ZQMetadataTabMediaActions::launch(std::int64_t fileId, const std::string& tag) {
  ZQTracerMixin::trace(mediaLogger(), tag);
  // Looks only in the files store and asks no service, so an id the store does not hold opens
  // nothing and shows no message.
  auto file = services_.files ? services_.files->findById(fileId) : nullptr;
  if (!file || !services_.bus) return;
  auto& uuids = ZQUuidFactory::instance();
  // The viewer gets the whole file, serialized with its class name, and is told to open read-only.
  // The fresh component id makes each launch a separate component, even for the same file and tag.
  auto info = ZQApplicationInfo::make({.componentId = uuids.newUuid(),
                                       .componentTag = tag,
                                       .componentUnique = "",
                                       .payload = ServiceProtocol::serializeWithClassName(Value(file)),
                                       .pushValue = R"({"readOnly":true})"});
  ZQApplicationLauncherService::launch(uuids.newUuid(), info, services_.bus);
}

// ---- The page ----

namespace {

class ZQMetadataTabMediaState final : public ev::State<ZQMetadataTabMedia> {
 public:
  // Made before the first build and kept for the life of the state, so rebuilding the page does
  // not lose the filtering.
  void initState() override { filtering_ = std::make_shared<ZQListFilteringModel<TavrixFile>>(); }

  void didChangeDependencies() override {
    // This method may run again when something it depends on changes. The actions are made only
    // the first time and keep the services and the folder found then.
    if (actions_) return;
    ZQTracerMixin::trace(mediaLogger(), "start");
    auto& c = context();
    // The lookups accept a missing provider, and the actions test bus, user, files and
    // applications before use. Download and delete need the client to be there.
    ZQMetadataTabMediaServices services{.client = ZQProvider<Client>::maybeOf(c),
                                        .bus = ZQProvider<EventBus>::maybeOf(c),
                                        .user = ZQProvider<ZQUserInfoModel>::maybeOf(c),
                                        .files = ZQProvider<FilesStore>::maybeOf(c),
                                        .applications = ZQProvider<ZQApplicationsStore>::maybeOf(c)};
    // Taken before the next statement moves the services away.
    files_ = services.files;
    actions_ = std::make_shared<ZQMetadataTabMediaActions>(std::move(services), view().params.folder,
                                                           TavrixText::of(c));
    // The store keeps what it fetches quietly; the list, which has worked
    // out its rows already, is told once the folder's files are there.
    if (files_ && view().params.folder) {
      // Without a folder there is nothing to fetch. A folder without an id is asked for as 0, the
      // same value build gives the list as its parent id.
      files_->fetch(Value(view().params.folder->id.value_or(0)))
          .then(guard().bind([this](const std::vector<std::shared_ptr<TavrixFile>>&) { files_->notifyListeners(); }));
    }
  }

  void dispose() override {
    ZQTracerMixin::trace(mediaLogger(), "dispose");
    // The actions may not exist yet if the page goes early; the filtering model was made in
    // initState and needs no test.
    if (actions_) actions_->dispose();
    filtering_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const TavrixText* catalogue = &TavrixText::of(context);
    std::vector<material::ZQDropdownOption<int>> options;
    // Worked out in each build from the current selection, so the menu follows every selection
    // change through setState.
    for (auto option : ZQMetadataTabMediaActions::menuOptions(p.readOnly, !selection_.empty())) {
      // The last branch takes whatever is neither upload nor download, so a new option would show
      // the trash icon until it gets a case here.
      const ZQIcons icon = option == ZQMetadataTabMediaActions::Option::upload     ? ZQIcons::fileUpload
                           : option == ZQMetadataTabMediaActions::Option::download ? ZQIcons::fileDownload
                                                                                   : ZQIcons::trash;
      // Captures the pointer by value; the label is read after build has returned, when a
      // reference to the local pointer would dangle.
      options.push_back({.label = [option, catalogue] { return ZQMetadataTabMediaActions::optionLabel(option, *catalogue); },
                         .value = static_cast<int>(option),
                         .onSelected = [this](std::optional<int> value) {
                           if (value) choose(static_cast<ZQMetadataTabMediaActions::Option>(*value));
                         },
                         .icon = icon});
    }
    auto toolbar = ZQApplicationSubToolbar::make(
        {.children = {material::ZQDropdown<int>::make({.options = std::move(options),
                                                        .icon = ZQIcons::menu,
                                                        .mode = material::ZQDropdownMode::icon}),
                      // The row keeps its light look in both themes.
                      ev::Text(std::string(TavrixText::of(context).filesLabel()), {.color = material::kInkOnLight})}});
    const auto& texts = TavrixText::of(context);
    // Built by the replaceable function. The tags are read from the view when a button is pressed,
    // so they are those of the latest view.
    auto list = ZQMetadataTabMediaParts::recordList()(ZQMediaRecordListParams{
        .store = files_,
        .parentId = p.folder ? p.folder->id.value_or(0) : 0,
        .filtering = filtering_,
        .countLabel = [&texts](std::size_t count) { return texts.fileCount(static_cast<long long>(count)); },
        .onItemInfo = [this](std::int64_t id) { actions_->launch(id, view().params.recordViewerTag); },
        .onItemContent = [this](std::int64_t id, const std::string&, const std::string&) {
          // The two strings passed along with the id are ignored; the content viewer is started
          // with the file alone.
          actions_->launch(id, view().params.contentViewerTag);
        },
        .onSelectionChanged = [this](const std::vector<std::int64_t>& selected) {
          ZQTracerMixin::trace(mediaLogger(), "selection changed");
          // The list is captured by reference, so this needs setState to run the function at once,
          // before the callback returns. The page then holds its own copy.
          setState([this, &selected] { selection_ = selected; });
        }});
    // The provider hands out the model this state already holds, so the list below and the page
    // share one filtering.
    auto page = ev::Column({.children = {toolbar, ev::Expanded({.child = ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
                                                                          {.create = [filtering = filtering_](ev::BuildContext&) {
                                                                             return filtering;
                                                                           },
                                                                           .child = list})})}});
    return ZQBorderDecoration::top().decorate(page);
  }

 private:
  void choose(ZQMetadataTabMediaActions::Option option) {
    using Option = ZQMetadataTabMediaActions::Option;
    switch (option) {
      case Option::upload: upload(); break;
      case Option::download: {
        // Fixed at the moment of choosing; a later change of language does not touch a download
        // already running.
        auto locale = DefaultLocale::current();
        actions_->download(selection_, locale);
        break;
      }
      case Option::remove:
        // The question is passed in as a function, so the actions can ask without knowing a build
        // context or a dialog class.
        actions_->deleteFirst(selection_, guard().bind([this](const std::string& title, const std::string& text) {
          // Title and text are captured by value, because the dialog reads them after this
          // function has returned.
          return ZQMetadataTabMediaParts::yesNoDialog()(
              context(), {.title = [title] { return title; }, .text = [text] { return text; }, .icon = ZQIcons::trash});
        }));
        break;
    }
  }

  void upload() {
    ZQTracerMixin::trace(mediaLogger(), "upload");
    const auto& folder = view().params.folder;
    // A page without a folder, or with one that has no id, passes 0. The dialog's answer is only
    // logged, and nothing here waits for it.
    ZQMetadataTabMediaParts::uploadDialog()(context(), {.folderId = folder ? folder->id.value_or(0) : 0})
        .then([](const std::string& result) { ZQTracerMixin::finest(mediaLogger(), "DIALOG RETURNED " + result); });
  }

  std::shared_ptr<ZQListFilteringModel<TavrixFile>> filtering_;
  std::shared_ptr<ZQMetadataTabMediaActions> actions_;
  std::shared_ptr<FilesStore> files_;
  // The page's copy of the list's selection, in the order the list reports; its first id is the
  // one deleteFirst takes.
  std::vector<std::int64_t> selection_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataTabMedia::createState() const {
  return std::make_unique<ZQMetadataTabMediaState>();
}

}  // namespace tavrix

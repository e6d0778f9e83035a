/*
 * Shows the dialogs of the file system commands on the view's present build context and reduces
 * their results to the answers the commands expect. Each call asks for the context anew, because
 * it can be absent. In that case a method returns a completed future with a neutral answer, "no",
 * false or nothing, so a waiting command continues instead of hanging. Most dialogs are opened
 * directly, while one is made by its tag through the widget factory.
 */
#include "applications/zq_file_system_app/zq_file_system_view_dialogs.h"

#include "appkit/dialogs/dna/zq_dna_users_select_dialog.h"
#include "appkit/dialogs/exports/zq_export_dialogs.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"
#include "appkit/dialogs/zq_deleting_files_dialog.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_component_tags.h"
#include "engine/view/overlay.h"
#include "metadata/zq_metadata_dialogs.h"
#include "metadata/zq_metadata_tab_media.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

// Not dismissible, so a click beside the dialog doesn't close it; the barrier is black at half
// opacity.
constexpr ev::DialogOptions kFileSystemModal{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)};

class FileSystemViewDialogs final : public IFileSystemDialogs {
 public:
  // The client is kept as a plain pointer and not owned, so it must outlive this object; the user
  // is shared and may be null.
  FileSystemViewDialogs(std::function<ev::BuildContext*()> context, Client* client, std::shared_ptr<ZQUserInfoModel> user)
      : context_(std::move(context)), client_(client), user_(std::move(user)) {}

  Future<std::string> question(const FileSystemQuestion& q) override {
    auto* context = context_();
    if (!context) return Future<std::string>::value("no");
    // Title and text are captured by value, because the dialog can call these functions after the
    // question passed in is gone. Only the danger tone sets an icon colour, red; other tones leave
    // it unset.
    return ZQMetadataDialogs::yesNo()(
        *context, {.title = [t = q.title] { return t; },
                   .text = [t = q.text] { return t; },
                   .width = q.width,
                   .icon = q.icon,
                   .iconColor = q.tone == ZQQuestionTone::danger ? std::optional<ev::Color>(ev::Color::rgb(0xd32f2f)) : std::nullopt});
  }
  Future<std::string> deletingFiles(const FileSystemIds& ids, bool shop) override {
    auto* context = context_();
    // This dialog also needs the client, so a missing one is answered like a missing context.
    // Without a user or a customer id the dialog receives customer 0.
    if (!context || !client_) return Future<std::string>::value("no");
    return ZQDeletingFilesDialog::show(*context, {.ids = ids, .shop = shop, .client = client_,
                                                  .customerId = user_ ? user_->customerId().value_or(0) : 0});
  }
  Future<bool> upload(std::int64_t folderId) override {
    auto* context = context_();
    if (!context) return Future<bool>::value(false);
    // The dialog's own answer is dropped: true means that it was shown and has closed, not that a
    // file was uploaded. False comes back only when there was no context to show it on.
    return ZQMetadataTabMediaParts::uploadDialog()(*context, {.folderId = folderId})
        .then([](const std::string&) { return true; });
  }
  Future<std::string> dnaHistoryExport(const FileSystemIds& ids) override {
    auto* context = context_();
    if (!context) return Future<std::string>::value("no");
    return ZQDnaHistoryExportDialog::show(*context, {.recordIds = ids});
  }
  Future<std::string> spreadsheetExportFiles(const FileSystemSpreadsheetExport& request) override {
    auto* context = context_();
    if (!context) return Future<std::string>::value("no");
    return ZQSpreadsheetExportFilesDialog::show(*context, {.folder = request.folder,
                                                           .filteredRecordIds = request.filteredRecordIds,
                                                           .unfilteredRecordIds = request.unfilteredRecordIds,
                                                           .fields = request.fields});
  }
  // Opened by tag, so this code doesn't depend on the dialog's class.
  Future<std::string> shopDuplicatesReport() override { return component(tags::kShopDuplicatesReportDialog); }
  Future<void> lettrixFormatter(const FileSystemIds& ids) override {
    auto* context = context_();
    if (!context) return Future<void>::value();
    // The empty continuation turns the text answer into a plain completion, so the caller learns
    // when the dialog closed but not how.
    return ZQLettrixFormatterDialog::show(*context, LettrixFormatterDialogPayload("", ids, true))
        .then([](const std::string&) {});
  }
  Future<void> dnaUsers(std::int64_t customerId, std::int64_t dnaFileId) override {
    auto* context = context_();
    if (!context) return Future<void>::value();
    // Its answer (true after Apply) is not read.
    return ZQDnaUsersSelectDialog::show(*context, customerId, dnaFileId).then([](bool) {});
  }
  // The service rebuilds PDFs: its message comes with the server icon.
  void snackBar(const std::string& text) override {
    // Without a context the message is dropped, since there is no future through which to report
    // it.
    if (auto* context = context_()) ZQSnackbar::show(*context, text, material::ZQIcons::server, Color::rgb(0x2196F3));
  }

 private:
  // A dialog of another part of the system, by its tag (the registry's
  // stand-in while it is not built).
  Future<std::string> component(const std::string& tag) {
    auto* context = context_();
    if (!context) return Future<std::string>::value("no");
    // The view is made before the dialog opens, so a tag that yields nothing ends in "no" without
    // showing an empty barrier.
    auto made = ZQWidgetFactory().create(tag, nullptr, ValueMap::make());
    if (!made) return Future<std::string>::value("no");
    // The builder captures the view and returns the same one at each rebuild, which keeps it alive
    // while the dialog is open. A dialog closed without an answer counts as "no".
    return ev::showDialog<std::string>(*context, [made](ev::BuildContext&) { return made; }, kFileSystemModal)
        .then([](const std::optional<std::string>& answer) { return answer.value_or("no"); });
  }

  std::function<ev::BuildContext*()> context_;
  Client* client_;
  std::shared_ptr<ZQUserInfoModel> user_;
};

}  // namespace

// Callers get the interface only, as the class is local to this source. The context function is
// kept and called at each dialog, so whatever it captures must stay valid as long as the returned
// object.
std::shared_ptr<IFileSystemDialogs> makeFileSystemViewDialogs(std::function<engine::view::BuildContext*()> context,
                                                              Client* client, std::shared_ptr<ZQUserInfoModel> user) {
  return std::make_shared<FileSystemViewDialogs>(std::move(context), client, std::move(user));
}

}  // namespace tavrix

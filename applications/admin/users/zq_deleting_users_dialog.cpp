/*
 * Fits the general deleting-files dialog to users by giving it a title and a function that deletes
 * one user by id. show and progress build that function through the same deleteUserById, so a run
 * with a screen and one without delete in the same way.
 */
#include "applications/admin/users/zq_deleting_users_dialog.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/dialogs/zq_deleting_files_dialog.h"
#include "appkit/dialogs/zq_deleting_files_progress.h"
#include "core/translations/tavrix_text.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

namespace {

ZQDeletingFilesProgress::DeleteOne deleteUserById(Client& client, std::int64_t customerId) {
  // Keeps a reference to the client, which therefore has to outlive the run; the then below drops
  // the returned user, since the progress needs only success or failure.
  return [&client, customerId](std::int64_t id) {
    return client.tavrixUserPersister.deleteById(customerId, id).then([](const std::shared_ptr<TavrixUser>&) {});
  };
}

}  // namespace

namespace ZQDeletingUsersDialog {

// params.client must be set: it is null by default and is dereferenced here. The title captures
// the language alone and so does not hold on to context.
engine::async::Future<std::string> show(engine::view::BuildContext& context, ZQDeletingUsersDialogParams params) {
  const TextLanguage language = TavrixText::of(context).language();
  return ZQDeletingFilesDialog::show(
      context, {.ids = params.ids,
                .client = params.client,
                .customerId = params.customerId,
                .title = [language] { return std::string(ZQAdminTexts(language).deleteUsersTitle()); },
                .deleteOne = deleteUserById(*params.client, params.customerId)});
}

std::shared_ptr<ZQDeletingFilesProgress> progress(Client& client, std::int64_t customerId, std::vector<std::int64_t> ids,
                                                  std::function<void(std::exception_ptr)> reportError) {
  return std::make_shared<ZQDeletingFilesProgress>(deleteUserById(client, customerId), std::move(ids),
                                                   std::move(reportError));
}

}  // namespace ZQDeletingUsersDialog
}  // namespace tavrix

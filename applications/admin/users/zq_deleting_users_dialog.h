#pragma once

// The progress dialog of the deletion of several users: the deleting-files
// dialog's bar and "2 / 5" while the users go one by one (deleteById),
// 50 ms apart, headed "Delete users", and its Cancel that stops before the
// next user. It closes itself with "no" when the run ends.
//
//   ZQDeletingUsersDialog::show(context, {.ids = ids, .client = &client, .customerId = 7})
//       .then(...);   // "no"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class ZQDeletingFilesProgress;

struct ZQDeletingUsersDialogParams {
  std::vector<std::int64_t> ids{};
  Client* client = nullptr;
  std::int64_t customerId = 0;
};

namespace ZQDeletingUsersDialog {

engine::async::Future<std::string> show(engine::view::BuildContext& context, ZQDeletingUsersDialogParams params);
// The work of the dialog, without a screen.
std::shared_ptr<ZQDeletingFilesProgress> progress(Client& client, std::int64_t customerId, std::vector<std::int64_t> ids,
                                                  std::function<void(std::exception_ptr)> reportError);

}  // namespace ZQDeletingUsersDialog
}  // namespace tavrix

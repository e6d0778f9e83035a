#pragma once

// The progress dialog of the deletion of several users: a processing
// animation beside a bar and "2 / 5" while the users go one by one, 50 ms
// apart, and a Cancel button that stops before the next user. It closes
// itself with "no" when the run ends.
//
//   ZQDeletingUsersDialog::show(context, {.ids = ids, .client = &client, .customerId = 7})
//       .then(...);   // "no"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class ZQDeletingFilesProgress;

struct ZQDeletingUsersDialogParams {
  engine::view::KeyPtr key{};
  std::vector<std::int64_t> ids{};
  Client* client = nullptr;
  std::int64_t customerId = 0;
};

class ZQDeletingUsersDialog final
    : public engine::view::ParamsView<ZQDeletingUsersDialog, ZQDeletingUsersDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<std::string> show(engine::view::BuildContext& context, ZQDeletingUsersDialogParams params);
  // The work of the dialog: each user deleted with deleteById.
  static std::shared_ptr<ZQDeletingFilesProgress> progress(Client& client, std::int64_t customerId,
                                                           std::vector<std::int64_t> ids,
                                                           std::function<void(std::exception_ptr)> reportError);
};

}  // namespace tavrix

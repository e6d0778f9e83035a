#pragma once

// The progress dialog of the deletion of several files: a processing
// animation beside a bar and "2 / 5" while the files go one by one, and a
// Cancel button that stops before the next file. It closes itself with
// "no" when the run ends.
//
//   ZQDeletingFilesDialog::show(context, {.ids = ids, .shop = false, .client = &client, .customerId = 7})
//       .then(...);   // "no"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appkit/dialogs/zq_deleting_files_progress.h"
#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQDeletingFilesDialogParams {
  engine::view::KeyPtr key{};
  std::vector<std::int64_t> ids{};
  // The texts speak of shops.
  bool shop = false;
  Client* client = nullptr;
  std::int64_t customerId = 0;
  // Records of another class: the header and the deletion of one record
  // (the deleting-users dialog); none: files with deleteById.
  std::function<std::string()> title{};
  ZQDeletingFilesProgress::DeleteOne deleteOne{};
};

class ZQDeletingFilesDialog final
    : public engine::view::ParamsView<ZQDeletingFilesDialog, ZQDeletingFilesDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // Shows it modally over a barrier that a click does not close.
  static engine::async::Future<std::string> show(engine::view::BuildContext& context, ZQDeletingFilesDialogParams params);
};

}  // namespace tavrix

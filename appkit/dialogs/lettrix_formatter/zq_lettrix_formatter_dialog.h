#pragma once

// The Lettrix formatter ("zq-lettrix-formatter-dialog", "PDF Formatter"): a
// modal dialog that brings the template files of a list of file records up
// to date on this side, one after another (ZQLettrixFormatterRun), with the
// template editor's canvas in its body on a bus of its own. Its footer shows
// the progress for more than one record and, when the payload asks for it,
// Cancel while it works and Close when it is done. It closes itself with
// "yes" after the last record.
//
//   ZQLettrixFormatterDialog::show(context, {callerId, {11, 12}, true})
//       .then(guard().bind([this](const std::string&) { ... }));

#include <memory>
#include <string>

#include "core/models/shared/app_helpers.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQLettrixFormatterDialog final : public engine::view::StatefulView {
 public:
  ZQLettrixFormatterDialog(engine::view::KeyPtr key, std::string componentId, LettrixFormatterDialogPayload payload)
      : StatefulView(std::move(key)), componentId(std::move(componentId)), payload(std::move(payload)) {}

  // The registry's builder: "componentId" from the map ("ZQLettrixFormatterDialog"
  // when absent), the payload from the JSON text under "payload" (no records
  // when it is not one).
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  // Opens it with the id "formatter" over a half black barrier that a click
  // does not close; completes when it has closed.
  static engine::async::Future<std::string> show(engine::view::BuildContext& context,
                                                 LettrixFormatterDialogPayload payload);

  std::unique_ptr<engine::view::StateBase> createState() const override;

  const std::string componentId;
  const LettrixFormatterDialogPayload payload;
};

}  // namespace tavrix

/*
 * Shows a file link as readable text, beginning with the raw value and replacing it once the
 * resolver answers. initState() and didUpdateView() both set value_ from the parameters, so the
 * label has something to draw before any answer. update() collects the stores from the context and
 * passes the resolver's line to setState(), and build() only draws value_.
 */
#include "ui/components/folders/zq_file_symlink_viewer.h"

#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/scheduler.h"
#include "protocol/client/client.h"
#include "ui/components/folders/zq_file_symlink_resolver.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQFileSymlinkViewer::make(ZQFileSymlinkViewerParams params) {
  return std::make_shared<const ZQFileSymlinkViewer>(std::move(params));
}

bool ZQFileSymlinkViewer::isLink(std::string_view text) {
  return ZQFileSymlinkResolver::recordIdOf(text).has_value();
}

std::unique_ptr<ev::StateBase> ZQFileSymlinkViewer::createState() const {
  return std::make_unique<detail::ZQFileSymlinkViewerState>();
}

namespace detail {

void ZQFileSymlinkViewerState::initState() {
  value_ = view().params.value;
  update();
}

void ZQFileSymlinkViewerState::didUpdateView(const ZQFileSymlinkViewer& oldView) {
  // Only a changed value starts a new lookup; a rebuild with the same text keeps the line already
  // resolved.
  if (oldView.params.value == view().params.value) return;
  value_ = view().params.value;
  // value_ already holds the new raw text for the coming build; the lookup waits for a microtask,
  // so it runs outside this update callback.
  engine::async::scheduleMicrotask(guard_.bind([this] { update(); }));
}

void ZQFileSymlinkViewerState::update() {
  auto client = context().maybeRead<Client>();
  auto user = context().maybeRead<ZQUserInfoModel>();
  auto files = context().maybeRead<FilesStore>();
  auto folders = context().maybeRead<FoldersStore>();
  auto configuration = context().maybeRead<ZQCustomerConfiguration>();
  if (!client || !user || !files || !folders) return;
  const std::string shopField = configuration ? configuration->metaDnaFiliaalnaam() : "filiaalnaam";
  ZQFileSymlinkResolver::resolve(view().params.value, client, user->customerId().value_or(0), files, folders, shopField)
      .then(guard_.bind([this](const std::optional<std::string>& text) {
        // Without an answer value_ stays untouched, which leaves the raw link on screen.
        if (text) setState([this, text] { value_ = *text; });
      }));
}

ev::ViewPtr ZQFileSymlinkViewerState::build(ev::BuildContext&) {
  return material::ZQLabel::make({.text = [v = value_] { return v; }, .viewType = ViewType::form, .softWrap = false});
}

}  // namespace detail

}  // namespace tavrix

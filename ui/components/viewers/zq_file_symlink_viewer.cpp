/*
 * Shows the link text as given and replaces it with the resolved line once the resolver answers.
 * The first resolve starts in initState, and each changed value starts another, so several can be
 * under way at once; update compares values after its wait to drop outdated answers.
 */
#include "ui/components/viewers/zq_file_symlink_viewer.h"

#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "protocol/client/client.h"
#include "ui/components/folders/zq_file_symlink_resolver.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

class ZQFileSymlinkViewerState final : public ev::State<ZQFileSymlinkViewer> {
 public:
  // The lookups come before update, which gives up when the client, user model or either store is
  // missing. Only the configuration is optional there.
  void initState() override {
    value_ = view().params.value;
    client_ = context().maybeRead<Client>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    configuration_ = context().maybeRead<ZQCustomerConfiguration>();
    files_ = context().maybeRead<FilesStore>();
    folders_ = context().maybeRead<FoldersStore>();
    update();
  }

  void didUpdateView(const ZQFileSymlinkViewer& old) override {
    // A rebuild with the same link keeps the resolved line and starts no new request.
    if (view().params.value == old.params.value) return;
    value_ = view().params.value;
    // The raw link is shown meanwhile; the microtask lets the current view update finish before
    // resolving starts.
    engine::async::scheduleMicrotask(guard().bind([this] { update(); }));
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    return material::ZQLabel::make({.text = [text = value_] { return text; }, .viewType = view().params.viewType});
  }

 private:
  engine::async::Future<void> update() {
    if (!client_ || !user_ || !files_ || !folders_) co_return;
    // A copy, because the view may be replaced during the wait and this value is compared with the
    // current one afterwards.
    const std::string value = view().params.value;
    const std::string shopName = configuration_ ? configuration_->metaDnaFiliaalnaam() : std::string("filiaalnaam");
    auto resolving = ZQFileSymlinkResolver::resolve(value, client_, user_->customerId().value_or(0), files_, folders_,
                                                    shopName);
    const auto line = co_await guard().bind(resolving);
    // A newer link is being resolved: its line is the one shown.
    if (!line || view().params.value != value) co_return;
    setState([this, &line] { value_ = *line; });
  }

  std::string value_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQFileSymlinkViewer::createState() const {
  return std::make_unique<ZQFileSymlinkViewerState>();
}

}  // namespace tavrix

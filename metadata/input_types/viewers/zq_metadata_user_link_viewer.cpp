/*
 * Shows the name of the user that a stored value refers to. The state starts with the raw text and
 * passes it through resolved one loop turn later, or at once when a new view brings another value.
 * Build then asks unresolved whether an id or link is still left and shows "--" in that case. Both
 * helpers are static and keep no state, so the text in value_ is all that changes.
 */
#include "metadata/input_types/viewers/zq_metadata_user_link_viewer.h"

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/reactive/zq_provider.h"
#include "core/values/record_ids.h"
#include "engine/async/future.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace user_link_viewer {
namespace {

class ZQMetadataViewerUserLinkState final : public ev::State<ZQMetadataViewerUserLink> {
 public:
  void initState() override {
    value_ = view().valueText("--");
    users_ = context().maybeRead<UsersStore>();
    // After the turn the viewer was first shown in: the first build shows "--".
    engine::async::Future<void>::delayed(engine::async::Millis(0)).then(guard().bind([this] { update(); }));
  }

  void didUpdateView(const ZQMetadataViewerUserLink& oldView) override {
    std::string value = view().valueText("--");
    if (oldView.valueText("--") == value) return;
    // Without a store the raw text is kept; build hides it behind "--" if it is an id or a link.
    value_ = users_ ? ZQMetadataViewerUserLink::resolved(*users_, std::move(value)) : std::move(value);
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    if (ZQMetadataViewerUserLink::unresolved(value_)) return viewer_views::plainText("--", false);
    return viewer_views::valueLabel(value_, view().dimmed());
  }

 private:
  void update() {
    if (!users_) return;
    std::string name = ZQMetadataViewerUserLink::resolved(*users_, value_);
    // Rebuilds only when the lookup changed the text. A value that is no reference, or whose user
    // is not in the store, costs no second build.
    if (name != value_) setState([this, &name] { value_ = std::move(name); });
  }

  std::string value_;
  std::shared_ptr<UsersStore> users_;
};

}  // namespace
}  // namespace user_link_viewer

ZQMetadataViewerUserLink::ZQMetadataViewerUserLink(ev::KeyPtr key, MetadataViewerParameters parameters)
    : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)) {}

std::unique_ptr<ev::StateBase> ZQMetadataViewerUserLink::createState() const {
  return std::make_unique<user_link_viewer::ZQMetadataViewerUserLinkState>();
}

std::string ZQMetadataViewerUserLink::resolved(const UsersStore& users, std::string value) {
  if (isUserLink(value)) {
    // Stays 0 when the link cannot be read, and the test below then skips the lookup.
    std::int64_t id = 0;
    try {
      id = recordIdFromUserLink(value);
    } catch (const std::exception&) {
    }
    if (auto user = id > 0 ? users.findById(id) : nullptr) value = user->name;
  }
  if (isRecordId(Value(value))) {
    if (auto user = users.findById(toRecordId(Value(value)))) value = user->name;
  }
  return value;
}

bool ZQMetadataViewerUserLink::unresolved(std::string_view value) {
  return isRecordId(Value(value)) || isUserLink(value);
}

namespace user_link_viewer {
namespace {

const ZQWidgetFactory::Registration userLink("zq-metadata-viewer-user-link",
                                             metadataViewerCreate<ZQMetadataViewerUserLink>());

}  // namespace
}  // namespace user_link_viewer

}  // namespace tavrix

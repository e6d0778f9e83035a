#pragma once

// The viewer of a value that names a user by a user link ("#user:70;") or a
// bare id: the user's name as the user store holds it, "--" while the store
// does not. It looks once, after the turn it was shown in, and again when
// its value changes; the store is never asked to fetch.

#include <string>
#include <string_view>

#include "engine/view/view.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"

namespace tavrix {

class UsersStore;

class ZQMetadataViewerUserLink final : public engine::view::StatefulView, public ZQMetadataViewer {
 public:
  ZQMetadataViewerUserLink(engine::view::KeyPtr key, MetadataViewerParameters parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The value with the user it names replaced by the user's name when the
  // store holds the user: by the id in a user link, then by the value as an
  // id.
  static std::string resolved(const UsersStore& users, std::string value);
  // Whether a shown value is still unresolved: an id or a user link.
  static bool unresolved(std::string_view value);
};

}  // namespace tavrix

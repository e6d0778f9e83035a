#pragma once

// A file's form as DNA key tabs: a tab bar of the label document's
// first-level keys, each with a tab bar of its second-level keys, each laid
// out as newspaper columns of captioned sections of third-level keys; the
// common tab ("xx") with every field of no key, and the media tab ("ff")
// with the files of the media folder the service keeps for this record.
// Where each field goes is ZQDnaTabPlan's; this view draws it.
//
// When attached, the tabs look up the record's top-level folder and, for a
// saved record below "DNA", make sure that its media folder ("DNA/#<id>;")
// exists and that the groups "dev" and "admin" may see it. The progress
// indicator shows until the top-level folder is known, then the tabs after
// 300 ms.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;
class IDatabaseObject;
class JsonObjectV2;
class TavrixFolder;
class UserGroupsStore;
struct ZQMetadataFieldCollection;

struct ZQMetadataTabsParams {
  engine::view::KeyPtr key{};
  // The label document; an empty one gives no tabs.
  std::shared_ptr<const JsonObjectV2> labels{};
  // The file record.
  std::shared_ptr<IDatabaseObject> entity{};
  // The form's components by field name, as the renderer collected them.
  std::shared_ptr<const ZQMetadataFieldCollection> fields{};
  // The width of one form row.
  double width = 0;
  // The media tab offers download only.
  bool readOnly = false;
};

class ZQMetadataTabs final
    : public engine::view::ParamsView<ZQMetadataTabs, ZQMetadataTabsParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Creates (or finds) the record's media folder below the top-level folder
  // ("<top>/#<id>;"), fetches it, and lets the groups "dev" and "admin" see
  // it when they exist and cannot yet; none when a call gives nothing.
  static engine::async::Future<std::shared_ptr<TavrixFolder>> ensureMediaFolder(
      std::shared_ptr<Client> client, std::int64_t customerId, std::string topFolderName, std::int64_t recordId,
      std::shared_ptr<UserGroupsStore> groups);

  static constexpr int kDelay = 300;  // milliseconds
};

}  // namespace tavrix

#pragma once

// The slide-outs that link users and user groups to records: the single
// connectors choose the complete list of one record in a two-list chooser,
// the batch connectors add chosen entries to, or remove them from, many
// records of one class, with progress. Their behaviour is
// ZQLinkConnectorModel's and ZQBatchLinkConnectorRun's
// (zq_user_connector_models.h).
//
//   "zq-user-connector-slideout"              ZQUserConnectorSlideout
//   "zq-user-group-connector-slideout"        ZQUserGroupConnectorSlideout
//   "zq-batch-user-connector-slideout"        ZQBatchUserConnectorSlideout
//   "zq-batch-user-group-connector-slideout"  ZQBatchUserGroupConnectorSlideout

#include <memory>

#include "appkit/slideouts/zq_launched_slideout.h"

namespace tavrix {

class ZQUserConnectorSlideout final : public ZQLaunchedSlideout<ZQUserConnectorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Edit folder '<label>' users" and so on.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQUserGroupConnectorSlideout final : public ZQLaunchedSlideout<ZQUserGroupConnectorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Edit user-groups of user '<label>'" and so on.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQBatchUserConnectorSlideout final : public ZQLaunchedSlideout<ZQBatchUserConnectorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "User".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQBatchUserGroupConnectorSlideout final : public ZQLaunchedSlideout<ZQBatchUserGroupConnectorSlideout> {
 public:
  using ZQLaunchedSlideout::ZQLaunchedSlideout;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "User-group".
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix

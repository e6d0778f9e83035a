#pragma once

// The controls that act on users: the signed-in (or impersonated) user's
// name and groups ("zq-user-info"), the icon that impersonates a user of the
// users list, the button that ends an impersonation, and the indicator of a
// user blocked by too many failed sign-in attempts.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixUser;

class ZQUserInfo final : public engine::view::StatelessView {
 public:
  explicit ZQUserInfo(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // The groups line: none for no groups, the one group, or the first and
  // ", ..." for several.
  static std::optional<std::string> groupsLine(const std::vector<std::string>& groups);
};

struct ZQImpersonateUserIconParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<TavrixUser> user{};
  std::function<void()> onImpersonate{};
};
class ZQImpersonateUserIcon final
    : public engine::view::ParamsView<ZQImpersonateUserIcon, ZQImpersonateUserIconParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

class ZQUserImpersonationResetButton final : public engine::view::StatelessView {
 public:
  explicit ZQUserImpersonationResetButton(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct ZQResetUserLoginAttemptsIconParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<TavrixUser> user{};
  std::function<void()> onTap{};
};
class ZQResetUserLoginAttemptsIcon final
    : public engine::view::ParamsView<ZQResetUserLoginAttemptsIcon, ZQResetUserLoginAttemptsIconParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix

#pragma once

// The configurable frame in the body of every desktop scaffold: a header row,
// the body (its components stacked, each filling it), a footer bar and an
// off-stage row (built, kept alive, never shown), made by the component
// registry from the tag lists of one section of the customer's desktop
// configuration document. Which customer's document is loaded and which
// section applies follow the sign-in state (ZQDesktopSection); the rows are
// made again only when the document's version or the sign-in state changed,
// so an ordinary rebuild keeps every component.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_desktop_section.h"

namespace tavrix {

class EventBus;
class IWidgetFactory;
class UserIsImpersonatingEvent;
class ZQDesktopConfigurationModel;
class ZQUserInfoModel;
class ZQConfigurationModel;
struct DesktopDefaults;

// The look of the footer bar.
struct ZQDesktopFooterDecoration {
  std::optional<engine::view::ColorRef> color{};
  std::optional<engine::view::ColorRef> topBorderColor{};
  double topBorderWidth = 0;
};

struct ZQDesktopParams {
  engine::view::KeyPtr key{};
  // Every scaffold gives a 2-pixel top border in the primary colour
  // (primaryTopBorder).
  std::function<ZQDesktopFooterDecoration(engine::view::BuildContext&)> footerDecoration{};
};

class ZQDesktop final : public engine::view::ParamsView<ZQDesktop, ZQDesktopParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  static ZQDesktopFooterDecoration primaryTopBorder(engine::view::BuildContext& context);
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The customer whose document is loaded at start: the command line's
  // customer unless it is empty or the user is a root user, else the
  // effective customer.
  static std::optional<std::string> startCustomer(const std::string& commandLineCustomer,
                                                  const std::optional<std::string>& effectiveCustomer, bool rootUser);
};

namespace detail {

class ZQDesktopState final : public engine::view::State<ZQDesktop> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void EB_UserIsImpersonating(const UserIsImpersonatingEvent& event);

  // For tests: the section the rows were last made from.
  const std::string& section() const { return section_; }

 private:
  ZQDesktopSignIn signInState() const;
  std::vector<engine::view::ViewPtr> generate(const std::string& section, const std::string& list) const;
  void load(std::optional<std::string> customer, bool force, bool first);

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<IWidgetFactory> registry_;
  std::shared_ptr<ZQDesktopConfigurationModel> configuration_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<DesktopDefaults> defaults_;
  engine::view::ListenerBinding<ZQDesktopConfigurationModel> listening_;
  ZQDesktopRowsStamp stamp_;
  std::string section_;
  std::vector<engine::view::ViewPtr> header_, desktop_, footer_, offstage_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix

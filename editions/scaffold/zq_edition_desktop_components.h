#pragma once

// What the editions' desktop configuration documents place on the desktop
// besides the shared components:
//
// - the full-size desktop picture of Fenwo and TalvoMerisk, centred with a
//   shadow (TalvoMerisk's shows nothing to a root user, and follows the user
//   model as impersonations come and go);
// - the tab strip of running applications of every edition, whose close
//   button says "Close active application";
// - TalvoMerisk's two link buttons in the desktop's lower right corner, to
//   the maker's web site and company page (addresses from the session
//   settings), shown in that edition's scaffold only. An address the desktop
//   cannot open is reported as an error on the event bus ("Could not launch
//   <address>", in the user's language).

#include <functional>
#include <memory>
#include <string>

#include "editions/scaffold/zq_edition.h"
#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {

class EventBus;
class TavrixText;

class ZQEditionDesktopBackground final : public engine::view::StatelessView {
 public:
  ZQEditionDesktopBackground(const ZQEdition& edition, engine::view::KeyPtr key = {})
      : StatelessView(std::move(key)), edition(edition) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQEdition& edition;
};

class ZQEditionTabbedApplicationContainer final : public engine::view::StatelessView {
 public:
  explicit ZQEditionTabbedApplicationContainer(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

enum class ZQEditionLink { homepage, linkedin };

// A picture button in the desktop's lower right corner that opens the
// maker's web site or company page; outside the maker's own edition it shows
// nothing. While the active application shows a
// slide-out, whose footer buttons stand in that corner, it shows nothing.
class ZQEditionLinkButton final : public engine::view::StatelessView {
 public:
  ZQEditionLinkButton(ZQEditionLink link, engine::view::KeyPtr key = {}) : StatelessView(std::move(key)), link(link) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // Opens the address when the desktop can; otherwise, and when the
  // desktop fails, fires SimpleErrorEvent with the catalogue's couldNotLaunch.
  static engine::async::Future<void> ON_Click(std::string address, std::shared_ptr<EventBus> bus,
                                              const TavrixText& texts);

  const ZQEditionLink link;
};

}  // namespace tavrix

/*
 * Keeps the view for an application's slide-out area and closes that area when a child application
 * stops. The store is looked up afresh at each build, while the scaffold is reached through its
 * global key.
 */
#include "appkit/frame/zq_slideout_area.h"

#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"

namespace tavrix {

ZQShopSlideoutArea::ZQShopSlideoutArea(std::string applicationId)
    : applicationId_(std::move(applicationId)), scaffoldKey_(std::make_shared<engine::view::GlobalKey>()) {}

engine::view::ViewPtr ZQShopSlideoutArea::current(const ZQApplicationsStore* store) {
  auto entry = store ? store->findById(applicationId_) : nullptr;
  if (entry && entry->info->childApp) {
    // With no store, entry or child, this is skipped and the former view stays, so a closing area
    // keeps its content.
    remembered_ = entry->info->childApp->componentRef ? entry->info->childApp->componentRef : engine::view::Empty();
  }
  return remembered_;
}

bool ZQShopSlideoutArea::closeOnStop(const ZQApplicationStoppedEvent& event, bool open, bool& ours) const {
  // Set before the early returns, so the caller can tell another application's event from an area
  // that was not open.
  ours = event.info && event.info->parentId == applicationId_;
  if (!ours || !open) return false;
  auto* scaffold = scaffoldKey_->currentState<ZQApplicationScaffoldState>();
  if (!scaffold) return false;
  // The stopped child is the slide-out's: the slide-out closes, even with
  // the drawer open beside it.
  scaffold->closeSlideout();
  return true;
}

}  // namespace tavrix

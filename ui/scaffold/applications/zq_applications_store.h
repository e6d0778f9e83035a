#pragma once

// What runs on the desktop: an ordered list of applications shown as tabs,
// each with at most one slide-out open beside it, and the active one. The
// session provides the store under this interface; the tab container, the
// application scaffolds and the slide-outs read it, and it tells its
// listeners whenever the list or the active application changes.
//
// Invariants: the active id is absent or the tab id of an entry; a list
// that is not empty has an active id.

#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_tab_page.h"

namespace tavrix {

class ZQApplicationsStore : public ZQChangeNotifier {
 public:
  // In tab order.
  virtual const std::vector<ZQTabbedApplicationPtr>& runningApplications() const = 0;
  // The tab id of the active application.
  virtual const std::optional<std::string>& activeId() const = 0;

  // Look-ups; none of them changes anything.
  // The entry with that tab id; else the one whose slide-out has that id;
  // else the active entry; else null.
  virtual ZQTabbedApplicationPtr findById(const std::string& id) const = 0;
  // The entry with exactly that tab id, or null.
  virtual ZQTabbedApplicationPtr fetch(const std::string& id) const = 0;
  // The first entry whose description matches info.
  virtual ZQTabbedApplicationPtr findByMatch(const ZQApplicationInfo& info) const = 0;
  // findById of the description's parent id.
  virtual ZQTabbedApplicationPtr findForChild(const ZQApplicationInfo& info) const = 0;
  // The description (an entry's or its slide-out's) whose component is the
  // given one, or null.
  virtual ZQApplicationInfoPtr findForWidget(const engine::view::View* component) const = 0;
  // The list index of the entry findById gives, or -1.
  virtual int indexOf(const std::string& id) const = 0;
  // -1 without an active id, else indexOf the active id.
  virtual int activeIndex() const = 0;
  // The entry with exactly the active id has a slide-out.
  virtual bool activeHasSlideout() const = 0;

  bool hasItems() const { return !runningApplications().empty(); }
  bool activeHasNoSlideout() const { return !activeHasSlideout(); }

  // Changes; each that changes anything notifies the listeners.
  // The active id becomes id, or absent when it is empty.
  virtual void activate(const std::string& id) = 0;
  virtual void activateIndex(int index) = 0;
  virtual void add(ZQTabbedApplicationPtr entry) = 0;
  virtual void remove(const std::string& id) = 0;
  // Empties the list; no application is active.
  virtual void clear() = 0;
};

}  // namespace tavrix

#pragma once

// LinkedScrollControllerGroup: keeps a set of scroll controllers at one
// offset. Each area that shows the scrolled quantity (rows beside rows,
// titles over rows) asks the group for a controller of its own; whichever
// position changes drives the others to the same offset at once, and the
// group moves, animates and sizes all of them together.
//
//   LinkedScrollControllerGroup vertical;
//   auto body = vertical.addAndGet();    // a late member starts at the group's offset
//   auto frozen = vertical.addAndGet();
//   body->attach();  frozen->attach();  // their views show them
//   body->position().setPixels(240);    // frozen is at 240 too
//
// A position driven by its peers holds a linked activity until its own user
// input or a move from code begins another activity on it; a driver that
// begins another activity leaves the activities it drove (a peer left
// without drivers goes idle), and its next change links them again. The
// scroll machinery here is the small part the linking needs: positions with
// extents, a user scroll direction, and idle, hold, drag, fling, animation
// and linked activities on the scheduler's clock.

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/timer.h"
#include "engine/view/listenable.h"

namespace tavrix {

class LinkedScrollControllerGroup;
class LinkedScrollController;
class LinkedScrollPosition;

enum class ScrollUserDirection { idle, forward, reverse };

// What a position is doing.
class ScrollActivity {
 public:
  enum class Kind { idle, hold, drag, ballistic, animation, linked };
  explicit ScrollActivity(Kind kind) : kind_(kind) {}
  virtual ~ScrollActivity() = default;
  Kind kind() const { return kind_; }
  virtual double velocity() const { return 0; }

 private:
  Kind kind_;
};

// An activity of a position driven by other positions (its drivers).
class LinkedScrollActivity final : public ScrollActivity {
 public:
  explicit LinkedScrollActivity(LinkedScrollPosition& delegate) : ScrollActivity(Kind::linked), delegate_(delegate) {}
  ~LinkedScrollActivity() override;
  LinkedScrollPosition& delegate() const { return delegate_; }
  void link(LinkedScrollPosition& driver) { drivers_.insert(&driver); }
  void unlink(LinkedScrollPosition& driver) { drivers_.erase(&driver); }
  bool driven() const { return !drivers_.empty(); }
  // Gives the delegate the common direction of the drivers (the first's when
  // they agree, idle otherwise), then the offset, without driving further.
  void moveTo(double pixels, bool force);

 private:
  LinkedScrollPosition& delegate_;
  std::set<LinkedScrollPosition*> drivers_;
};

class LinkedScrollPosition final : public engine::view::ChangeNotifier {
 public:
  LinkedScrollPosition(LinkedScrollController& owner, double pixels);
  ~LinkedScrollPosition() override;

  double pixels() const { return pixels_; }
  double minScrollExtent() const { return min_; }
  double maxScrollExtent() const { return max_; }
  double viewportDimension() const { return viewport_; }
  ScrollUserDirection userScrollDirection() const { return direction_; }
  const ScrollActivity& activity() const { return *activity_; }
  ScrollActivity& activity() { return *activity_; }
  LinkedScrollController& owner() const { return owner_; }

  // The view's layout. Whether the viewport dimension changed (then the
  // next layout recomputes the content dimensions).
  bool applyViewportDimension(double dimension);
  bool viewportDimensionChanged() const { return viewportChanged_; }
  void applyContentDimensions(double min, double max);

  // Any change of the offset: drives the peers to it, then moves this
  // position (within its extents; forcePixels beyond them too). Returns
  // the part of the change beyond the extents.
  double setPixels(double pixels);
  void forcePixels(double pixels);

  // What views and code do to a position.
  void jumpTo(double pixels);
  engine::async::Future<void> animateTo(double pixels, std::chrono::milliseconds duration,
                                        std::function<double(double)> curve);
  // A finger down: every peer holds first, then this position.
  void hold();
  void beginDrag();
  void dragBy(double delta);
  // A fling: glides on with the velocity (pixels a second), slowing down.
  void goBallistic(double velocity);
  void goIdle();

  void beginActivity(std::unique_ptr<ScrollActivity> activity);
  void updateUserScrollDirection(ScrollUserDirection direction) { direction_ = direction; }
  // The standard setter, which drives no peers.
  double setOwnPixels(double pixels, bool force);

 private:
  friend class LinkedScrollActivity;
  double changePixels(double pixels, bool force);

  LinkedScrollController& owner_;
  double pixels_ = 0;
  double min_ = 0, max_ = 1e300;
  double viewport_ = 0;
  bool viewportChanged_ = false;
  ScrollUserDirection direction_ = ScrollUserDirection::idle;
  std::unique_ptr<ScrollActivity> activity_;
  // The linked activities on peers that this position drives.
  std::set<LinkedScrollActivity*> peerActivities_;
};

class LinkedScrollController final : public engine::view::ChangeNotifier {
 public:
  LinkedScrollController(LinkedScrollControllerGroup& group, double initialOffset)
      : group_(&group), initialOffset_(initialOffset) {}
  ~LinkedScrollController() override;

  // A view shows the controller: its position, made at initialScrollOffset.
  void attach();
  void detach();
  bool hasClients() const { return position_ != nullptr; }
  LinkedScrollPosition& position() const { return *position_; }
  // The creation offset while no member of the group is attached, else the
  // group's offset.
  double initialScrollOffset() const;
  // Takes the controller out of its group.
  void dispose() override;

  LinkedScrollControllerGroup* group() const { return group_; }
  bool canLinkWithPeers() const { return !peersWithClients().empty(); }
  std::vector<LinkedScrollActivity*> linkWithPeers(LinkedScrollPosition& driver);
  // Makes its position driven by the driver.
  std::vector<LinkedScrollActivity*> link(LinkedScrollPosition& driver);

 private:
  std::vector<LinkedScrollController*> peersWithClients() const;

  LinkedScrollControllerGroup* group_;
  double initialOffset_;
  std::unique_ptr<LinkedScrollPosition> position_;
};

class LinkedScrollControllerGroup {
 public:
  LinkedScrollControllerGroup() = default;
  LinkedScrollControllerGroup(const LinkedScrollControllerGroup&) = delete;
  LinkedScrollControllerGroup& operator=(const LinkedScrollControllerGroup&) = delete;

  // A controller bound to the group, starting at its offset (0 while no
  // member is attached).
  std::shared_ptr<LinkedScrollController> addAndGet();
  // The first attached controller's offset; reading it with none attached
  // throws std::logic_error.
  double offset() const;
  bool hasAttachedControllers() const { return !attached().empty(); }
  void jumpTo(double offset);
  // All attached members over 300 ms with the standard ease; completes when
  // the last has.
  engine::async::Future<void> animateTo(double offset);
  void applyViewportDimension(double dimension);
  void notifyListeners();

  // The controllers in the order added, and the attached ones.
  const std::vector<LinkedScrollController*>& controllers() const { return controllers_; }
  std::vector<LinkedScrollController*> attached() const;

 private:
  friend class LinkedScrollController;
  std::vector<LinkedScrollController*> controllers_;
};

}  // namespace tavrix

/*
 * Keeps several scroll views at one offset. A controller owns a position while it is attached, and
 * the position owns one activity that says what is moving it. A position that moves puts its
 * attached peers into linked activities where linking is allowed, moves them, and then moves
 * itself. The driver's peerActivities_ and the linked activity's drivers_ hold raw pointers to
 * each other, so both ends must be cleared when either goes; beginActivity and the destructors see
 * to that.
 */
#include "grid/ui/scrolls/linked_scroll_controller_group.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/async/scheduler.h"
#include "engine/view/thin_scroll_bar.h"

namespace tavrix {

namespace {

constexpr engine::async::Millis kActivityTick{16};

class HoldActivity final : public ScrollActivity {
 public:
  HoldActivity() : ScrollActivity(Kind::hold) {}
};

class DragActivity final : public ScrollActivity {
 public:
  DragActivity() : ScrollActivity(Kind::drag) {}
};

// A fling: the offset goes on at the velocity, which falls by a fifth every
// tick; it ends below 10 pixels a second or at an end of the extents.
class BallisticActivity final : public ScrollActivity {
 public:
  BallisticActivity(LinkedScrollPosition& position, double velocity)
      : ScrollActivity(Kind::ballistic), velocity_(velocity) {
    // Risk: the ticks capture the position, which owns this activity.
    timer_ = engine::async::Timer::periodic(kActivityTick, [this, &position](engine::async::Timer&) {
      const double before = position.pixels();
      // At 1000 pixels a second the first tick moves 16 pixels, the next 12.8, and so on, for a
      // little under 80 in all.
      position.setPixels(before + velocity_ * static_cast<double>(kActivityTick.count()) / 1000.0);
      velocity_ *= 0.8;
      // setPixels clamps to the extents, so an offset that did not change means the fling has
      // reached an end.
      if (std::abs(velocity_) < 10 || position.pixels() == before) position.goIdle();
    });
  }
  double velocity() const override { return velocity_; }

 private:
  double velocity_;
  engine::async::ScopedTimer timer_;
};

// An animation from the current offset to a target; its future completes
// when it ends, also when another activity takes its place.
class AnimationActivity final : public ScrollActivity {
 public:
  AnimationActivity(LinkedScrollPosition& position, double target, std::chrono::milliseconds duration,
                    std::function<double(double)> curve)
      : ScrollActivity(Kind::animation) {
    const double from = position.pixels();
    const std::int64_t start = engine::async::nowMillis();
    // At least one millisecond, so that a zero duration does not divide by zero below.
    const double length = static_cast<double>(std::max<std::int64_t>(1, duration.count()));
    // Risk: the ticks capture the position, which owns this activity.
    timer_ = engine::async::Timer::periodic(kActivityTick, [=, this, &position](engine::async::Timer&) {
      // Progress follows the clock and not the number of ticks: 150 ms into 300 ms gives 0.5, and
      // a late tick skips ahead without lengthening the animation.
      const double t = std::min(1.0, static_cast<double>(engine::async::nowMillis() - start) / length);
      position.setPixels(from + (target - from) * curve(t));
      if (t >= 1) {
        finish();
        position.goIdle();
      }
    });
  }
  ~AnimationActivity() override { finish(); }
  engine::async::Future<void> done() const { return done_.future(); }

 private:
  // Runs at the end of the animation and again from the destructor, hence the test that keeps the
  // future from being completed twice.
  void finish() {
    timer_.cancel();
    if (!done_.isCompleted()) done_.complete();
  }
  engine::async::Completer<void> done_;
  engine::async::ScopedTimer timer_;
};

}  // namespace

// ---- LinkedScrollActivity --------------------------------------------------

LinkedScrollActivity::~LinkedScrollActivity() {
  // Removes this activity from each driver's set, which would otherwise keep a dangling pointer to
  // it.
  for (LinkedScrollPosition* driver : drivers_) driver->peerActivities_.erase(this);
}

// The position takes on its drivers' direction if they all agree, else idle. It moves through
// setOwnPixels, which links no peers, so the movement does not travel back to the drivers.
void LinkedScrollActivity::moveTo(double pixels, bool force) {
  std::optional<ScrollUserDirection> common;
  for (LinkedScrollPosition* driver : drivers_) {
    if (!common) {
      common = driver->userScrollDirection();
    } else if (*common != driver->userScrollDirection()) {
      common = ScrollUserDirection::idle;
    }
  }
  delegate_.updateUserScrollDirection(common.value_or(ScrollUserDirection::idle));
  delegate_.setOwnPixels(pixels, force);
}

// ---- LinkedScrollPosition --------------------------------------------------

LinkedScrollPosition::LinkedScrollPosition(LinkedScrollController& owner, double pixels)
    : owner_(owner), pixels_(pixels), activity_(std::make_unique<ScrollActivity>(ScrollActivity::Kind::idle)) {}

LinkedScrollPosition::~LinkedScrollPosition() {
  // Leave the activities this position drives, and its own.
  const auto driven = peerActivities_;
  // A peer that still has another driver stays linked; one left without any goes idle. The loop
  // runs over a copy, because ending a peer's activity may touch the set itself.
  for (LinkedScrollActivity* activity : driven) {
    activity->unlink(*this);
    if (!activity->driven()) activity->delegate().goIdle();
  }
  peerActivities_.clear();
  activity_.reset();
}

bool LinkedScrollPosition::applyViewportDimension(double dimension) {
  if (dimension == viewport_) return false;
  viewport_ = dimension;
  // Stays set until applyContentDimensions has taken in the extents for the new size.
  viewportChanged_ = true;
  return true;
}

void LinkedScrollPosition::applyContentDimensions(double min, double max) {
  min_ = min;
  // The maximum is never below the minimum, as std::clamp in setOwnPixels requires: extents of 0
  // and -40 become 0 and 0.
  max_ = std::max(min, max);
  viewportChanged_ = false;
}

// Returns the part of the move that the extents refused: with extents 0 to 500, a move to 530
// stops at 500 and returns 30, and one to -20 returns -20. A forced move skips the clamp and
// returns 0. Listeners hear only of a real change.
double LinkedScrollPosition::setOwnPixels(double pixels, bool force) {
  const double target = force ? pixels : std::clamp(pixels, min_, max_);
  const double overscroll = pixels - target;
  if (target != pixels_) {
    pixels_ = target;
    notifyListeners();
  }
  return overscroll;
}

double LinkedScrollPosition::changePixels(double pixels, bool force) {
  if (pixels == pixels_) return 0;
  direction_ = pixels > pixels_ ? ScrollUserDirection::forward : ScrollUserDirection::reverse;
  if (owner_.canLinkWithPeers()) {
    for (LinkedScrollActivity* activity : owner_.linkWithPeers(*this)) peerActivities_.insert(activity);
    // Works on a copy because moving a peer notifies its listeners, which may begin another
    // activity and so change the set. Peers get the unclamped offset and apply their own extents.
    const auto activities = peerActivities_;
    for (LinkedScrollActivity* activity : activities) activity->moveTo(pixels, force);
  }
  return setOwnPixels(pixels, force);
}

double LinkedScrollPosition::setPixels(double pixels) { return changePixels(pixels, false); }
void LinkedScrollPosition::forcePixels(double pixels) { changePixels(pixels, true); }

void LinkedScrollPosition::beginActivity(std::unique_ptr<ScrollActivity> activity) {
  // Leave every peer activity this position drives; a peer left without
  // drivers goes idle.
  const auto driven = peerActivities_;
  // The set is emptied before the peers go idle, since that destroys their linked activities,
  // which must no longer be reachable from here.
  peerActivities_.clear();
  for (LinkedScrollActivity* peer : driven) {
    peer->unlink(*this);
    if (!peer->driven()) peer->delegate().goIdle();
  }
  // The old activity goes after the new one is in place (an ending
  // animation's future may run code that reads this position).
  std::unique_ptr<ScrollActivity> old = std::move(activity_);
  activity_ = std::move(activity);
  old.reset();
}

void LinkedScrollPosition::goIdle() {
  if (activity_->kind() == ScrollActivity::Kind::idle) return;
  beginActivity(std::make_unique<ScrollActivity>(ScrollActivity::Kind::idle));
}

void LinkedScrollPosition::jumpTo(double pixels) {
  // Stops a running fling or animation first, which would otherwise carry on from the new offset.
  // The jump itself is not clamped to the extents.
  goIdle();
  if (pixels != pixels_) forcePixels(pixels);
}

engine::async::Future<void> LinkedScrollPosition::animateTo(double pixels, std::chrono::milliseconds duration,
                                                            std::function<double(double)> curve) {
  auto animation = std::make_unique<AnimationActivity>(*this, pixels, duration, std::move(curve));
  // The future is taken before the activity is moved away. It also completes when another activity
  // cuts the animation short, so completion does not prove that the target was reached.
  auto done = animation->done();
  beginActivity(std::move(animation));
  return done;
}

void LinkedScrollPosition::hold() {
  // Holds the attached peers too, so a fling or animation that runs on any of them stops as well.
  // Without a group only this position is held.
  for (LinkedScrollController* peer : owner_.group() ? owner_.group()->attached() : std::vector<LinkedScrollController*>{}) {
    if (peer != &owner_) peer->position().beginActivity(std::make_unique<HoldActivity>());
  }
  beginActivity(std::make_unique<HoldActivity>());
}

void LinkedScrollPosition::beginDrag() { beginActivity(std::make_unique<DragActivity>()); }

// The offset moves against the drag: at 100, a delta of 30 leads to 70, within the extents.
void LinkedScrollPosition::dragBy(double delta) { setPixels(pixels_ - delta); }

void LinkedScrollPosition::goBallistic(double velocity) {
  beginActivity(std::make_unique<BallisticActivity>(*this, velocity));
}

// ---- LinkedScrollController ------------------------------------------------

LinkedScrollController::~LinkedScrollController() { dispose(); }

void LinkedScrollController::attach() {
  if (position_) return;
  // The starting offset is worked out before position_ is set, so the group looks only at the
  // other controllers and a new view opens where they stand.
  position_ = std::make_unique<LinkedScrollPosition>(*this, initialScrollOffset());
  // Risk: the listener captures this, which owns the position.
  position_->addListener([this] { notifyListeners(); });
}

// Drops the position with its activity but leaves the controller in the group, so it can be
// attached again.
void LinkedScrollController::detach() { position_.reset(); }

double LinkedScrollController::initialScrollOffset() const {
  if (group_ && group_->hasAttachedControllers()) return group_->offset();
  return initialOffset_;
}

void LinkedScrollController::dispose() {
  detach();
  if (!group_) return;
  auto& list = group_->controllers_;
  // The group keeps raw pointers, so the controller must leave its list before it is destroyed.
  // Clearing group_ afterwards makes a second dispose(), such as the destructor's, harmless.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  group_ = nullptr;
}

std::vector<LinkedScrollController*> LinkedScrollController::peersWithClients() const {
  std::vector<LinkedScrollController*> peers;
  if (!group_) return peers;
  for (LinkedScrollController* c : group_->attached()) {
    if (c != this) peers.push_back(c);
  }
  return peers;
}

std::vector<LinkedScrollActivity*> LinkedScrollController::linkWithPeers(LinkedScrollPosition& driver) {
  std::vector<LinkedScrollActivity*> all;
  for (LinkedScrollController* peer : peersWithClients()) {
    for (LinkedScrollActivity* activity : peer->link(driver)) all.push_back(activity);
  }
  return all;
}

std::vector<LinkedScrollActivity*> LinkedScrollController::link(LinkedScrollPosition& driver) {
  // A controller without a position has nothing to move and links nothing.
  if (!position_) return {};
  LinkedScrollPosition& position = *position_;
  // A linked activity already in place is reused, so several drivers can share it; any other kind,
  // such as the peer's own fling, ends here. After this step the cast below is valid.
  if (position.activity().kind() != ScrollActivity::Kind::linked) {
    position.beginActivity(std::make_unique<LinkedScrollActivity>(position));
  }
  auto* activity = static_cast<LinkedScrollActivity*>(&position.activity());
  activity->link(driver);
  return {activity};
}

// ---- LinkedScrollControllerGroup -------------------------------------------

std::shared_ptr<LinkedScrollController> LinkedScrollControllerGroup::addAndGet() {
  // offset() throws when nothing is attached, hence the test. The caller owns the returned
  // controller; the group keeps only a pointer to it.
  const double initial = hasAttachedControllers() ? offset() : 0.0;
  auto controller = std::make_shared<LinkedScrollController>(*this, initial);
  controllers_.push_back(controller.get());
  return controller;
}

std::vector<LinkedScrollController*> LinkedScrollControllerGroup::attached() const {
  std::vector<LinkedScrollController*> out;
  for (LinkedScrollController* c : controllers_) {
    if (c->hasClients()) out.push_back(c);
  }
  return out;
}

// The first attached controller, in the order of adding, speaks for the whole group.
double LinkedScrollControllerGroup::offset() const {
  for (LinkedScrollController* c : controllers_) {
    if (c->hasClients()) return c->position().pixels();
  }
  throw std::logic_error("LinkedScrollControllerGroup::offset with no attached controller: read it while a view shows one");
}

void LinkedScrollControllerGroup::jumpTo(double offset) {
  // attached() returns a copy, so listeners that attach or detach views during the jump do not
  // disturb the list being walked.
  for (LinkedScrollController* c : attached()) c->position().jumpTo(offset);
}

engine::async::Future<void> LinkedScrollControllerGroup::animateTo(double offset) {
  std::vector<engine::async::Future<void>> animations;
  for (LinkedScrollController* c : attached()) {
    animations.push_back(c->position().animateTo(offset, std::chrono::milliseconds(300), [](double t) {
      return engine::view::cubicCurve(0.25, 0.1, 0.25, 1, t);
    }));
  }
  // Completes once each position's animation has ended, whether it ran out or was replaced.
  return engine::async::waitAll(std::move(animations));
}

void LinkedScrollControllerGroup::applyViewportDimension(double dimension) {
  for (LinkedScrollController* c : attached()) c->position().applyViewportDimension(dimension);
}

void LinkedScrollControllerGroup::notifyListeners() {
  for (LinkedScrollController* c : attached()) c->position().notifyListeners();
}

}  // namespace tavrix

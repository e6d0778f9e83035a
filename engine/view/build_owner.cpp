/*
 * Keeps the list of dirty elements of one view tree and rebuilds them in frames. A dirty element
 * or a new post-frame callback goes through requestFrame, which calls the requester once and then
 * stays quiet until buildFrame clears frameRequested_. buildFrame empties the dirty list pass by
 * pass, frees what was retired and tells the back end; drawFrame then runs the callbacks. While
 * building_ is set, retired elements are kept instead of freed.
 */
#include "engine/view/build_owner.h"

#include <algorithm>

#include "engine/async/handler_failure.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "engine/view/backend.h"
#include "engine/view/element.h"
#include "engine/view/ticker.h"

namespace engine::view {

// The root of a tree: a render element whose node belongs to the host.
class BuildOwner::RootElement final : public SingleChildRenderElement {
 public:
  RootElement(ViewPtr self, Node& host) : SingleChildRenderElement(std::move(self)) { adoptHostNode(host); }
  void setChild(ViewPtr child) {
    child_ = std::move(child);
    markNeedsBuild();
  }

 protected:
  ViewPtr currentChild() const override { return child_; }
  void performRebuild() override { updateChildren(); }

 private:
  ViewPtr child_;
};

namespace {
// The description of the root itself; it is never rebuilt from a parent.
class RootView final : public View {
 public:
  // setRootView makes the RootElement itself, so this view only fills the element's view slot.
  std::unique_ptr<Element> createElement() const override { return nullptr; }
};
}  // namespace

BuildOwner::BuildOwner(Backend& backend) : backend_(backend) {}

BuildOwner::~BuildOwner() {
  // Comes first because the callback bound in scheduleFramesOnLoop captures this owner and may
  // still be waiting on the loop.
  guard_.dispose();
  if (root_ && root_->mounted()) root_->unmount();
  root_.reset();
  retired_.clear();
}

void BuildOwner::setFrameRequester(std::function<void()> requester) {
  requester_ = std::move(requester);
  // Passes on a request made before there was a requester; requestFrame would return early on the
  // set flag and not ask again.
  if (frameRequested_ && requester_) requester_();
}

void BuildOwner::scheduleFramesOnLoop() {
  setFrameRequester([this] {
    engine::async::runLater(guard_.bind([this] {
      // The host may have drawn a frame by hand since the timer was set; then nothing is left to
      // do.
      if (frameRequested_) drawFrame();
    }));
  });
}

TickSource& BuildOwner::tickSource() {
  if (tickSource_) return *tickSource_;
  if (!ownTickSource_) ownTickSource_ = std::make_unique<SchedulerTickSource>();
  return *ownTickSource_;
}

void BuildOwner::requestFrame() {
  if (frameRequested_) return;
  frameRequested_ = true;
  if (requester_) requester_();
}

void BuildOwner::setRootView(ViewPtr view, Node& hostNode) {
  if (!root_) {
    root_ = std::make_unique<RootElement>(std::make_shared<RootView>(), hostNode);
    root_->mountAsRoot(*this);
  }
  root_->setChild(std::move(view));
}

Element* BuildOwner::rootElement() const {
  Element* found = nullptr;
  if (root_) root_->visitChildren([&found](Element& e) { found = &e; });
  return found;
}

void BuildOwner::scheduleBuildFor(Element& element) {
  dirty_.push_back(&element);
  requestFrame();
}

void BuildOwner::cancelBuildFor(Element& element) { std::erase(dirty_, &element); }

void BuildOwner::retire(std::unique_ptr<Element> element) {
  if (building_) {
    // buildFrame walks a swapped-out pass of raw pointers that cancelBuildFor does not touch, so
    // the element has to outlive that loop.
    retired_.push_back(std::move(element));
  }
  // Outside a build nothing can point at it any more.
}

void BuildOwner::buildFrame() {
  // Cleared before the build, so that work which appears during it can request another frame.
  frameRequested_ = false;
  building_ = true;
  while (!dirty_.empty()) {
    std::vector<Element*> pass;
    // Rebuilds may append to dirty_, which must not grow under the loop; additions form the next
    // pass of this same frame. Depths 3, 1, 2 run as 1, 2, 3.
    pass.swap(dirty_);
    std::stable_sort(pass.begin(), pass.end(), [](Element* a, Element* b) { return a->depth() < b->depth(); });
    for (Element* e : pass) e->rebuildIfDirty();
  }
  building_ = false;
  retired_.clear();
  ++framesDrawn_;
  backend_.frameBuilt();
}

void BuildOwner::buildOutsideFrame(const std::function<void()>& build) {
  // Taken out elements may still be on the dirty list: the next frame skips
  // them, and frees them after its build.
  building_ = true;
  build();
  building_ = false;
  // Without a request, the elements would stay in memory until some other change brought a frame.
  if (!retired_.empty()) requestFrame();
}

void BuildOwner::runPostFrameCallbacks() {
  std::vector<std::function<void()>> callbacks;
  // A callback that adds another one fills the emptied postFrame_, so the new one waits for the
  // next frame.
  callbacks.swap(postFrame_);
  for (auto& fn : callbacks) engine::async::runHandler("post-frame callback", fn);
}

void BuildOwner::drawFrame() {
  buildFrame();
  runPostFrameCallbacks();
}

void BuildOwner::addPostFrameCallback(std::function<void()> fn) {
  postFrame_.push_back(std::move(fn));
  requestFrame();
}

void BuildOwner::setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

void BuildOwner::reportBuildError(const View& view, std::exception_ptr error) {
  if (errorHandler_) {
    errorHandler_(view, error);
    return;
  }
  engine::log::Logger::get("BuildOwner").severe("building " + view.typeName() + " failed: " + describeError(error));
}

}  // namespace engine::view

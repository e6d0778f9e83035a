#pragma once

// Schedules and runs frames of one view tree. Elements marked dirty are
// rebuilt once per frame, parents before children; post-frame callbacks run
// after the frame's build, in the order they were added. The host decides
// when a frame runs: it gives a frame requester, called once whenever work
// appears and no frame is pending (the GTK host runs the frame on a later
// turn of the loop; tests call drawFrame() themselves).

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/diagnostics.h"
#include "engine/view/view.h"

namespace engine::view {

class Backend;
class Element;
class Node;
class RenderElement;
class TickSource;

class BuildOwner {
 public:
  explicit BuildOwner(Backend& backend);
  ~BuildOwner();
  BuildOwner(const BuildOwner&) = delete;
  BuildOwner& operator=(const BuildOwner&) = delete;

  Backend& backend() const { return backend_; }

  void setFrameRequester(std::function<void()> requester);
  // Runs each requested frame on a later turn of the current scheduler's loop
  // (a zero-delay timer), so several changes in one turn make one frame.
  void scheduleFramesOnLoop();
  bool frameRequested() const { return frameRequested_; }

  // The frame ticks animations run on. The host supplies them (it keeps the
  // source alive as long as this owner); without one, a source on the current
  // scheduler's timers is made on first use.
  void setTickSource(TickSource* source) { tickSource_ = source; }
  TickSource& tickSource();

  // Mounts view as the root of the tree under the host's node, or updates the
  // root when one is mounted; the work happens at the next frame.
  void setRootView(ViewPtr view, Node& hostNode);
  Element* rootElement() const;

  // Builds the dirty elements, tells the back end, then runs the post-frame
  // callbacks that were added before this frame started.
  void drawFrame();
  // The two halves of drawFrame, for hosts that run the callbacks later.
  void buildFrame();
  void runPostFrameCallbacks();

  // Whether a frame's build is running.
  bool building() const { return building_; }
  // Runs build now, outside a frame, as part of the tree's building: for a
  // back end that learns a view's size while it lays out and has that view
  // rebuilt before painting. Elements it takes out are freed after the next
  // frame's build.
  void buildOutsideFrame(const std::function<void()>& build);

  void addPostFrameCallback(std::function<void()> fn);
  void scheduleBuildFor(Element& element);
  // For an element that leaves the tree while scheduled.
  void cancelBuildFor(Element& element);
  // Frees elements taken out of the tree (they are kept until the end of the
  // build so that the dirty list never points at freed memory).
  void retire(std::unique_ptr<Element> element);

  // Called with the error of a build that threw; the failed view shows an
  // error text in its place. By default the error is logged (SEVERE) to the
  // logger "BuildOwner".
  using ErrorHandler = std::function<void(const View& view, std::exception_ptr error)>;
  void setErrorHandler(ErrorHandler handler);
  void reportBuildError(const View& view, std::exception_ptr error);

  std::size_t framesDrawn() const { return framesDrawn_; }

 private:
  class RootElement;
  void requestFrame();

  Backend& backend_;
  std::function<void()> requester_;
  bool frameRequested_ = false;
  bool building_ = false;
  std::vector<Element*> dirty_;
  std::vector<std::function<void()>> postFrame_;
  std::vector<std::unique_ptr<Element>> retired_;
  TickSource* tickSource_ = nullptr;
  std::unique_ptr<TickSource> ownTickSource_;
  std::unique_ptr<RootElement> root_;
  ErrorHandler errorHandler_;
  std::size_t framesDrawn_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace engine::view

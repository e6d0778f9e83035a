/*
 * Keeps non-owning pointers to the window and view, and a queue of callbacks for the first frame.
 * The channel handler shares ownership of the context, so it can still answer after a detach.
 */
#include "runner/plugins/engine_context.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/channels/channel_registry.h"

namespace tavrix::runner {

void EngineContext::attach(Gtk::Window& window, Gtk::Widget& view) {
  window_ = &window;
  view_ = &view;
}

void EngineContext::detach() {
  window_ = nullptr;
  view_ = nullptr;
  // Callbacks still waiting are dropped without being run.
  waiting_.clear();
}

void EngineContext::markFirstFrame() {
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  // The flag is set and the queue emptied before any callback runs: one that calls whenFirstFrame
  // again runs its callback at once and does not alter the list being walked.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& callback : waiting) callback();
}

void EngineContext::whenFirstFrame(std::function<void()> callback) {
  if (firstFrameDone_) {
    callback();
  } else {
    waiting_.push_back(std::move(callback));
  }
}

void EngineContextPlugin::registerWith(engine::channels::ChannelRegistry& registry,
                                       std::shared_ptr<EngineContext> context) {
  using engine::channels::Json;
  registry.setHandler(platform_channels::kEngineContext,
                      [context = std::move(context)](std::string method, Json) -> engine::async::Future<Json> {
                        if (method == platform_channels::kGetEngineHandle) {
                          return engine::async::Future<Json>::value(Json(context->handle()));
                        }
                        throw engine::channels::MissingPluginException(platform_channels::kEngineContext, method);
                      });
}

}  // namespace tavrix::runner

#include <gdkmm/frameclock.h>

#include "engine/view/gtk/frame_clock_tick_source.h"

namespace engine::view::gtk {

FrameClockTickSource::~FrameClockTickSource() {
  if (tickId_) widget_.remove_tick_callback(tickId_);
}

std::uint64_t FrameClockTickSource::addTickCallback(TickCallback onTick) {
  std::uint64_t id = callbacks_.add(std::move(onTick));
  if (!tickId_) {
    // Raw this: the callback is removed when this source goes.
    tickId_ = widget_.add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>& clock) {
      ticking_ = true;
      callbacks_.tick(TickTime(gdk_frame_clock_get_frame_time(clock->gobj())));
      ticking_ = false;
      if (!callbacks_.empty()) return true;
      tickId_ = 0;
      return false;
    });
  }
  return id;
}

void FrameClockTickSource::removeTickCallback(std::uint64_t id) {
  callbacks_.remove(id);
  // While ticking, the tick callback ends itself when nobody is left.
  if (callbacks_.empty() && tickId_ && !ticking_) {
    widget_.remove_tick_callback(tickId_);
    tickId_ = 0;
  }
}

}  // namespace engine::view::gtk

#pragma once

// Frame ticks from a widget's GDK frame clock: while anyone listens, the clock
// runs a frame each time the screen can show one, and the ticks carry the
// frame's time. Nothing ticks while the widget is not shown.

#include <gtkmm/widget.h>

#include "engine/view/ticker.h"

namespace engine::view::gtk {

class FrameClockTickSource final : public TickSource {
 public:
  explicit FrameClockTickSource(Gtk::Widget& widget) : widget_(widget) {}
  ~FrameClockTickSource() override;
  FrameClockTickSource(const FrameClockTickSource&) = delete;
  FrameClockTickSource& operator=(const FrameClockTickSource&) = delete;

  std::uint64_t addTickCallback(TickCallback onTick) override;
  void removeTickCallback(std::uint64_t id) override;

 private:
  Gtk::Widget& widget_;
  TickCallbacks callbacks_;
  guint tickId_ = 0;
  bool ticking_ = false;
};

}  // namespace engine::view::gtk

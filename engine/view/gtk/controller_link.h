#pragma once

// Keeps a scroll controller (scroll_view.h) in step with the adjustment of a
// scrolling widget: scroll views, lists and tables.

#include <gtkmm/adjustment.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/view/scroll_view.h"

namespace engine::view::gtk {

// Reports every change of the adjustment's position to the controller, and
// scrolls when the controller asks (as soon as the content is large enough,
// for a jump asked before the layout).
class ControllerLink final : public sigc::trackable {
 public:
  explicit ControllerLink(Glib::RefPtr<Gtk::Adjustment> adjustment) : adjustment_(std::move(adjustment)) {
    adjustment_->signal_value_changed().connect([this] { report(); });
    adjustment_->signal_changed().connect([this] { report(); });
  }
  ~ControllerLink() { set(nullptr, 0); }
  ControllerLink(const ControllerLink&) = delete;
  ControllerLink& operator=(const ControllerLink&) = delete;

  void set(const std::shared_ptr<ScrollController>& controller, double rowExtent) {
    if (controller == controller_ && rowExtent == rowExtent_) return;
    if (controller_) controller_->detach(this);
    controller_ = controller;
    rowExtent_ = rowExtent;
    wanted_.reset();
    if (!controller_) return;
    controller_->attach(this, [this](double offset) {
      wanted_ = offset;
      report();
    }, rowExtent);
    report();
  }

 private:
  double maxOffset() const { return std::max(0.0, adjustment_->get_upper() - adjustment_->get_page_size()); }
  void report() {
    if (wanted_) {
      double target = std::max(0.0, *wanted_);
      // Until the content has been laid out, the jump waits for it.
      if (target <= maxOffset()) wanted_.reset();
      adjustment_->set_value(std::min(target, maxOffset()));
    }
    if (controller_) controller_->setPosition(adjustment_->get_value(), maxOffset(), adjustment_->get_page_size());
  }

  Glib::RefPtr<Gtk::Adjustment> adjustment_;
  std::shared_ptr<ScrollController> controller_;
  double rowExtent_ = 0;
  std::optional<double> wanted_;
};

}  // namespace engine::view::gtk

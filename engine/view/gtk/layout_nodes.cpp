// Widgets that place one other widget: boxes for single-child wrappers,
// CSS-decorated boxes, dimmed and blocked boxes, and boxes that hand a text
// style down.

#include <glibmm/main.h>
#include <gtkmm/box.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/view/default_text_style.h"
#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/gtk/stylesheet.h"
#include "engine/view/layout_views.h"

namespace engine::view::gtk {

namespace {

Gtk::Align alignOf(double f) {
  if (f <= 0.0) return Gtk::ALIGN_START;
  if (f >= 1.0) return Gtk::ALIGN_END;
  return Gtk::ALIGN_CENTER;
}

// A box with at most one child that gets all of its space.
class BinNode : public GtkNode {
 public:
  explicit BinNode(std::unique_ptr<Gtk::Box> box = std::make_unique<Gtk::Box>(Gtk::ORIENTATION_VERTICAL))
      : GtkNode(std::move(box)) {}
  void insertChild(Node& child, std::size_t) override {
    box().pack_start(widgetOf(child), Gtk::PACK_EXPAND_WIDGET);
    child_ = &widgetOf(child);
    childAdded(*child_);
  }
  void removeChild(Node& child) override {
    box().remove(widgetOf(child));
    if (child_ == &widgetOf(child)) child_ = nullptr;
  }

 protected:
  Gtk::Box& box() { return static_cast<Gtk::Box&>(*widget_); }
  virtual void childAdded(Gtk::Widget&) {}
  Gtk::Widget* child_ = nullptr;
};

class PaddingNode final : public BinNode {
 public:
  PaddingNode(const PaddingView& v, RenderElement&) { apply(v); }
  void update(const View&, const View& n) override { apply(as<PaddingView>(n)); }

 private:
  void apply(const PaddingView& v) {
    const auto& e = v.params.padding;
    box().set_margin_start(static_cast<int>(e.left));
    box().set_margin_top(static_cast<int>(e.top));
    box().set_margin_end(static_cast<int>(e.right));
    box().set_margin_bottom(static_cast<int>(e.bottom));
  }
};

// A box whose natural size along a fixed axis is its minimum: its size
// request, or more when its child's minimum is more. A child's larger natural
// size does not widen it. Empty, it is exactly its size, zero included.
class FixedSizeBox final : public Gtk::Box {
 public:
  FixedSizeBox() : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {}
  bool fixedWidth = false, fixedHeight = false;
  int width = 0, height = 0;

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override {
    Gtk::Box::get_preferred_width_vfunc(minimum, natural);
    fix(fixedWidth, width, minimum, natural);
  }
  void get_preferred_width_for_height_vfunc(int h, int& minimum, int& natural) const override {
    Gtk::Box::get_preferred_width_for_height_vfunc(h, minimum, natural);
    fix(fixedWidth, width, minimum, natural);
  }
  void get_preferred_height_vfunc(int& minimum, int& natural) const override {
    Gtk::Box::get_preferred_height_vfunc(minimum, natural);
    fix(fixedHeight, height, minimum, natural);
  }
  void get_preferred_height_for_width_vfunc(int w, int& minimum, int& natural) const override {
    Gtk::Box::get_preferred_height_for_width_vfunc(w, minimum, natural);
    fix(fixedHeight, height, minimum, natural);
  }

 private:
  void fix(bool fixed, int size, int& minimum, int& natural) const {
    if (!fixed) return;
    if (const_cast<FixedSizeBox*>(this)->get_children().empty()) minimum = size;
    natural = minimum;
  }
};

class SizedBoxNode final : public BinNode {
 public:
  SizedBoxNode(const SizedBoxView& v, RenderElement&) : BinNode(std::make_unique<FixedSizeBox>()) { apply(v); }
  void update(const View&, const View& n) override { apply(as<SizedBoxView>(n)); }

 private:
  void apply(const SizedBoxView& v) {
    const auto& p = v.params;
    auto& fixed = static_cast<FixedSizeBox&>(box());
    // A fixed size does not grow with its parent. Set only when the box
    // becomes fixed or free along an axis (a new box is free, and fills):
    // an Align around it has placed it since, and the box stays where it
    // put it when it is built again.
    if (fixed.fixedWidth != p.width.has_value()) fixed.set_halign(p.width ? Gtk::ALIGN_START : Gtk::ALIGN_FILL);
    if (fixed.fixedHeight != p.height.has_value()) fixed.set_valign(p.height ? Gtk::ALIGN_START : Gtk::ALIGN_FILL);
    fixed.fixedWidth = p.width.has_value();
    fixed.fixedHeight = p.height.has_value();
    fixed.width = p.width ? static_cast<int>(*p.width) : 0;
    fixed.height = p.height ? static_cast<int>(*p.height) : 0;
    // GTK turns a request of zero into one pixel; the box's own sizes say zero.
    auto request = [](const std::optional<double>& size, const std::optional<double>& minimum) {
      if (size) return *size > 0 ? static_cast<int>(*size) : -1;
      return minimum && *minimum > 0 ? static_cast<int>(std::ceil(*minimum)) : -1;
    };
    fixed.set_size_request(request(p.width, p.minWidth), request(p.height, p.minHeight));
    fixed.queue_resize();
  }
};

class AlignNode final : public BinNode {
 public:
  AlignNode(const AlignView& v, RenderElement& e) : element_(e) {}
  void update(const View&, const View&) override {
    if (child_) childAdded(*child_);
  }

 protected:
  void childAdded(Gtk::Widget& w) override {
    const auto& p = as<AlignView>(element_.view()).params;
    w.set_halign(alignOf(p.x));
    w.set_valign(alignOf(p.y));
  }

 private:
  RenderElement& element_;
};

// A box that places its one child at its natural height: in its middle, or
// in the middle of the band at its top while it is higher than tallerThan.
class BandBox final : public Gtk::Box {
 public:
  BandBox() : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {}
  int band = 0, tallerThan = 0;

 protected:
  void on_size_allocate(Gtk::Allocation& allocation) override {
    // The box lays out its own parts (and its child over the whole) first.
    Gtk::Box::on_size_allocate(allocation);
    for (Gtk::Widget* child : get_children()) {
      if (!child->get_visible()) continue;
      int minimum = 0, natural = 0;
      child->get_preferred_height_for_width(allocation.get_width(), minimum, natural);
      const int room = allocation.get_height();
      const int height = std::max(minimum, std::min(natural, room));
      const int space = room > tallerThan ? std::min(band, room) : room;
      Gtk::Allocation placed(allocation.get_x(), allocation.get_y() + std::max(0, (space - height) / 2),
                             allocation.get_width(), height);
      child->size_allocate(placed);
    }
  }
};

class BandAlignNode final : public BinNode {
 public:
  BandAlignNode(const BandAlignView& v, RenderElement&) : BinNode(std::make_unique<BandBox>()) { apply(v); }
  void update(const View&, const View& n) override { apply(as<BandAlignView>(n)); }

 private:
  void apply(const BandAlignView& v) {
    auto& shown = static_cast<BandBox&>(box());
    const int band = static_cast<int>(std::round(v.params.band));
    const int tallerThan = static_cast<int>(std::round(v.params.tallerThan));
    if (band == shown.band && tallerThan == shown.tallerThan) return;
    shown.band = band;
    shown.tallerThan = tallerThan;
    shown.queue_resize();
  }
};

class DecoratedBoxNode final : public BinNode {
 public:
  DecoratedBoxNode(const DecoratedBoxView& v, RenderElement&) { apply(nullptr, v); }
  void update(const View& o, const View& n) override { apply(&as<DecoratedBoxView>(o), as<DecoratedBoxView>(n)); }

 private:
  void apply(const DecoratedBoxView* old, const DecoratedBoxView& v) {
    const auto& p = v.params;
    if (old && old->params.color == p.color && old->params.borderColor == p.borderColor &&
        old->params.borderWidth == p.borderWidth && old->params.sides == p.sides && old->params.radius == p.radius &&
        old->params.corners == p.corners && old->params.shadow == p.shadow && old->params.padding == p.padding) {
      return;
    }
    auto px = [](double v) { return cssNumber(v) + "px"; };
    // Four lengths in CSS order (top, right, bottom, left), or one when equal.
    auto lengths = [&px](double a, double b, double c, double d) {
      if (a == b && b == c && c == d) return px(a);
      return px(a) + " " + px(b) + " " + px(c) + " " + px(d);
    };
    std::string css;
    if (p.color) css += "background-color:" + cssColor(*p.color) + ";";
    if (p.borderColor && p.borderWidth > 0) {
      auto side = [&p](bool drawn) { return drawn ? p.borderWidth : 0.0; };
      css += "border-style:solid;border-color:" + cssColor(*p.borderColor) + ";border-width:" +
             lengths(side(p.sides.top), side(p.sides.right), side(p.sides.bottom), side(p.sides.left)) + ";";
    }
    if (p.radius > 0) {
      // Corners in CSS order: top left, top right, bottom right, bottom left.
      auto corner = [&p](bool rounded) { return rounded ? p.radius : 0.0; };
      const auto& c = p.corners;
      css += "border-radius:" +
             lengths(corner(c.topLeft), corner(c.topRight), corner(c.bottomRight), corner(c.bottomLeft)) + ";";
    }
    if (p.shadow) {
      const auto& s = *p.shadow;
      css += "box-shadow:" + px(s.dx) + " " + px(s.dy) + " " + px(s.blur) + " " + px(s.spread) + " " +
             cssColor(s.color) + ";";
    }
    if (p.padding != EdgeInsets{}) {
      const auto& e = p.padding;
      css += "padding:" + lengths(e.top, e.right, e.bottom, e.left) + ";";
    }
    setWidgetCss(box(), css);
  }
};

// The class of a widget whose subtree takes no input (its rules are in
// stylesheet.cpp).
const char* const kIgnoreInputClass = "tx-ignore-input";

class OpacityNode final : public BinNode {
 public:
  OpacityNode(const OpacityView& v, RenderElement&) {
    // The stylesheet brings the rules of the class that blocks input.
    Stylesheet::instance();
    // GTK works out a widget's style to take a new opacity. Before the box
    // is in a window that style is thrown away once the box is placed (and
    // worked out again as it is realized): the opacity is given then.
    box().signal_realize().connect([this] { box().set_opacity(opacity_); });
    apply(v);
  }
  void update(const View&, const View& n) override { apply(as<OpacityView>(n)); }

 private:
  void apply(const OpacityView& v) {
    const auto& p = v.params;
    opacity_ = std::clamp(p.opacity, 0.0, 1.0);
    if (box().get_realized()) box().set_opacity(opacity_);
    // An insensitive widget and everything in it take no clicks, keys or focus.
    box().set_sensitive(!p.ignoreInput);
    auto style = box().get_style_context();
    if (p.ignoreInput) {
      style->add_class(kIgnoreInputClass);
    } else {
      style->remove_class(kIgnoreInputClass);
    }
  }

  double opacity_ = 1;
};

// Hands the size GTK gives its child to the view's callback once the frame
// is over (an idle turn comes after GTK's layout and painting).
class SizeObserverNode final : public BinNode {
 public:
  SizeObserverNode(const SizeObserverView&, RenderElement& e) : element_(e) {
    box().signal_size_allocate().connect(
        [this](Gtk::Allocation& a) {
          seen(child_ ? std::optional(Size{static_cast<double>(a.get_width()), static_cast<double>(a.get_height())})
                      : std::nullopt);
        },
        true);
  }
  ~SizeObserverNode() override { pending_.disconnect(); }
  void removeChild(Node& child) override {
    BinNode::removeChild(child);
    seen(std::nullopt);
  }

 private:
  void seen(std::optional<Size> size) {
    last_ = size;
    if ((told_ && last_ == reported_) || pending_.connected()) return;
    pending_ = Glib::signal_idle().connect([this] {
      report();
      return false;
    });
  }
  void report() {
    // The first size is always told; after that, changes only.
    if (told_ && last_ == reported_) return;
    told_ = true;
    reported_ = last_;
    auto onSize = as<SizeObserverView>(element_.view()).params.onSize;
    if (onSize) onSize(reported_);
  }

  RenderElement& element_;
  std::optional<Size> last_, reported_;
  bool told_ = false;
  sigc::connection pending_;
};

class TextStyleBoxNode final : public BinNode {
 public:
  TextStyleBoxNode(const TextStyleBoxView& v, RenderElement&) { setWidgetCss(box(), textCss(v.style)); }
  void update(const View& o, const View& n) override {
    const auto& style = as<TextStyleBoxView>(n).style;
    if (as<TextStyleBoxView>(o).style != style) setWidgetCss(box(), textCss(style));
  }
};

}  // namespace

void registerLayoutNodes(GtkBackend& b) {
  b.registerNode<PaddingView, PaddingNode>();
  b.registerNode<SizedBoxView, SizedBoxNode>();
  b.registerNode<AlignView, AlignNode>();
  b.registerNode<BandAlignView, BandAlignNode>();
  b.registerNode<DecoratedBoxView, DecoratedBoxNode>();
  b.registerNode<OpacityView, OpacityNode>();
  b.registerNode<SizeObserverView, SizeObserverNode>();
  b.registerNode<TextStyleBoxView, TextStyleBoxNode>();
}

}  // namespace engine::view::gtk

// Widgets that place other widgets: boxes for rows, columns and single-child
// wrappers, overlays for stacks, CSS-decorated boxes and scrolled windows.

#include <algorithm>

#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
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
  BinNode() : GtkNode(std::make_unique<Gtk::Box>(Gtk::ORIENTATION_VERTICAL)) {}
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

class FlexNode final : public GtkNode {
 public:
  FlexNode(const FlexView& v, RenderElement&)
      : GtkNode(std::make_unique<Gtk::Box>(v.axis == Axis::Horizontal ? Gtk::ORIENTATION_HORIZONTAL
                                                                        : Gtk::ORIENTATION_VERTICAL)),
        horizontal_(v.axis == Axis::Horizontal) {
    apply(v);
  }
  void update(const View&, const View& n) override { apply(as<FlexView>(n)); }
  void insertChild(Node& child, std::size_t slot) override {
    Gtk::Widget& w = widgetOf(child);
    // Not expanded by the box, but filling what it gets: a child that asks to
    // expand (Expanded) takes the free space.
    box().add(w);
    box().reorder_child(w, static_cast<int>(slot));
    alignChild(w);
  }
  void moveChild(Node& child, std::size_t slot) override { box().reorder_child(widgetOf(child), static_cast<int>(slot)); }
  void removeChild(Node& child) override { box().remove(widgetOf(child)); }

 private:
  Gtk::Box& box() { return static_cast<Gtk::Box&>(*widget_); }
  void apply(const FlexView& v) {
    box().set_spacing(static_cast<int>(v.params.spacing));
    Gtk::Align main = v.params.mainAlign == MainAlign::Start    ? Gtk::ALIGN_FILL
                      : v.params.mainAlign == MainAlign::Center ? Gtk::ALIGN_CENTER
                                                                : Gtk::ALIGN_END;
    if (horizontal_) {
      box().set_halign(main);
    } else {
      box().set_valign(main);
    }
    if (cross_ != v.params.crossAlign) {
      cross_ = v.params.crossAlign;
      for (Gtk::Widget* w : box().get_children()) alignChild(*w);
    }
  }
  void alignChild(Gtk::Widget& w) {
    Gtk::Align a = cross_ == CrossAlign::Stretch ? Gtk::ALIGN_FILL
                   : cross_ == CrossAlign::Start ? Gtk::ALIGN_START
                   : cross_ == CrossAlign::Center ? Gtk::ALIGN_CENTER
                                                  : Gtk::ALIGN_END;
    if (horizontal_) {
      w.set_valign(a);
    } else {
      w.set_halign(a);
    }
  }
  bool horizontal_;
  CrossAlign cross_ = CrossAlign::Stretch;
};

class StackNode final : public GtkNode {
 public:
  StackNode(const StackView&, RenderElement&) : GtkNode(std::make_unique<Gtk::Overlay>()) {}
  void insertChild(Node& child, std::size_t slot) override {
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(std::min(slot, order_.size())), &widgetOf(child));
    relayout();
  }
  void moveChild(Node& child, std::size_t slot) override {
    std::erase(order_, &widgetOf(child));
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(std::min(slot, order_.size())), &widgetOf(child));
    relayout();
  }
  void removeChild(Node& child) override {
    std::erase(order_, &widgetOf(child));
    container().remove(widgetOf(child));
    relayout();
  }

 private:
  Gtk::Overlay& overlay() { return static_cast<Gtk::Overlay&>(*widget_); }
  Gtk::Container& container() { return overlay(); }
  // The first child is the overlay's main child; the others lie on top in order.
  void relayout() {
    for (Gtk::Widget* w : overlay().get_children()) container().remove(*w);
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (i == 0) {
        overlay().add(*order_[i]);
      } else {
        overlay().add_overlay(*order_[i]);
        overlay().set_overlay_pass_through(*order_[i], false);
      }
    }
  }
  std::vector<Gtk::Widget*> order_;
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

class SizedBoxNode final : public BinNode {
 public:
  SizedBoxNode(const SizedBoxView& v, RenderElement&) { apply(v); }
  void update(const View&, const View& n) override { apply(as<SizedBoxView>(n)); }

 private:
  void apply(const SizedBoxView& v) {
    const auto& p = v.params;
    box().set_size_request(p.width ? static_cast<int>(*p.width) : -1, p.height ? static_cast<int>(*p.height) : -1);
    // A fixed size does not grow with its parent.
    if (p.width) box().set_halign(Gtk::ALIGN_START);
    if (p.height) box().set_valign(Gtk::ALIGN_START);
  }
};

class ExpandedNode final : public BinNode {
 public:
  ExpandedNode(const ExpandedView&, RenderElement&) {
    box().set_hexpand(true);
    box().set_vexpand(true);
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

class DecoratedBoxNode final : public BinNode {
 public:
  DecoratedBoxNode(const DecoratedBoxView& v, RenderElement&) { apply(nullptr, v); }
  void update(const View& o, const View& n) override { apply(&as<DecoratedBoxView>(o), as<DecoratedBoxView>(n)); }

 private:
  void apply(const DecoratedBoxView* old, const DecoratedBoxView& v) {
    const auto& p = v.params;
    if (old && old->params.color == p.color && old->params.borderColor == p.borderColor &&
        old->params.borderWidth == p.borderWidth && old->params.radius == p.radius &&
        old->params.padding == p.padding) {
      return;
    }
    auto px = [](double v) { return cssNumber(v) + "px"; };
    std::string css;
    if (p.color) css += "background-color:" + cssColor(*p.color) + ";";
    if (p.borderColor && p.borderWidth > 0) css += "border:" + px(p.borderWidth) + " solid " + cssColor(*p.borderColor) + ";";
    if (p.radius > 0) css += "border-radius:" + px(p.radius) + ";";
    if (p.padding != EdgeInsets{}) {
      const auto& e = p.padding;
      css += "padding:" + px(e.top) + " " + px(e.right) + " " + px(e.bottom) + " " + px(e.left) + ";";
    }
    setWidgetCss(box(), css);
  }
};

class ScrollNode final : public GtkNode {
 public:
  ScrollNode(const ScrollViewView& v, RenderElement&) : GtkNode(std::make_unique<Gtk::ScrolledWindow>()) {
    viewport_.set_shadow_type(Gtk::SHADOW_NONE);
    viewport_.show();
    scrolled().add(viewport_);
    apply(v);
  }
  ~ScrollNode() override { scrolled().remove(); }
  void update(const View&, const View& n) override { apply(as<ScrollViewView>(n)); }
  void insertChild(Node& child, std::size_t) override { viewport_.add(widgetOf(child)); }
  void removeChild(Node& child) override { viewport_.remove(); }

 private:
  Gtk::ScrolledWindow& scrolled() { return static_cast<Gtk::ScrolledWindow&>(*widget_); }
  void apply(const ScrollViewView& v) {
    scrolled().set_policy(v.params.horizontal ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_NEVER,
                          v.params.vertical ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_NEVER);
    scrolled().set_propagate_natural_width(!v.params.horizontal);
    scrolled().set_propagate_natural_height(!v.params.vertical);
  }
  Gtk::Viewport viewport_{Gtk::Adjustment::create(0, 0, 0), Gtk::Adjustment::create(0, 0, 0)};
};

}  // namespace

void registerLayoutNodes(GtkBackend& b) {
  b.registerNode<FlexView, FlexNode>();
  b.registerNode<StackView, StackNode>();
  b.registerNode<PaddingView, PaddingNode>();
  b.registerNode<SizedBoxView, SizedBoxNode>();
  b.registerNode<ExpandedView, ExpandedNode>();
  b.registerNode<AlignView, AlignNode>();
  b.registerNode<DecoratedBoxView, DecoratedBoxNode>();
  b.registerNode<ScrollViewView, ScrollNode>();
}

}  // namespace engine::view::gtk

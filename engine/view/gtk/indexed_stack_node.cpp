// The widget of an indexed stack: a GtkStack that shows the child at the
// index and keeps the others, hidden.

#include <gtkmm/stack.h>

#include <algorithm>

#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/indexed_stack.h"

namespace engine::view::gtk {

namespace {
// Keeps the children's slot order in order_ beside the stack itself, since the index refers to
// slots. Each change of the index or the children ends in showCurrent, which picks the visible
// child anew.
class IndexedStackNode final : public GtkNode {
 public:
  IndexedStackNode(const IndexedStackView& v, RenderElement&) : GtkNode(std::make_unique<Gtk::Stack>()), index_(v.params.index) {
    stack().set_transition_type(Gtk::STACK_TRANSITION_TYPE_NONE);
    takePointerEvents(stack());
  }
  void update(const View&, const View& n) override {
    index_ = as<IndexedStackView>(n).params.index;
    showCurrent();
  }
  void insertChild(Node& child, std::size_t slot) override {
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(std::min(slot, order_.size())), &widgetOf(child));
    stack().add(widgetOf(child));
    showCurrent();
  }
  void moveChild(Node& child, std::size_t slot) override {
    // The child is taken out before the slot is applied, so the slot counts positions among the
    // others: moving A to slot 2 in A, B, C gives B, C, A.
    std::erase(order_, &widgetOf(child));
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(std::min(slot, order_.size())), &widgetOf(child));
    showCurrent();
  }
  void removeChild(Node& child) override {
    std::erase(order_, &widgetOf(child));
    stack().remove(widgetOf(child));
    showCurrent();
  }

 private:
  Gtk::Stack& stack() { return static_cast<Gtk::Stack&>(*widget_); }
  void showCurrent() {
    if (order_.empty()) return;
    // An index past the end shows the last child, while index_ itself stays as given and can match
    // a child inserted later. The empty check above keeps size() - 1 from wrapping around.
    Gtk::Widget* shown = order_[std::min(index_, order_.size() - 1)];
    if (stack().get_visible_child() != shown) stack().set_visible_child(*shown);
  }
  std::vector<Gtk::Widget*> order_;
  std::size_t index_;
};
}  // namespace

void registerIndexedStackNode(GtkBackend& b) { b.registerNode<IndexedStackView, IndexedStackNode>(); }

}  // namespace engine::view::gtk

/*
 * Changes to a node's children go first into three parallel vectors (children, slots, placements)
 * and then, as a line of text, into the log that the nodes share through their backend. The
 * vectors hold raw pointers, while createNode gives the node itself to its caller, so a child must
 * be removed from its parent before it is destroyed. setLayoutSize follows these pointers from the
 * host to reach the layout builders already mounted; createNode serves those that come later.
 */
#include "engine/view/recording_backend.h"

#include <algorithm>
#include <charconv>

#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/layout_builder.h"
#include "engine/view/list_view.h"

namespace engine::view {

namespace {
// Exists so that the host node has a view to refer to, since view() and dump() dereference it; it
// has no element to create.
class HostView final : public View {
 public:
  std::unique_ptr<Element> createElement() const override { return nullptr; }
};

// to_chars writes the shortest digits that read back as v, whatever the locale: 2.0 gives "2" and
// 0.5 gives "0.5", which keeps log lines stable.
std::string number(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "?";
}

// " as flex 2 tight", " as left 4 width 10"; nothing without a placement.
std::string describe(const Placement& placement) {
  if (auto* f = std::get_if<FlexPlacement>(&placement)) {
    return " as flex " + number(f->flex) + (f->fit == FlexFit::Tight ? " tight" : " loose");
  }
  if (auto* p = std::get_if<StackPlacement>(&placement)) {
    std::string out = " as";
    auto add = [&out](const char* name, const std::optional<double>& v) {
      if (v) out += std::string(" ") + name + " " + number(*v);
    };
    add("left", p->left), add("top", p->top), add("right", p->right), add("bottom", p->bottom);
    add("width", p->width), add("height", p->height);
    return out == " as" ? " as unpositioned" : out;
  }
  return {};
}
}  // namespace

// The host is built first and takes id 0, so the first node from createNode is #1. live_ counts
// the host too.
RecordingNode::RecordingNode(RecordingBackend& backend, ViewPtr view, RenderElement* element)
    : backend_(backend), view_(std::move(view)), element_(element), id_(backend.nextId_++) {
  ++backend_.live_;
}

RecordingNode::~RecordingNode() {
  --backend_.live_;
  // The host has no element, so its end is not logged.
  if (element_) backend_.log_.push_back("destroy " + backend_.name(*this));
}

void RecordingNode::update(const View& oldView, const View& newView) {
  ++updates_;
  view_ = element_ ? element_->viewPtr() : view_;
  backend_.log_.push_back("update " + backend_.name(*this));
}

void RecordingNode::setBounds(std::optional<Rect> bounds) {
  // Stored before the builder is told, so that a rebuild started by the call reads the new bounds;
  // clearing the bounds tells it nothing.
  bounds_ = bounds;
  if (auto* builder = dynamic_cast<LayoutBuilderElement*>(element_); builder && bounds) {
    builder->layoutSizeChanged(Size{bounds->width, bounds->height});
  }
}

std::size_t RecordingNode::indexOf(const RecordingNode& c) const {
  return static_cast<std::size_t>(std::find(children_.begin(), children_.end(), &c) - children_.begin());
}

void RecordingNode::place(RecordingNode& c, std::size_t slot, const Placement& placement) {
  // A list's slots are item indexes; elsewhere a slot is a position among
  // the children, as in a GTK box.
  std::size_t index = dynamic_cast<VirtualListElement*>(element_)
                          ? static_cast<std::size_t>(std::lower_bound(slots_.begin(), slots_.end(), slot) - slots_.begin())
                          : std::min(slot, children_.size());
  // In a list with slots {2, 5, 9}, slot 7 goes to index 2; elsewhere a slot past the end appends.
  // All three vectors change at the same index to stay parallel.
  auto at = static_cast<std::ptrdiff_t>(index);
  slots_.insert(slots_.begin() + at, slot);
  children_.insert(children_.begin() + at, &c);
  placements_.insert(placements_.begin() + at, placement);
}

void RecordingNode::insertChild(Node& child, std::size_t slot, const Placement& placement) {
  auto& c = static_cast<RecordingNode&>(child);
  place(c, slot, placement);
  backend_.log_.push_back("insert " + backend_.name(c) + " into " + backend_.name(*this) + " at " +
                          std::to_string(slot) + describe(placement));
}

void RecordingNode::moveChild(Node& child, std::size_t slot) {
  auto& c = static_cast<RecordingNode&>(child);
  Placement placement{};
  // The child is taken out first, so outside a list the slot counts positions among its siblings:
  // moving A in A, B, C to slot 2 gives B, C, A. Its placement goes along, as the call brings
  // none.
  if (std::size_t i = indexOf(c); i < children_.size()) {
    placement = placements_[i];
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    placements_.erase(placements_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  place(c, slot, placement);
  backend_.log_.push_back("move " + backend_.name(c) + " in " + backend_.name(*this) + " to " +
                          std::to_string(slot));
}

void RecordingNode::removeChild(Node& child) {
  auto& c = static_cast<RecordingNode&>(child);
  std::size_t i = indexOf(c);
  if (i == children_.size()) return;
  slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  placements_.erase(placements_.begin() + static_cast<std::ptrdiff_t>(i));
  backend_.log_.push_back("remove " + backend_.name(c) + " from " + backend_.name(*this));
}

void RecordingNode::setPlacement(Node& child, const Placement& placement) {
  auto& c = static_cast<RecordingNode&>(child);
  std::size_t i = indexOf(c);
  if (i == children_.size()) return;
  placements_[i] = placement;
  backend_.log_.push_back("place " + backend_.name(c) + " in " + backend_.name(*this) + describe(placement));
}

void RecordingNode::collect(std::vector<const RecordingNode*>& out, bool (*match)(const View&)) const {
  if (match(*view_)) out.push_back(this);
  for (auto* c : children_) c->collect(out, match);
}

std::string RecordingNode::dump(int indent) const {
  std::string out(static_cast<std::size_t>(indent) * 2, ' ');
  out += view_->typeName();
  if (auto* t = viewAs<TextView>()) out += " \"" + t->params.text + "\"";
  out += "\n";
  for (auto* c : children_) out += c->dump(indent + 1);
  return out;
}

RecordingBackend::RecordingBackend()
    : host_(std::make_unique<RecordingNode>(*this, std::make_shared<HostView>(), nullptr)) {}

RecordingBackend::~RecordingBackend() = default;

std::unique_ptr<Node> RecordingBackend::createNode(const View& view, RenderElement& element) {
  auto node = std::make_unique<RecordingNode>(*this, element.viewPtr(), &element);
  log_.push_back("create " + name(*node));
  // Read by the layout builder's element once it has its node.
  if (layoutSize_ && dynamic_cast<LayoutBuilderElement*>(&element)) {
    // Set directly, not through setBounds, which would call into the element while its node is
    // still being created.
    node->bounds_ = Rect{0, 0, layoutSize_->width, layoutSize_->height};
  }
  return node;
}

void RecordingBackend::setLayoutSize(Size size) {
  layoutSize_ = size;
  Rect bounds{0, 0, size.width, size.height};
  // One at a time: a builder's rebuild may replace the builders below it.
  for (bool changed = true; changed;) {
    changed = false;
    // Each pass searches anew and stops at the first builder whose bounds differ, since setBounds
    // may destroy nodes in the list just found. The loop ends when a pass finds all of them at the
    // size.
    for (auto* n : host_->findAll<LayoutBuilderView>()) {
      if (n->bounds() == bounds) continue;
      const_cast<RecordingNode*>(n)->setBounds(bounds);
      changed = true;
      break;
    }
  }
}

std::string RecordingBackend::name(const RecordingNode& n) const {
  std::string type = n.view().typeName();
  // A TextView is logged as "Text"; a type called just "View" keeps its name.
  if (type.size() > 4 && type.ends_with("View")) type.resize(type.size() - 4);
  return type + "#" + std::to_string(n.id());
}

}  // namespace engine::view

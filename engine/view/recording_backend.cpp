#include "engine/view/recording_backend.h"

#include <algorithm>

#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/list_view.h"

namespace engine::view {

namespace {
class HostView final : public View {
 public:
  std::unique_ptr<Element> createElement() const override { return nullptr; }
};
}  // namespace

RecordingNode::RecordingNode(RecordingBackend& backend, ViewPtr view, RenderElement* element)
    : backend_(backend), view_(std::move(view)), element_(element), id_(backend.nextId_++) {
  ++backend_.live_;
}

RecordingNode::~RecordingNode() {
  --backend_.live_;
  if (element_) backend_.log_.push_back("destroy " + backend_.name(*this));
}

void RecordingNode::update(const View& oldView, const View& newView) {
  ++updates_;
  view_ = element_ ? element_->viewPtr() : view_;
  backend_.log_.push_back("update " + backend_.name(*this));
}

void RecordingNode::place(RecordingNode& c, std::size_t slot) {
  // A list's slots are item indexes; elsewhere a slot is a position among
  // the children, as in a GTK box.
  std::size_t index = dynamic_cast<VirtualListElement*>(element_)
                          ? static_cast<std::size_t>(std::lower_bound(slots_.begin(), slots_.end(), slot) - slots_.begin())
                          : std::min(slot, children_.size());
  slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(index), slot);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), &c);
}

void RecordingNode::insertChild(Node& child, std::size_t slot) {
  auto& c = static_cast<RecordingNode&>(child);
  place(c, slot);
  backend_.log_.push_back("insert " + backend_.name(c) + " into " + backend_.name(*this) + " at " +
                          std::to_string(slot));
}

void RecordingNode::moveChild(Node& child, std::size_t slot) {
  auto& c = static_cast<RecordingNode&>(child);
  auto it = std::find(children_.begin(), children_.end(), &c);
  if (it != children_.end()) {
    slots_.erase(slots_.begin() + (it - children_.begin()));
    children_.erase(it);
  }
  place(c, slot);
  backend_.log_.push_back("move " + backend_.name(c) + " in " + backend_.name(*this) + " to " +
                          std::to_string(slot));
}

void RecordingNode::removeChild(Node& child) {
  auto& c = static_cast<RecordingNode&>(child);
  auto it = std::find(children_.begin(), children_.end(), &c);
  if (it == children_.end()) return;
  slots_.erase(slots_.begin() + (it - children_.begin()));
  children_.erase(it);
  backend_.log_.push_back("remove " + backend_.name(c) + " from " + backend_.name(*this));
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
  return node;
}

std::string RecordingBackend::name(const RecordingNode& n) const {
  std::string type = n.view().typeName();
  if (type.size() > 4 && type.ends_with("View")) type.resize(type.size() - 4);
  return type + "#" + std::to_string(n.id());
}

}  // namespace engine::view

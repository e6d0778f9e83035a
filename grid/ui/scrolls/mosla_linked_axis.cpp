#include "grid/ui/scrolls/mosla_linked_axis.h"

#include <cmath>

#include "engine/view/scroll_view.h"
#include "grid/manager/mosla_grid_scroll_controller.h"
#include "grid/ui/scrolls/linked_scroll_controller_group.h"

namespace tavrix {

namespace {
bool differ(double a, double b) { return std::abs(a - b) > 0.5; }
}  // namespace

MoslaLinkedAxis::MoslaLinkedAxis(engine::view::ScrollController& table, MoslaGridScrollAxis& axis,
                                 LinkedScrollControllerGroup& group)
    : table_(table), axis_(axis), group_(group) {
  body_ = group_.addAndGet();
  body_->attach();
  applyExtent(*body_);
  // Risk: the three listeners capture this; the destructor removes them.
  tableListener_ = table_.addListener([this] { fromTable(); });
  bodyListener_ = body_->addListener([this] { fromBody(); });
  axisListener_ = axis_.addListener([this] { fromAxis(); });
  if (differ(body_->position().pixels(), table_.offset())) body_->position().setPixels(table_.offset());
}

MoslaLinkedAxis::~MoslaLinkedAxis() {
  table_.removeListener(tableListener_);
  body_->removeListener(bodyListener_);
  axis_.removeListener(axisListener_);
  for (auto* member : {&second_, &first_, &body_}) {
    if (*member) (*member)->dispose();
  }
}

void MoslaLinkedAxis::showAreas(bool first, bool second) {
  show(first_, first);
  show(second_, second);
}

void MoslaLinkedAxis::applyViewportDimension(double dimension) { group_.applyViewportDimension(dimension); }

void MoslaLinkedAxis::show(std::shared_ptr<LinkedScrollController>& member, bool shown) {
  if (shown == static_cast<bool>(member)) return;
  if (!shown) {
    member->dispose();
    member.reset();
    return;
  }
  member = group_.addAndGet();
  member->attach();
  applyExtent(*member);
}

void MoslaLinkedAxis::applyExtent(LinkedScrollController& member) const {
  if (member.hasClients()) member.position().applyContentDimensions(0, table_.maxOffset());
}

// The user scrolled the table (or it was laid out): the body rows' member
// drives the others to where it is.
void MoslaLinkedAxis::fromTable() {
  for (auto* member : {&body_, &first_, &second_}) {
    if (*member) applyExtent(**member);
  }
  axis_.setMaxScrollExtent(table_.maxOffset());
  if (differ(body_->position().pixels(), table_.offset())) body_->position().setPixels(table_.offset());
}

void MoslaLinkedAxis::fromBody() {
  const double offset = body_->position().pixels();
  if (differ(table_.offset(), offset)) table_.jumpTo(offset);
  if (differ(axis_.offset(), offset)) axis_.jumpTo(offset);
}

// The grid's state moved the axis, which it does not keep within the
// extent: the table takes the offset as far as it goes (or once it is laid
// out), and its move drives the members.
void MoslaLinkedAxis::fromAxis() {
  if (differ(table_.offset(), axis_.offset())) table_.jumpTo(axis_.offset());
}

}  // namespace tavrix

#include "engine/view/list_view.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"

namespace engine::view {

ViewPtr ListView(ListViewParams p) { return std::make_shared<VirtualListView>(std::move(p)); }

std::unique_ptr<Element> VirtualListView::createElement() const { return std::make_unique<VirtualListElement>(nullptr); }

std::optional<std::size_t> indexAfter(const RowChange& c, std::size_t i) {
  switch (c.kind) {
    case RowChange::Kind::inserted:
      return i >= c.first ? i + c.count : i;
    case RowChange::Kind::removed:
      if (i < c.first) return i;
      if (i < c.first + c.count) return std::nullopt;
      return i - c.count;
    case RowChange::Kind::moved:
      if (i == c.first) return c.to;
      if (c.first < c.to && i > c.first && i <= c.to) return i - 1;
      if (c.to < c.first && i >= c.to && i < c.first) return i + 1;
      return i;
    case RowChange::Kind::changed:
      break;
  }
  return i;
}

VirtualListElement::~VirtualListElement() = default;

std::size_t VirtualListElement::rowCount() const { return model_ ? model_->rowCount() : params().itemCount; }

void VirtualListElement::mount(Element* parent, std::size_t slot) {
  listen(params().model);
  RenderElement::mount(parent, slot);
}

void VirtualListElement::update(ViewPtr newView) {
  const auto& model = static_cast<const VirtualListView&>(*newView).params.model;
  if (model != model_) {
    forget();
    listen(model);
  }
  RenderElement::update(std::move(newView));
}

void VirtualListElement::unmount() {
  forget();
  RenderElement::unmount();
}

void VirtualListElement::listen(std::shared_ptr<ListModel> model) {
  model_ = std::move(model);
  if (model_) modelListener_ = model_->addListener([this] { applyChange(model_->lastChange()); });
}

void VirtualListElement::forget() {
  if (model_) model_->removeListener(modelListener_);
  model_.reset();
  modelListener_ = 0;
}

void VirtualListElement::setVisibleRange(std::size_t first, std::size_t last) {
  if (first == visibleFirst_ && last == visibleLast_) return;
  visibleFirst_ = first;
  visibleLast_ = last;
  const auto& p = params();
  std::size_t wantFirst = first > p.overscan ? first - p.overscan : 0;
  std::size_t wantLast = last > first ? std::min(rowCount(), last + p.overscan) : 0;
  if (wantFirst != first_ || wantLast != last_) markNeedsBuild();
}

void VirtualListElement::visitChildren(const std::function<void(Element&)>& fn) {
  for (auto& [i, row] : rows_) fn(*row.element);
}

void VirtualListElement::unmountChildren() {
  for (auto& [i, row] : rows_) left_.push_back(std::move(row.element));
  rows_.clear();
  for (auto& e : left_) {
    e->unmount();
    owner().retire(std::move(e));
  }
  left_.clear();
}

void VirtualListElement::performRebuild() {
  bool countChanged = false;
  std::swap(countChanged, countChanged_);
  syncRows(false);
  // The node reads the new number of rows.
  if (countChanged && node()) node()->update(view(), view());
}

// Moves the built rows to the indexes they have after the change; the
// elements of removed rows wait for the next frame, which may recycle them.
void VirtualListElement::applyChange(const RowChange& c) {
  if (c.kind == RowChange::Kind::changed) {
    for (auto it = rows_.lower_bound(c.first); it != rows_.end() && it->first < c.first + c.count; ++it) {
      it->second.stale = true;
    }
    markNeedsBuild();
    return;
  }
  std::map<std::size_t, Row> moved;
  while (!rows_.empty()) {
    auto handle = rows_.extract(rows_.begin());
    if (auto to = indexAfter(c, handle.key())) {
      handle.key() = *to;
      moved.insert(std::move(handle));
    } else {
      left_.push_back(std::move(handle.mapped().element));
    }
  }
  rows_ = std::move(moved);
  countChanged_ = true;
  markNeedsBuild();
}

ViewPtr VirtualListElement::buildRow(std::size_t index) {
  const auto& p = params();
  ViewPtr built;
  try {
    built = p.itemBuilder ? p.itemBuilder(*this, index) : nullptr;
  } catch (...) {
    owner().reportBuildError(view(), std::current_exception());
    built = errorView(describeError(std::current_exception()));
  }
  return built ? built : Empty();
}

// Brings the built rows to the wanted range. The rows to build are all of
// them (rebuildAll) or those that are new or changed; the others stay as they
// are. Each row built takes, in this order, the element of its key, the
// unkeyed element at its index, any element that can take its view (an
// unkeyed one of the same type), or a new one.
void VirtualListElement::syncRows(bool rebuildAll) {
  const auto& p = params();
  const std::size_t count = rowCount();
  if (visibleLast_ <= visibleFirst_) {
    first_ = last_ = 0;
  } else {
    first_ = std::min(visibleFirst_ > p.overscan ? visibleFirst_ - p.overscan : 0, count);
    last_ = std::max(first_, std::min(count, visibleLast_ + p.overscan));
  }

  // The elements that may be given to the rows built now.
  std::vector<std::unique_ptr<Element>> spare = std::move(left_);
  left_.clear();
  std::unordered_map<std::size_t, std::size_t> spareAt;  // row index -> spare
  for (auto it = rows_.begin(); it != rows_.end();) {
    const bool inRange = it->first >= first_ && it->first < last_;
    if (inRange && !rebuildAll && !it->second.stale) {
      it->second.element->updateSlot(it->first);
      ++it;
      continue;
    }
    if (inRange) spareAt[it->first] = spare.size();
    spare.push_back(std::move(it->second.element));
    it = rows_.erase(it);
  }
  std::unordered_map<KeyPtr, std::size_t, KeyHash, KeyEqual> spareByKey;
  for (std::size_t s = 0; s < spare.size(); ++s) {
    if (const KeyPtr& k = spare[s]->view().key()) spareByKey.emplace(k, s);
  }

  std::vector<std::pair<std::size_t, ViewPtr>> unplaced;
  for (std::size_t i = first_; i < last_; ++i) {
    if (rows_.count(i)) continue;
    ViewPtr v = buildRow(i);
    std::unique_ptr<Element>* match = nullptr;
    if (const KeyPtr& k = v->key()) {
      if (auto it = spareByKey.find(k); it != spareByKey.end()) match = &spare[it->second];
    } else if (auto it = spareAt.find(i); it != spareAt.end()) {
      match = &spare[it->second];
    }
    if (match && *match && canUpdate((*match)->view(), *v)) {
      Row& row = rows_[i];
      row.element = std::move(*match);
      updateChild(row.element, v, i);
    } else {
      unplaced.emplace_back(i, std::move(v));
    }
  }
  // Recycling: the rest take spare elements that can take their view.
  for (auto& [i, v] : unplaced) {
    Row& row = rows_[i];
    for (auto& e : spare) {
      if (e && canUpdate(e->view(), *v)) {
        row.element = std::move(e);
        break;
      }
    }
    updateChild(row.element, v, i);
  }
  for (auto& e : spare) {
    if (e) discard(std::move(e));
  }
}

}  // namespace engine::view

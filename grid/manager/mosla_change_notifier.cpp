/*
 * Collects the identifiers of state operations, sends them to the views as events, and chooses by
 * view type which identifiers a view reacts to. A notification calls the plain listeners at once
 * and then puts the pending set on the stream, where each view's filter tests it. Post-frame
 * notifications take the same path later, through a callback bound to the lifetime guard.
 * Disposing stops both paths.
 */
#include "grid/manager/mosla_change_notifier.h"

#include "engine/async/scheduler.h"

namespace tavrix {

using Op = MoslaGridOperation;

bool MoslaChangeNotifierFilter::any(const MoslaNotifierEvent& event) const {
  if (operations_.empty()) return true;
  if (event.forceUpdate) return true;
  if (event.operations.empty()) return true;
  // One shared identifier is enough: a filter of setFilter lets through an event with setPage and
  // setFilter, but not one with setPage alone.
  return operations_.intersects(event.operations);
}

MoslaGridOperationSet MoslaNotifierFilterResolverDefault::resolve(MoslaGridViewType viewType) {
  const MoslaGridOperationSet columnSet{Op::toggleFrozenColumn,         Op::insertColumns, Op::removeColumns,
                                        Op::moveColumn,                 Op::hideColumn,    Op::setShowColumnGroups,
                                        Op::removeColumnsInColumnGroup, Op::notifyChangedShowFrozenColumn};
  // Holds all of columnSet as well, since a change of columns also changes the cells that the rows
  // show.
  const MoslaGridOperationSet rowSet{
      Op::toggleFrozenColumn, Op::insertColumns,   Op::removeColumns,     Op::moveColumn,
      Op::hideColumn,         Op::toggleSortColumn, Op::sortAscending,    Op::sortDescending,
      Op::sortBySortIdx,      Op::setShowColumnGroups, Op::setFilter,     Op::removeColumnsInColumnGroup,
      Op::insertRows,         Op::prependRows,     Op::appendRows,        Op::removeCurrentRow,
      Op::removeRows,         Op::removeAllRows,   Op::moveRowsByIndex,   Op::setRowGroup,
      Op::toggleExpandedRowGroup, Op::notifyChangedShowFrozenColumn, Op::setPage, Op::setPageSize};
  // The part of rowSet without the column operations and without moveRowsByIndex, so moving rows
  // by index does not by itself reach the footer or the check-all box.
  const MoslaGridOperationSet rowChangeSet{Op::setPage,          Op::setPageSize,     Op::setFilter,
                                           Op::toggleSortColumn, Op::sortAscending,   Op::sortDescending,
                                           Op::sortBySortIdx,    Op::insertRows,      Op::prependRows,
                                           Op::appendRows,       Op::removeCurrentRow, Op::removeRows,
                                           Op::removeAllRows,    Op::setRowGroup,     Op::toggleExpandedRowGroup};
  MoslaGridOperationSet set;
  switch (viewType) {
    case MoslaGridViewType::grid:
      return {Op::setShowColumnTitle, Op::setShowColumnFilter, Op::setShowColumnFooter, Op::setShowColumnGroups,
              Op::setShowLoading,     Op::toggleFrozenColumn,  Op::insertColumns,       Op::removeColumns,
              Op::moveColumn,         Op::hideColumn,          Op::notifyChangedShowFrozenColumn,
              Op::setSidebarVisible,  Op::setSidebarMode,      Op::setSidebarWidth};
    case MoslaGridViewType::bodyColumns:
    case MoslaGridViewType::bodyColumnsFooter:
    case MoslaGridViewType::leftFrozenColumns:
    case MoslaGridViewType::leftFrozenColumnsFooter:
    case MoslaGridViewType::rightFrozenColumns:
    case MoslaGridViewType::rightFrozenColumnsFooter:
      return columnSet;
    case MoslaGridViewType::baseColumn:
      set = columnSet;
      set.add(Op::setShowColumnFilter);
      return set;
    case MoslaGridViewType::columnFilter:
      set = columnSet;
      set.add(Op::setFilter);
      set.add(Op::setShowColumnFilter);
      return set;
    case MoslaGridViewType::bodyRows:
    case MoslaGridViewType::leftFrozenRows:
    case MoslaGridViewType::rightFrozenRows:
      return rowSet;
    case MoslaGridViewType::noRows:
      set = rowSet;
      set.add(Op::setShowLoading);
      return set;
    case MoslaGridViewType::aggregateColumnFooter:
      set = rowChangeSet;
      set.add(Op::toggleAllRowChecked);
      set.add(Op::setRowChecked);
      // Aggregates depend on cell values, so the footer listens to edits and pastes, which the row
      // views' set leaves out.
      set.add(Op::changeCellValue);
      set.add(Op::pasteCellValue);
      return set;
    case MoslaGridViewType::checkboxSelection:
      return {Op::toggleAllRowChecked, Op::setRowChecked};
    case MoslaGridViewType::checkboxAllSelection:
      set = rowChangeSet;
      set.add(Op::toggleAllRowChecked);
      set.add(Op::setRowChecked);
      return set;
    case MoslaGridViewType::other:
      break;
  }
  // An empty set does not mean silence: the filter then passes every event, so a view of type
  // other reacts to everything.
  return {};
}

MoslaChangeNotifier::MoslaChangeNotifier()
    : events_(engine::async::StreamController<MoslaNotifierEvent>::broadcast()) {
  // Made once the guard exists: its token expires with dispose.
  stream_ = events_.stream().where([alive = guard_.token()](const MoslaNotifierEvent&) { return !alive.expired(); });
}

MoslaChangeNotifier::~MoslaChangeNotifier() = default;

void MoslaChangeNotifier::notifyListeners(bool notify, std::optional<MoslaGridOperation> operation) {
  // Recorded even when notify is false: insertRows with false and then setPage with true give one
  // event carrying both.
  if (operation) pending_.add(*operation);
  if (!notify || disposed_) return;
  // The qualified call is needed: the override without arguments calls this method, so an
  // unqualified call would recurse without end.
  engine::view::ChangeNotifier::notifyListeners();
  // Copied after the listeners ran, so an identifier they add without notifying still joins this
  // event; clearing then starts the next round empty.
  MoslaNotifierEvent event{pending_, false};
  pending_.clear();
  events_.add(std::move(event));
}

void MoslaChangeNotifier::notifyListenersOnPostFrame(bool notify, std::optional<MoslaGridOperation> operation) {
  // The operation joins the pending set only when the callback runs, so an event sent before that
  // does not carry it.
  runAfterFrame([this, notify, operation] { notifyListeners(notify, operation); });
}

void MoslaChangeNotifier::forceUpdate() {
  if (disposed_) return;
  // Leaves the pending set for the next notification and does not call the plain listeners.
  events_.add(MoslaNotifierEvent{{}, true});
}

void MoslaChangeNotifier::runAfterFrame(std::function<void()> fn) {
  // Bound before it is handed on, because the hook or the loop may run it after dispose, when the
  // captured this must not be used.
  auto bound = guard_.bind(std::move(fn));
  if (postFrame_) {
    postFrame_(std::move(bound));
  } else {
    engine::async::runLater(std::move(bound));
  }
}

void MoslaChangeNotifier::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Disposed before the stream closes, so that events still queued are dropped on delivery.
  guard_.dispose();
  events_.close();
  engine::view::ChangeNotifier::dispose();
}

}  // namespace tavrix

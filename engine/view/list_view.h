#pragma once

// A virtualised list of rows of one fixed height: only the rows in (or near)
// the visible part exist as elements and widgets, so a list of a hundred
// thousand rows costs what its window shows.
//
// itemBuilder describes row i. A row that owns state (text being typed, a
// state of its own, the focus) carries a key in the view its builder returns
// (.key = key(record->id())): a keyed row keeps its element, state and widget
// while rows before it come and go. The built rows are kept
// - when the list's description is replaced (its parent rebuilt): every
//   built row is built again, since it may depend on the parent's state, and
//   goes to the element that had its key (unkeyed rows: the one at its index);
// - when a live list's model says what changed: built rows move to their new
//   index without being built again; only inserted and changed rows are built;
// - while scrolling: the elements of rows that leave are recycled for rows
//   that come. An unkeyed row of the same type is updated in place with the
//   coming row's view. A keyed row is never handed to another key: its state
//   belongs to its key, and would show up in the wrong row; it is disposed,
//   and the coming row gets a new element.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/view/element.h"
#include "engine/view/listenable.h"

namespace engine::view {

class ScrollController;

// One change of a live list's rows, in the indexes the rows had just before it.
struct RowChange {
  enum class Kind { inserted, removed, moved, changed };
  Kind kind = Kind::changed;
  std::size_t first = 0;  // the first row inserted, removed or changed; the row moved
  std::size_t count = 1;  // rows inserted, removed or changed
  std::size_t to = 0;     // where the moved row is now
};

// Where the row at index stands after the change; nothing for a removed row.
std::optional<std::size_t> indexAfter(const RowChange& change, std::size_t index);

// The rows of a live list as their owner keeps them: how many there are, and
// what changed. The owner changes its data, then says what changed; each list
// that shows the model brings its built rows along at the next frame, without
// a rebuild of its parent and without building the rows that only moved.
//
//   class FileRows final : public ListModel {
//     std::size_t rowCount() const override { return files.size(); }
//     std::vector<std::shared_ptr<File>> files;
//   };
//   rows->files.insert(rows->files.begin(), file);
//   rows->rowsInserted(0);
class ListModel : public ChangeNotifier {
 public:
  virtual std::size_t rowCount() const = 0;

  void rowsInserted(std::size_t first, std::size_t count = 1) { tell({RowChange::Kind::inserted, first, count, 0}); }
  void rowsRemoved(std::size_t first, std::size_t count = 1) { tell({RowChange::Kind::removed, first, count, 0}); }
  // The row at from is now at to; the rows between moved by one.
  void rowMoved(std::size_t from, std::size_t to) { tell({RowChange::Kind::moved, from, 1, to}); }
  // The rows' data changed: they are built again.
  void rowsChanged(std::size_t first, std::size_t count = 1) { tell({RowChange::Kind::changed, first, count, 0}); }

  // The change being told, while the listeners are called.
  const RowChange& lastChange() const { return last_; }

 private:
  void tell(RowChange change) {
    last_ = change;
    notifyListeners();
  }
  RowChange last_{};
};

struct ListViewParams {
  KeyPtr key{};
  // The number of rows; a model, when given, tells it instead.
  std::size_t itemCount = 0;
  std::shared_ptr<ListModel> model{};
  double itemExtent = 24;  // height of every row, in pixels
  std::function<ViewPtr(BuildContext&, std::size_t index)> itemBuilder{};
  // Rows built beyond each end of the visible range.
  std::size_t overscan = 4;
  std::shared_ptr<ScrollController> controller{};
};
class VirtualListView final : public View {
 public:
  explicit VirtualListView(ListViewParams p) : View(p.key), params(std::move(p)) {}
  std::unique_ptr<Element> createElement() const override;
  const ListViewParams params;
};
ViewPtr ListView(ListViewParams p);

// Keeps the elements of the rows in the visible range; the back end reports
// the range as the list scrolls or resizes. The slot of a row is its index.
// When the number of rows changes without a new view (the model told so),
// the node is updated with the same view and reads rowCount().
class VirtualListElement final : public RenderElement {
 public:
  using RenderElement::RenderElement;
  ~VirtualListElement() override;
  const ListViewParams& params() const { return static_cast<const VirtualListView&>(view()).params; }
  std::size_t rowCount() const;

  // The rows first to last (exclusive) are visible; builds them at the next frame.
  void setVisibleRange(std::size_t first, std::size_t last);
  std::size_t builtFirst() const { return first_; }
  std::size_t builtLast() const { return last_; }
  std::size_t builtCount() const { return rows_.size(); }
  void visitChildren(const std::function<void(Element&)>& fn) override;

  void mount(Element* parent, std::size_t slot) override;
  void update(ViewPtr newView) override;
  void unmount() override;

 protected:
  void updateChildren() override { syncRows(true); }
  void unmountChildren() override;
  void performRebuild() override;

 private:
  struct Row {
    std::unique_ptr<Element> element;
    bool stale = false;  // its data changed: build it again
  };
  void listen(std::shared_ptr<ListModel> model);
  void applyChange(const RowChange& change);
  void forget();
  void syncRows(bool rebuildAll);
  ViewPtr buildRow(std::size_t index);

  std::map<std::size_t, Row> rows_{};
  // Elements of rows removed by the model, until the next frame.
  std::vector<std::unique_ptr<Element>> left_{};
  std::shared_ptr<ListModel> model_{};
  ListenerId modelListener_ = 0;
  std::size_t visibleFirst_ = 0, visibleLast_ = 0;
  std::size_t first_ = 0, last_ = 0;
  bool countChanged_ = false;
};

}  // namespace engine::view

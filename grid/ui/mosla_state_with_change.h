#pragma once

// The base of the grid's views that follow the grid's state: the view
// listens to the state manager's notifications through the filter of its
// view type, reads the values it shows in updateState (storing each with
// update), and rebuilds only when one of them really changed, and only
// once the grid has been laid out. Several notifications before a frame
// give one rebuild.
//
//   class TitlesState final : public MoslaStateWithChange<Titles> {
//     MoslaGridStateManager& stateManager() const override { return view().state; }
//     MoslaGridViewType viewType() const override { return MoslaGridViewType::bodyColumns; }
//     void updateState(const MoslaNotifierEvent&) override { columns_ = update(columns_, stateManager().bodyColumns()); }
//   };
//
// A value first stored (no old value) counts as a change. Once one value
// changed, later ones are not compared until the next rebuild.

#include <functional>
#include <optional>

#include "engine/view/view.h"
#include "grid/manager/mosla_change_notifier.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

template <class V>
class MoslaStateWithChange : public engine::view::State<V> {
 public:
  void initState() override {
    const MoslaChangeNotifierFilter filter = MoslaNotifierFilterResolverDefault::filterFor(viewType());
    this->guard().track(stateManager().events().listen([this, filter](const MoslaNotifierEvent& event) {
      if (filter.any(event)) onChange(event);
    }));
    initialized_ = true;
    updateState(MoslaNotifierEvent{.operations = {}, .forceUpdate = true});
  }

  // A replaced view reads its values again; the toolkit rebuilds it anyway,
  // and a change seen here still rebuilds at the next notification.
  void didUpdateView(const V&) override { updateState(MoslaNotifierEvent{.operations = {}, .forceUpdate = true}); }

  bool changed() const { return changed_; }

 protected:
  virtual MoslaGridStateManager& stateManager() const = 0;
  virtual MoslaGridViewType viewType() const = 0;
  // Reads the shown values (through update) or calls forceUpdate.
  virtual void updateState(const MoslaNotifierEvent& event) {}

  template <class T>
  T update(const std::optional<T>& old, T value, const std::function<bool(const T&, const T&)>& same = {}) {
    if (!old) {
      changed_ = true;
    } else if (!changed_) {
      changed_ = same ? !same(*old, value) : !(*old == value);
    }
    return value;
  }
  void forceUpdate() { changed_ = true; }

 private:
  void onChange(const MoslaNotifierEvent& event) {
    updateState(event);
    if (!this->mounted() || !initialized_ || !changed_ || !stateManager().maxWidth()) return;
    changed_ = false;
    this->setState([] {});
  }

  bool initialized_ = false;
  bool changed_ = false;
};

}  // namespace tavrix

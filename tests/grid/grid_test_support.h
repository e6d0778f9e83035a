/*
 * Builds a working grid without showing it: generated columns and rows, the state manager over
 * them, and the event and key managers attached to it. A GridSpec says what to generate, makeRows
 * turns it into rows, and GridHarness wires the parts together and takes them down in reverse.
 * Time stands still until a test moves it, through settle, key or the scheduler itself, so work
 * the grid puts off shows after such a call. Notifications from the state are collected in order
 * for tests to read.
 */
#pragma once

// A grid state manager over generated rows, on virtual time.

#include <memory>
#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "grid/manager/mosla_grid_event_manager.h"
#include "grid/manager/mosla_grid_key_manager.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix::testing {

struct GridSpec {
  // Ignored once `values` is given; the number of value rows then counts.
  int rows = 10;
  // One text column per field; cell text "<field><row>" unless `values`.
  std::vector<std::string> fields = {"a", "b", "c"};
  // Optional cell values per row, in field order.
  std::vector<std::vector<std::string>> values = {};
  MoslaGridMode mode = MoslaGridMode::normal;
  MoslaGridConfiguration configuration = {};
  MoslaGridCallbacks callbacks = {};
  // Rows keyed by their index (as records by their ids), not by fresh keys.
  bool indexKeys = false;
};

// Numbering starts at 0 in each call, so rows made later for an insert repeat the texts, and with
// indexKeys the keys, of earlier ones. Given values must hold at least `count` rows with a text
// for every field, as they are indexed without a check.
inline std::vector<MoslaRowPtr> makeRows(const std::vector<std::string>& fields, int count,
                                         const std::vector<std::vector<std::string>>& values = {},
                                         bool indexKeys = false) {
  std::vector<MoslaRowPtr> rows;
  for (int r = 0; r < count; ++r) {
    MoslaCellMap cells;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      std::string text = values.empty() ? fields[f] + std::to_string(r) : values[static_cast<std::size_t>(r)][f];
      cells.set(fields[f], std::make_shared<MoslaCell>(Value(text)));
    }
    MoslaRowParams params;
    if (indexKeys) params.key = MoslaRowKey::of(Value(static_cast<std::int64_t>(r)));
    rows.push_back(std::make_shared<MoslaRow>(std::move(cells), params));
  }
  return rows;
}

struct GridHarness {
  explicit GridHarness(GridSpec spec = {}) {
    MoslaGridStateManagerParams params;
    for (const auto& field : spec.fields) {
      params.columns->push_back(std::make_shared<MoslaColumn>(MoslaColumnParams{.title = field, .field = field}));
    }
    *params.rows = makeRows(spec.fields, spec.values.empty() ? spec.rows : static_cast<int>(spec.values.size()),
                            spec.values, spec.indexKeys);
    params.callbacks = spec.callbacks;
    params.configuration = spec.configuration;
    params.mode = spec.mode;
    // These shared pointers must be copied before params is moved into the state manager below.
    columns = params.columns;
    rows = params.rows;
    focus = params.gridFocusNode;
    state = std::make_unique<MoslaGridStateManager>(std::move(params));
    events = std::make_unique<MoslaGridEventManager>(*state);
    events->init();
    state->setEventManager(events.get());
    keys = std::make_unique<MoslaGridKeyManager>(*state);
    keys->init();
    state->setKeyManager(keys.get());
    // The listener holds `this`, so the harness must stay where it was built.
    subscription = state->events().listen([this](const MoslaNotifierEvent& e) { notifications.push_back(e); });
  }
  ~GridHarness() {
    // Both managers were built on the state, so they are disposed before it.
    keys->dispose();
    events->dispose();
    state->dispose();
  }

  MoslaColumnPtr column(std::size_t index) const { return (*columns)[index]; }
  // The text of the shown row's cell under the field.
  std::string text(int rowIdx, const std::string& field) const {
    return moslaTextOf(state->rows()[static_cast<std::size_t>(rowIdx)]->cells.find(field)->value());
  }
  std::vector<std::string> shownColumn(const std::string& field) const {
    std::vector<std::string> texts;
    for (std::size_t r = 0; r < state->rows().size(); ++r) texts.push_back(text(static_cast<int>(r), field));
    return texts;
  }
  // rowIdx counts the shown rows, while column is an index into the harness's list, which need not
  // be the display order.
  void current(int rowIdx, std::size_t column = 0) {
    state->setCurrentCell(state->cellAt(rowIdx, *(*columns)[column]), rowIdx);
  }
  int currentRow() const { return state->currentCellPosition() ? state->currentCellPosition()->rowIdx.value_or(-1) : -1; }
  int currentColumn() const {
    return state->currentCellPosition() ? state->currentCellPosition()->columnIdx.value_or(-1) : -1;
  }
  // Runs the pending micro-tasks and due timers.
  void settle() { scheduler.runUntilIdle(); }
  void key(MoslaLogicalKey key, MoslaHeldKeys held = {}, std::string character = "") {
    // Sends the key press without a release, then lets 2 ms pass so that timers due within them
    // have run before the test goes on.
    keys->handleKey(MoslaKeyManagerEvent{MoslaKeyEventKind::down, key, std::move(character), held});
    settle();
    scheduler.advance(engine::async::Millis(2));
  }

  // Declared first, so the scheduler is current before the constructor's body builds the managers,
  // and it outlives them. The subscription comes last and so ends before the list it fills is
  // destroyed.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  std::shared_ptr<std::vector<MoslaColumnPtr>> columns;
  std::shared_ptr<std::vector<MoslaRowPtr>> rows;
  std::shared_ptr<engine::view::FocusNode> focus;
  std::unique_ptr<MoslaGridStateManager> state;
  std::unique_ptr<MoslaGridEventManager> events;
  std::unique_ptr<MoslaGridKeyManager> keys;
  std::vector<MoslaNotifierEvent> notifications;
  engine::async::StreamSubscription subscription;
};

}  // namespace tavrix::testing

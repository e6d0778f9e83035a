#pragma once

// The events handed to the owner's callbacks (on changed, on selected, on
// row checked, on row double tap, on row secondary tap, on rows moved). A
// callback event is sent only when the owner gave the matching callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/values/value.h"
#include "grid/model/mosla_cell.h"
#include "grid/model/mosla_row.h"

namespace tavrix {

class MoslaGridStateManager;

struct MoslaGridOnChangedEvent {
  int columnIdx = 0;
  int rowIdx = 0;
  Value value;
  Value oldValue;
  // "[MoslaOnChangedEvent] ColumnIndex : 1, RowIndex : 2\n::: oldValue : a\n::: newValue : b"
  std::string toString() const;
};

struct MoslaGridOnSelectedEvent {
  MoslaRowPtr row{};
  std::optional<int> rowIdx{};
  MoslaCellPtr cell{};
  std::optional<std::vector<MoslaRowPtr>> selectedRows{};
  // "[MoslaGridOnSelectedEvent] rowIdx: 3, selectedRows: null"
  std::string toString() const;
};

struct MoslaGridOnRowCheckedEvent {
  enum class Variant { one, all };
  Variant variant = Variant::one;
  MoslaRowPtr row{};
  std::optional<int> rowIdx{};
  bool isChecked = false;

  bool isRow() const { return variant == Variant::one; }
  bool isAll() const { return variant == Variant::all; }
  std::string toString() const;
};

struct MoslaGridOnRowDoubleTapEvent {
  MoslaRowPtr row{};
  int rowIdx = 0;
};

struct MoslaGridOnRowSecondaryTapEvent {
  MoslaRowPtr row{};
  int rowIdx = 0;
};

struct MoslaGridOnRowsMovedEvent {
  int idx = 0;
  std::vector<MoslaRowPtr> rows;
};

struct MoslaGridOnLoadedEvent {
  MoslaGridStateManager* stateManager = nullptr;
};

// What the row-colour callback is given: nothing, so that it gives one
// colour for every row.
struct MoslaRowColorContext {};

// The owner's callbacks; each optional.
struct MoslaGridCallbacks {
  // The colour under every row (32-bit ARGB), in place of the style's.
  std::function<std::uint32_t(const MoslaRowColorContext&)> rowColorCallback{};
  std::function<void(const MoslaGridOnChangedEvent&)> onChanged{};
  std::function<void(const MoslaGridOnSelectedEvent&)> onSelected{};
  std::function<void(const MoslaGridOnRowCheckedEvent&)> onRowChecked{};
  std::function<void(const MoslaGridOnRowDoubleTapEvent&)> onRowDoubleTap{};
  std::function<void(const MoslaGridOnRowSecondaryTapEvent&)> onRowSecondaryTap{};
  std::function<void(const MoslaGridOnRowsMovedEvent&)> onRowsMoved{};
};

}  // namespace tavrix

#pragma once

// The enumerations of the data grid and the tests on the grid mode.
//
// The text form of a member is the enumeration's name, a full stop and the
// member's name ("MoslaColumnSort.ascending"): toString(member).

#include <cstdint>
#include <string>

namespace tavrix {

enum class MoslaColumnFrozen : std::uint8_t { none, start, end };
enum class MoslaColumnSort : std::uint8_t { none, ascending, descending };
enum class MoslaColumnTextAlign : std::uint8_t { start, left, center, right, end };
enum class MoslaRowFrozen : std::uint8_t { none };
enum class MoslaRowState : std::uint8_t { none, added, updated };
enum class MoslaGridMode : std::uint8_t { normal, readOnly, select, selectWithOneTap, multiSelect, popup };
enum class MoslaGridSelectingMode : std::uint8_t { cell, row, none, horizontal };
enum class MoslaGridRowSelectionCheckBoxBehavior : std::uint8_t { none };
enum class MoslaGridEnterKeyAction : std::uint8_t { editingAndMoveDown };
enum class MoslaGridTabKeyAction : std::uint8_t { normal };
enum class MoslaDropdownMenuVariant : std::uint8_t { select, selectWithSearch };
enum class MoslaAutoSizeMode : std::uint8_t { none, equal, scale };
enum class MoslaResizeMode : std::uint8_t { normal };
enum class MoslaGridSidebarMode : std::uint8_t { docked, floating };
enum class MoslaGridLoadingLevel : std::uint8_t { grid, rows, rowsBottomCircular };
enum class MoslaTextDirection : std::uint8_t { ltr, rtl };

// `normal` or `popup`: cell values can be written.
bool isEditableMode(MoslaGridMode mode);
// `select`, `selectWithOneTap` or `multiSelect`.
bool isSelectMode(MoslaGridMode mode);
// `select` or `selectWithOneTap`.
bool isSingleSelectMode(MoslaGridMode mode);

std::string toString(MoslaColumnFrozen value);
std::string toString(MoslaColumnSort value);
std::string toString(MoslaColumnTextAlign value);
std::string toString(MoslaRowState value);
std::string toString(MoslaGridMode value);
std::string toString(MoslaGridSelectingMode value);
std::string toString(MoslaAutoSizeMode value);
std::string toString(MoslaGridSidebarMode value);

}  // namespace tavrix

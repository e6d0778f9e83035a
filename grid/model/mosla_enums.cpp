/*
 * Groups the grid modes by behaviour and turns the grid's enum values into text such as
 * "MoslaGridMode.popup". The text functions share one helper that uses the enum's number as an
 * index, so each name list must keep the order of its enumerators.
 */
#include "grid/model/mosla_enums.h"

#include <array>
#include <string_view>

namespace tavrix {

namespace {

// Index 1 in {"none", "start", "end"} gives "start"; 3 is past the end and gives "unknown". A new
// enumerator needs both its name and a larger N at the call.
template <std::size_t N, class E>
std::string textForm(std::string_view enumeration, const std::array<std::string_view, N>& names, E value) {
  auto index = static_cast<std::size_t>(value);
  std::string text(enumeration);
  text += '.';
  text += index < N ? names[index] : std::string_view("unknown");
  return text;
}

}  // namespace

// readOnly is in neither this group nor the select group.
bool isEditableMode(MoslaGridMode mode) { return mode == MoslaGridMode::normal || mode == MoslaGridMode::popup; }

bool isSelectMode(MoslaGridMode mode) {
  return mode == MoslaGridMode::select || mode == MoslaGridMode::selectWithOneTap ||
         mode == MoslaGridMode::multiSelect;
}

// The select modes without multiSelect, so true here implies true from isSelectMode().
bool isSingleSelectMode(MoslaGridMode mode) {
  return mode == MoslaGridMode::select || mode == MoslaGridMode::selectWithOneTap;
}

std::string toString(MoslaColumnFrozen value) {
  return textForm<3>("MoslaColumnFrozen", {"none", "start", "end"}, value);
}
std::string toString(MoslaColumnSort value) {
  return textForm<3>("MoslaColumnSort", {"none", "ascending", "descending"}, value);
}
std::string toString(MoslaColumnTextAlign value) {
  return textForm<5>("MoslaColumnTextAlign", {"start", "left", "center", "right", "end"}, value);
}
std::string toString(MoslaRowState value) { return textForm<3>("MoslaRowState", {"none", "added", "updated"}, value); }
std::string toString(MoslaGridMode value) {
  return textForm<6>("MoslaGridMode", {"normal", "readOnly", "select", "selectWithOneTap", "multiSelect", "popup"},
                     value);
}
std::string toString(MoslaGridSelectingMode value) {
  return textForm<4>("MoslaGridSelectingMode", {"cell", "row", "none", "horizontal"}, value);
}
std::string toString(MoslaAutoSizeMode value) {
  return textForm<3>("MoslaAutoSizeMode", {"none", "equal", "scale"}, value);
}
std::string toString(MoslaGridSidebarMode value) {
  return textForm<2>("MoslaGridSidebarMode", {"docked", "floating"}, value);
}

}  // namespace tavrix

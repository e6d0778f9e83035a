#pragma once

// One axis of the grid body's scrolling through its linked scroll group
// (linked_scroll_controller_group.h). The drawn table shows every area of
// the axis at one offset: vertically the body rows and the rows frozen to
// the start and to the end, sideways the body's titles, rows and footers.
// Each area shown is a member of the group. The body rows' member follows
// the table, so the user's scrolling of any area drives the others through
// the group; the group's moves reach the table through the body rows'
// member, the grid state's (a cell kept in view, the keys' jumps) reach it
// directly, as the table keeps them within its extent.
//
//   MoslaLinkedAxis vertical(*tableVertical, state.scroll().vertical, state.scroll().verticalGroup);
//   vertical.showAreas(leadingFrozen > 0, trailingFrozen > 0);

#include <memory>

#include "engine/view/listenable.h"

namespace engine::view {
class ScrollController;
}

namespace tavrix {

class LinkedScrollController;
class LinkedScrollControllerGroup;
class MoslaGridScrollAxis;

class MoslaLinkedAxis {
 public:
  MoslaLinkedAxis(engine::view::ScrollController& table, MoslaGridScrollAxis& axis, LinkedScrollControllerGroup& group);
  ~MoslaLinkedAxis();
  MoslaLinkedAxis(const MoslaLinkedAxis&) = delete;
  MoslaLinkedAxis& operator=(const MoslaLinkedAxis&) = delete;

  // The areas beside the body rows that are shown now, each a member while
  // it is: vertically the rows frozen to the start and to the end, sideways
  // the titles and the footers. A member added late starts at the group's
  // offset.
  void showAreas(bool first, bool second);
  void applyViewportDimension(double dimension);

 private:
  void fromTable();
  void fromBody();
  void fromAxis();
  void show(std::shared_ptr<LinkedScrollController>& member, bool shown);
  void applyExtent(LinkedScrollController& member) const;

  engine::view::ScrollController& table_;
  MoslaGridScrollAxis& axis_;
  LinkedScrollControllerGroup& group_;
  std::shared_ptr<LinkedScrollController> body_, first_, second_;
  engine::view::ListenerId tableListener_ = 0, bodyListener_ = 0, axisListener_ = 0;
};

}  // namespace tavrix

#pragma once

// The run-time node of one element of the document tree: its properties,
// its parent and children, the canvas model and the editor bus. Created
// with shared ownership (create), it registers itself with the canvas model
// and with its parent. Setters take the view context first, change the
// element only when the value differs and then notify: the rendering hooks
// where the view tree provides them, ElementChangedEvent on the bus, then
// the listeners. The geometry of anchors, snapping and page placement works
// in millimetres in the parent's coordinates (a page's own rectangle is 0, 0
// to its size).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/geometry_extension.h"
#include "core/reactive/zq_change_notifier.h"
#include "editor/lettrix/models/element_properties.h"
#include "engine/view/build_context.h"

namespace tavrix {
class EventBus;
}

namespace tavrix::pdflib {
class IToken;
}

namespace tavrix::lettrix {

class CanvasModel;
using engine::view::BuildContext;

struct AnchorCoords {
  std::vector<double> xs;  // x of vertical guides
  std::vector<double> ys;  // y of horizontal guides
};

// A page's anchors (its getAnchorOffsets(true)) with their xs and their ys
// in order, so that those near a point are found by a search rather than a
// look at every anchor: made once while the page's other elements stand
// still (a drag), then asked at every step.
class PageGuides {
 public:
  explicit PageGuides(std::vector<Offset> anchors);
  // Appends to `out` the distinct x (or y) of the anchors within the snap
  // distance of `value`, in the anchors' order, as a look at each would.
  void appendNearX(double value, std::vector<double>& out) const { appendNear(xs_, value, out); }
  void appendNearY(double value, std::vector<double>& out) const { appendNear(ys_, value, out); }
  const std::vector<Offset>& anchors() const { return anchors_; }

 private:
  // A coordinate and the place of its anchor.
  using Sorted = std::vector<std::pair<double, std::uint32_t>>;
  static void appendNear(const Sorted& sorted, double value, std::vector<double>& out);
  std::vector<Offset> anchors_;
  Sorted xs_, ys_;
};

class ElementModel : public ZQChangeNotifier, public std::enable_shared_from_this<ElementModel> {
 public:
  // A new model, registered with the canvas model and its parent.
  static std::shared_ptr<ElementModel> create(EventBus& bus, ElementPropertiesPtr properties, CanvasModel& canvasModel,
                                              ElementModel* parent = nullptr);
  ElementModel(EventBus& bus, ElementPropertiesPtr properties, CanvasModel& canvasModel, ElementModel* parent);

  CanvasModel& canvasModel() const { return *canvasModel_; }
  ElementModel* parent() const { return parent_; }
  ElementProperties& properties() const { return *properties_; }
  const ElementPropertiesPtr& propertiesPtr() const { return properties_; }
  EventBus& bus() const { return *bus_; }
  const std::vector<std::shared_ptr<ElementModel>>& children() const { return children_; }

  Offset moveSnap;
  bool editing() const { return editing_; }
  Offset pointerPosition;
  Offset pointerDownPosition;
  Offset startOffset;
  Size startSize;
  double startAngle = 0;

  const std::string& id() const { return properties_->id; }
  const std::string& name() const { return properties_->name; }
  ElementType type() const { return properties_->type; }
  bool isSelected() const;
  bool withMove() const { return properties_->withMove && isSelected(); }
  bool withSize() const { return properties_->withSize && isSelected(); }
  bool withRotate() const { return properties_->withRotate && isSelected(); }
  // The model itself when it is a page, else its nearest page ancestor.
  static ElementModel* getPage(ElementModel* model);
  // The sparse object of the element with its subtree.
  ValueMapPtr toMap() const;
  // "ElementType.page, <id>".
  std::string toString() const;

  void setOffset(BuildContext& context, Offset offset);
  void setSize(BuildContext& context, Size size);
  void setAngle(BuildContext& context, double angle);
  void setChildOrder(BuildContext& context, std::vector<std::string> childOrder);
  void setFillColors(BuildContext& context, std::vector<Color> colors);
  void setMediabox(BuildContext& context, BoxPt box);
  void setTrimbox(BuildContext& context, BoxPt box);
  void setPageCount(BuildContext& context, std::int64_t count);
  void setPageIndex(BuildContext& context, std::int64_t index);
  void setImageSize(BuildContext& context, Size size);
  void setImageIsPdf(BuildContext& context, bool isPdf);
  void setImageId(BuildContext& context, Value imageId);
  void setLineMode(BuildContext& context, LineMode mode);
  void setVerticalAlignment(BuildContext& context, VerticalAlignment alignment);
  void setTextAlign(BuildContext& context, TextAlign align);
  void setWithMove(BuildContext& context, bool withMove);
  // Only turns resizing off.
  void setWithSize(BuildContext& context);
  void setEditing(BuildContext& context, bool editing);
  void setMoveSnap(BuildContext& context, Offset snap);
  // Replaces the children at once; notifies in a micro-task through the root
  // navigator's context while that is mounted (once for the changes of a turn).
  void setChildren(std::vector<std::shared_ptr<ElementModel>> children);

  void notify(BuildContext& context);

  // Anchors, snapping and page placement.
  std::vector<Offset> getAnchorOffsets(bool recursive = true) const;
  // The guides near this element's anchors; `guides`, when given, are its
  // page's, kept by the caller (else they are gathered anew).
  AnchorCoords getAnchorCoords(const PageGuides* guides = nullptr) const;
  Offset getSnap(const std::optional<std::vector<Offset>>& points = std::nullopt,
                 const PageGuides* guides = nullptr) const;
  void keepOnPage(BuildContext& context);
  bool canMoveToPage() const;
  void moveToPage(BuildContext& context);
  bool containsAllGlobalOffsets(const std::vector<Offset>& points) const;
  // The four corners turned by the angle about the centre: top-left,
  // top-right, bottom-right, bottom-left.
  std::vector<Offset> rotatedCorners() const;

  // The PDF token of the element with its subtree, or null for the kinds
  // that are not exported (container, grid, none, lettrix).
  std::unique_ptr<pdflib::IToken> toPdflib(BuildContext& context) const;

 private:
  ElementModel* findTargetPage() const;
  void childrenChanged();

  CanvasModel* canvasModel_;
  ElementModel* parent_;
  ElementPropertiesPtr properties_;
  EventBus* bus_;
  std::vector<std::shared_ptr<ElementModel>> children_;
  bool editing_ = false;
  bool childrenChangePending_ = false;
};

// Nearest of the guides to the value: the first of equally near ones.
double findNearest(const std::vector<double>& guides, double value);
// The smallest correction from the values to their nearest guides; 0 when
// it exceeds 5 mm or either list is empty.
double findNearestSnap(const std::vector<double>& guides, const std::vector<double>& values);

}  // namespace tavrix::lettrix

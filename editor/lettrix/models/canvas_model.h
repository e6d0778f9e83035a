#pragma once

// The run-time model of one open template: the loaded pages, the element
// models of the document tree, the canvas's view state (zoom, pan, snapping,
// layout size, gesture flags, cursor) and the selection. The canvas creates
// it, provides it to its views and lives as long as it does. Setters take
// the view context first, change the model only when the value differs and
// then notify (notify(): the rendering hooks the view tree provides, then the
// listeners).
//
// The document: toMap writes it (sparse, with its used colours and fonts;
// with the view state on request), fromMap loads it. A load keeps the pages'
// parsed properties (pageWidgets); the views build the element models from
// them, as createElementModels does for a headless canvas. toPdflib exports
// the document as the PDF token tree.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/extensions/geometry_extension.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"
#include "editor/lettrix/models/element_properties.h"
#include "engine/view/build_context.h"

namespace tavrix {
class EventBus;
class IUuidFactory;
}  // namespace tavrix

namespace tavrix::pdflib {
class IToken;
class Pdflib;
}  // namespace tavrix::pdflib

namespace tavrix::lettrix {

class ElementModel;
using ElementModelPtr = std::shared_ptr<ElementModel>;
using engine::view::BuildContext;

class CanvasModel : public ZQChangeNotifier {
 public:
  CanvasModel();
  ~CanvasModel() override;

  // The factory of the version 4 UUIDs that new elements take.
  static IUuidFactory& uuidFactory();

  double scale() const { return scale_; }
  const Offset& offset() const { return offset_; }
  bool enabled() const { return enabled_; }
  bool sizing() const { return sizing_; }
  bool moving() const { return moving_; }
  bool rotating() const { return rotating_; }
  const Size& layoutSize() const { return layoutSize_; }
  bool skipLayout() const { return skipLayout_; }
  bool withSnap() const { return withSnap_; }
  const std::string& cursor() const { return cursor_; }
  Size viewSize;
  Offset panPosition;
  const std::vector<std::string>& availableFonts() const { return availableFonts_; }

  void setScale(BuildContext& context, double scale);
  void setOffset(BuildContext& context, Offset offset);
  void setEnabled(BuildContext& context, bool enabled);
  void setSkipLayout(BuildContext& context);
  void setLayoutSize(BuildContext& context, Size size);
  void setWithSnap(BuildContext& context, bool withSnap);
  void setAvailableFonts(BuildContext& context, std::vector<std::string> fonts);
  void setMoving(BuildContext& context, bool moving);
  void setSizing(BuildContext& context, bool sizing);
  void setRotating(BuildContext& context, bool rotating);
  void setCursor(BuildContext& context, std::string cursor);
  void setSelected(BuildContext& context, const std::vector<ElementModelPtr>& selection);
  // A copy of the selection, in selection order.
  std::vector<ElementModelPtr> selected() const { return selection_; }
  bool isSelected(const ElementModel& model) const;

  bool isEditing() const;
  bool isEmpty() const { return elementModels_.empty(); }
  bool isNotEmpty() const { return !isEmpty(); }
  // The parsed pages of the last load, in page order.
  std::vector<ElementPropertiesPtr> pageWidgets() const { return pageWidgets_; }
  const std::vector<ElementModelPtr>& elementModels() const { return elementModels_; }
  // Replaces the root models; the listeners are told in a micro-task.
  void setElementModels(std::vector<ElementModelPtr> models);
  // Every model registered since the last load, in registration order.
  const std::vector<ElementModelPtr>& objectModels() const { return objectOrder_; }
  ElementModelPtr objectModel(const std::string& id) const;
  // Enters a model under its id (replacing one registered under it, in place).
  void registerModel(const ElementModelPtr& model);

  // The document's colour texts: each model's "usedColors", fills and stroke (RRGGBB).
  std::vector<std::string> getDocumentColors() const;
  // The same colours as the registered models last told them (registration
  // and refreshColors), kept as they change: a colour that comes is added at
  // the end, one that no model holds any more leaves.
  const std::vector<std::string>& documentColors() const { return colors_.order; }
  // Takes the model's colours anew; true when a colour came into the
  // document or left it. Costs only the model's own colours.
  bool refreshColors(const ElementModel& model);

  void notify(BuildContext& context);

  // The document object; withState adds "skipLayout", "withSnap", "scale" and "offset".
  ValueMapPtr toMap(bool withState = false) const;
  // Loads a document object of type "lettrix" (an empty object clears the
  // canvas); another type changes nothing. Fails on a malformed element.
  void fromMap(BuildContext& context, const ValueMap& map);
  // Why fromMap would not load the object as it stands (another type, or
  // the reason it fails), or nothing for a template or an empty object.
  static std::optional<std::string> unreadable(const ValueMap& map);
  static std::vector<ElementPropertiesPtr> parseLettrixElements(const ValueList& list);
  static std::vector<std::string> collectUsedColors(const ValueMap& object);
  static std::vector<std::string> collectUsedFonts(const ValueMap& object);
  // A deep copy of an element object in which the element and every element
  // below it have a new id from uuidFactory (copied pages and duplicated
  // elements never share an id with their originals).
  static ValueMapPtr copyWithFreshIds(const ValueMap& element);

  // What the canvas's views do when they are first built after a load: the
  // root model (id "lettrix", 999 by 999) and a model for every parsed page
  // and element below it, registered in document order.
  void createElementModels(EventBus& bus);

  // The PDF token tree of the document, with the fonts of these file names
  // (such as "Arial-Bold.ttf") available for embedding.
  std::unique_ptr<pdflib::Pdflib> toPdflib(BuildContext& context, const std::vector<std::string>& availableFonts) const;

 private:
  void resetForLoad();
  std::vector<std::unique_ptr<pdflib::IToken>> pdflibFonts(const ValueMap& document,
                                                           const std::vector<std::string>& availableFonts) const;
  std::vector<std::unique_ptr<pdflib::IToken>> pdflibColors(const ValueMap& document) const;

  double scale_ = 1;
  Offset offset_;
  bool enabled_ = true;
  bool sizing_ = false;
  bool moving_ = false;
  bool rotating_ = false;
  Size layoutSize_;
  bool skipLayout_ = false;
  bool withSnap_ = true;
  std::string cursor_ = "basic";
  std::vector<std::string> availableFonts_;
  std::vector<ElementModelPtr> selection_;
  std::vector<ElementPropertiesPtr> pageWidgets_;
  std::vector<ElementModelPtr> elementModels_;
  std::vector<ElementModelPtr> objectOrder_;
  std::unordered_map<std::string, std::size_t> objectIndex_;
  struct ColorTally {
    std::unordered_map<const ElementModel*, std::vector<std::string>> of;
    std::unordered_map<std::string, int> count;
    std::vector<std::string> order;
    // Whether a colour came or left.
    bool add(const ElementModel& model, std::vector<std::string> colors);
    bool remove(const ElementModel& model);
    bool drop(const std::vector<std::string>& colors);
  };
  ColorTally colors_;
};

}  // namespace tavrix::lettrix

/*
 * Keeps the state of one canvas and carries a document from its value map to element models and
 * back. fromMap parses the map into pageWidgets_, createElementModels builds a model for each
 * parsed element, and registerModel enters each of those in objectOrder_, objectIndex_ and the
 * colour tally. toMap goes the other way and starts from the first root model, so it writes
 * models, not parsed pages. Setters that take a view context store the new value before they call
 * notify, so hooks and listeners read the new state.
 */
#include "editor/lettrix/models/canvas_model.h"

#include <algorithm>

#include "core/extensions/color_extension.h"
#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/zq_uuid_factory.h"
#include "core/values/errors.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/models/lettrix_canvas_scope.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"

namespace tavrix::lettrix {

namespace {

const engine::log::Logger& canvasLogger() { return engine::log::Logger::get("CanvasModel"); }

// Sets the key in place when the object holds it, else appends it.
void setDocumentKey(ValueMap& map, std::string_view key, Value value) {
  if (Value* v = map.find(key)) {
    *v = std::move(value);
  } else {
    // find has just shown the key to be absent, so the append cannot make a duplicate.
    map.appendDistinct(std::string(key), std::move(value));
  }
}

// Walks the object depth first: its own list under the key, then with withPaint its fills and
// stroke, then its children. The first occurrence of a text fixes its place in out, and items that
// are not strings are passed over.
void collectUsed(const ValueMap& object, std::string_view key, bool withPaint, std::vector<std::string>& out) {
  if (const Value* used = object.find(key); used && used->isList()) {
    for (const auto& item : used->asList()->items) {
      if (item.isString()) addDistinct(out, item.asString());
    }
  }
  if (withPaint) {
    if (const Value* fills = object.find("fillColors"); fills && fills->isList()) {
      for (const auto& item : fills->asList()->items) {
        if (item.isString()) addDistinct(out, item.asString());
      }
    }
    if (const Value* stroke = object.find("strokeColor"); stroke && stroke->isString()) addDistinct(out, stroke->asString());
  }
  if (const Value* children = object.find("children"); children && children->isList()) {
    for (const auto& child : children->asList()->items) {
      if (child.isMap()) collectUsed(*child.asMap(), key, withPaint, out);
    }
  }
}

// An element's own colours, each once.
std::vector<std::string> elementColors(const ElementProperties& p) {
  std::vector<std::string> colors;
  for (const auto& c : p.usedColors) addDistinct(colors, c);
  for (const auto& c : p.fillColors) addDistinct(colors, ColorExtension::toHtmlHex(c));
  addDistinct(colors, ColorExtension::toHtmlHex(p.strokeColor));
  return colors;
}

// Reads the parsed children in the properties and adds a model for each to the parent's separate
// list of child models. A parent's model exists before those of its children, because create needs
// it to link them.
void createModelSubtree(EventBus& bus, CanvasModel& canvas, ElementModel& parent) {
  for (const auto& child : parent.properties().children) {
    auto model = ElementModel::create(bus, child, canvas, &parent);
    createModelSubtree(bus, canvas, *model);
  }
}

}  // namespace

CanvasModel::CanvasModel() = default;
CanvasModel::~CanvasModel() = default;

IUuidFactory& CanvasModel::uuidFactory() { return ZQUuidFactory::instance(); }

void CanvasModel::setScale(BuildContext& context, double scale) {
  if (scale_ == scale) return;  // a NaN never equals, so it counts as a change
  scale_ = scale;
  notify(context);
}

void CanvasModel::setOffset(BuildContext& context, Offset offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  notify(context);
}

void CanvasModel::setEnabled(BuildContext& context, bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  notify(context);
}

// Works in one direction only: it clears the flag, and only a load can set it again.
void CanvasModel::setSkipLayout(BuildContext& context) {
  if (!skipLayout_) return;
  skipLayout_ = false;
  notify(context);
}

void CanvasModel::setLayoutSize(BuildContext& context, Size size) {
  if (layoutSize_ == size) return;
  layoutSize_ = size;
  notify(context);
}

void CanvasModel::setWithSnap(BuildContext& context, bool withSnap) {
  if (withSnap_ == withSnap) return;
  withSnap_ = withSnap;
  // Fired after withSnap_ is stored, so a handler that asks the canvas gets the new value.
  ZQProvider<EventBus>::of(context).fire(CanvasWithSnapChangedEvent(withSnap));
  notify(context);
}

// Does not compare with the old list, so each call notifies. A repeated name keeps its first
// place.
void CanvasModel::setAvailableFonts(BuildContext& context, std::vector<std::string> fonts) {
  availableFonts_.clear();
  for (const auto& f : fonts) addDistinct(availableFonts_, f);
  notify(context);
}

void CanvasModel::setMoving(BuildContext& context, bool moving) {
  if (moving_ == moving) return;
  moving_ = moving;
  notify(context);
}

void CanvasModel::setSizing(BuildContext& context, bool sizing) {
  if (sizing_ == sizing) return;
  sizing_ = sizing;
  notify(context);
}

void CanvasModel::setRotating(BuildContext& context, bool rotating) {
  if (rotating_ == rotating) return;
  rotating_ = rotating;
  notify(context);
}

void CanvasModel::setCursor(BuildContext& context, std::string cursor) {
  if (cursor_ == cursor) return;
  cursor_ = std::move(cursor);
  notify(context);
}

// The new list replaces the old one without a comparison and drops repeated models, keeping
// selection order. It notifies even when the selection stays the same.
void CanvasModel::setSelected(BuildContext& context, const std::vector<ElementModelPtr>& selection) {
  selection_.clear();
  for (const auto& m : selection) {
    if (std::find(selection_.begin(), selection_.end(), m) == selection_.end()) selection_.push_back(m);
  }
  notify(context);
}

// Compares addresses, not ids: a model that replaced a selected one under the same id is not
// selected.
bool CanvasModel::isSelected(const ElementModel& model) const {
  return std::any_of(selection_.begin(), selection_.end(), [&](const ElementModelPtr& m) { return m.get() == &model; });
}

bool CanvasModel::isEditing() const {
  return std::any_of(objectOrder_.begin(), objectOrder_.end(), [](const ElementModelPtr& m) { return m->editing(); });
}

// The new roots can be read at once, while the listeners hear of them later. The callback captures
// this and runs after the method has returned, hence the lifetime guard.
void CanvasModel::setElementModels(std::vector<ElementModelPtr> models) {
  elementModels_ = std::move(models);
  engine::async::scheduleMicrotask(lifetimeGuard().bind([this] { notifyListeners(); }));
}

ElementModelPtr CanvasModel::objectModel(const std::string& id) const {
  const auto found = objectIndex_.find(id);
  return found == objectIndex_.end() ? nullptr : objectOrder_[found->second];
}

// objectIndex_ holds positions in objectOrder_, so entries there are replaced in their slot and
// not erased singly; removing one would shift the positions behind it.
void CanvasModel::registerModel(const ElementModelPtr& model) {
  const auto [at, added] = objectIndex_.emplace(model->id(), objectOrder_.size());
  if (added) {
    objectOrder_.push_back(model);
  } else {
    // The old model's colours leave before the slot is overwritten: the tally is keyed by the
    // model's address, and the slot may hold the last reference to it.
    colors_.remove(*objectOrder_[at->second]);
    objectOrder_[at->second] = model;
  }
  colors_.add(*model, elementColors(model->properties()));
}

// Reads the properties of each registered model afresh, so it also sees changes not yet passed to
// refreshColors. It costs a walk over the whole document, unlike documentColors.
std::vector<std::string> CanvasModel::getDocumentColors() const {
  std::vector<std::string> colors;
  for (const auto& model : objectOrder_) {
    for (auto& c : elementColors(model->properties())) addDistinct(colors, c);
  }
  return colors;
}

bool CanvasModel::refreshColors(const ElementModel& model) {
  const auto known = colors_.of.find(&model);
  if (known == colors_.of.end()) return false;
  auto now = elementColors(model.properties());
  if (now == known->second) return false;
  // The new colours are counted before the old ones go, so that a colour
  // the model keeps keeps its place.
  auto before = std::move(known->second);
  // Both results are stored before they are combined, so that drop runs even when add reports a
  // change. For a sole model going from A, B to B, C, the order runs A, B, then A, B, C, then B,
  // C.
  const bool came = colors_.add(model, std::move(now));
  const bool left = colors_.drop(before);
  return came || left;
}

// Raises the count of each colour and lists those that were at 0. It does not take back an earlier
// list of the same model; callers drop or remove that themselves.
bool CanvasModel::ColorTally::add(const ElementModel& model, std::vector<std::string> colors) {
  bool changed = false;
  for (const auto& c : colors) {
    if (count[c]++ == 0) {
      order.push_back(c);
      changed = true;
    }
  }
  of[&model] = std::move(colors);
  return changed;
}

// Takes one holder off each colour. A colour held by two models goes to 1 and stays listed; the
// next drop brings it to 0 and erases it from count and order.
bool CanvasModel::ColorTally::drop(const std::vector<std::string>& colors) {
  bool changed = false;
  for (const auto& c : colors) {
    const auto counted = count.find(c);
    if (counted == count.end() || --counted->second > 0) continue;
    count.erase(counted);
    order.erase(std::find(order.begin(), order.end(), c));
    changed = true;
  }
  return changed;
}

bool CanvasModel::ColorTally::remove(const ElementModel& model) {
  const auto known = of.find(&model);
  if (known == of.end()) return false;
  const bool changed = drop(known->second);
  of.erase(known);
  return changed;
}

// onBeforeRender runs before the listeners are told, so what a hook changes on the canvas is
// already there when they read it. onAfterRender has to wait for the frame.
void CanvasModel::notify(BuildContext& context) {
  auto hooks = ZQProvider<LettrixScriptingProvider>::maybeOf(context);
  if (!hooks) {
    ZQTracerMixin::info(canvasLogger(), "No scripting provider found.");
  } else {
    hooks->onBeforeRender(context, *this);
    if (auto* canvas = LettrixCanvasScope::enclosing(context)) {
      // The callback outlives this call, so it holds its own copy of hooks and is bound to the
      // canvas's lifetime guard.
      canvas->runAfterFrame(lifetimeGuard().bind([this, hooks](BuildContext& canvasContext) {
        hooks->onAfterRender(canvasContext, *this);
      }));
    }
  }
  notifyListeners();
}

// Without root models a fixed default document is written. That includes the time between fromMap
// and the building of the models, when only pageWidgets_ is filled.
ValueMapPtr CanvasModel::toMap(bool withState) const {
  ValueMapPtr map;
  if (isEmpty()) {
    map = ValueMap::make({{"type", "lettrix"},
                          {"id", "lettrix"},
                          {"name", ""},
                          {"angle", 0.0},
                          {"fillColors", Value::stringList({"#FF9E9E9E"})},
                          {"offset", Value::map({{"dx", 0.0}, {"dy", 0.0}})},
                          {"size", Value::map({{"width", 999.0}, {"height", 999.0}})},
                          {"spacing", 5.0},
                          {"withAspectRatio", false},
                          {"withMove", true},
                          {"withRotate", true},
                          {"withSelect", true},
                          {"withSize", true},
                          {"children", Value::list({}, tavrix::ElementType::map)}});
  } else {
    map = elementModels_.front()->toMap();
  }
  if (withState) {
    // Written as true whatever skipLayout_ holds, so a document saved with its state loads with
    // the flag set.
    setDocumentKey(*map, "skipLayout", true);
    setDocumentKey(*map, "withSnap", withSnap_);
    setDocumentKey(*map, "scale", tp(scale_));
    // Takes the place of the root element's own "offset": here the key means the canvas's offset.
    setDocumentKey(*map, "offset", Value::map({{"dx", tp(offset_.dx)}, {"dy", tp(offset_.dy)}}));
  }
  // Both lists are gathered before either key is written, because the walk also reads the root's
  // own "usedColors" and "usedFonts". The default document gives "#FF9E9E9E" from its fill.
  auto colors = collectUsedColors(*map);
  auto fonts = collectUsedFonts(*map);
  setDocumentKey(*map, "usedColors", Value::stringList(colors));
  setDocumentKey(*map, "usedFonts", Value::stringList(fonts));
  return map;
}

std::vector<std::string> CanvasModel::collectUsedColors(const ValueMap& object) {
  std::vector<std::string> out;
  collectUsed(object, "usedColors", true, out);
  return out;
}

std::vector<std::string> CanvasModel::collectUsedFonts(const ValueMap& object) {
  std::vector<std::string> out;
  collectUsed(object, "usedFonts", false, out);
  return out;
}

// Drops what belongs to the old document. Scale, offset and the enabled, skipLayout and snap flags
// are left for fromMap to set; the fonts and the cursor outlast a load.
void CanvasModel::resetForLoad() {
  moving_ = false;
  sizing_ = false;
  selection_.clear();
  layoutSize_ = {};
  pageWidgets_.clear();
  elementModels_.clear();
  objectOrder_.clear();
  objectIndex_.clear();
  // The tally's keys are plain pointers to the models released above, so it must be emptied with
  // them.
  colors_ = {};
  viewSize = {};
  panPosition = {};
}

namespace {

bool isTemplateDocument(const ValueMap& map) {
  const Value* type = map.find("type");
  return type && type->isString() && type->asString() == "lettrix";
}

// What a document object holds for the canvas; a flag it leaves out keeps
// the canvas's own.
struct DocumentRead {
  // Unlike the flags, a missing scale does not keep the canvas's value: the document loads at 1.0.
  double scale = 1.0;
  Offset offset;
  std::optional<bool> enabled, skipLayout, withSnap;
  std::vector<ElementPropertiesPtr> pages;
};

// Throws TypeError (or the element reader's error) for a value of the wrong
// kind anywhere in the document.
DocumentRead readDocument(const ValueMap& map) {
  auto strictReal = [](std::string_view key, const Value& v) {
    // Nothing is converted; only a value already held as a double passes.
    if (!v.isDouble()) throw TypeError("\"" + std::string(key) + "\": expected a real, got " + v.typeName());
    return v.asDouble();
  };
  auto flag = [](std::string_view key, const Value* v) -> std::optional<bool> {
    if (!v || v->isNull()) return std::nullopt;
    if (!v->isBool()) throw TypeError("\"" + std::string(key) + "\": expected a flag, got " + v->typeName());
    return v->asBool();
  };
  DocumentRead read;
  // A null scale counts as left out, while a null "dx" or "dy" reaches strictReal and throws. An
  // offset that is not a map is passed over.
  if (const Value* scale = map.find("scale"); scale && !scale->isNull()) read.scale = strictReal("scale", *scale);
  if (const Value* offset = map.find("offset"); offset && offset->isMap()) {
    const auto& o = *offset->asMap();
    if (const Value* dx = o.find("dx")) read.offset.dx = strictReal("dx", *dx);
    if (const Value* dy = o.find("dy")) read.offset.dy = strictReal("dy", *dy);
  }
  read.enabled = flag("enabled", map.find("enabled"));
  read.skipLayout = flag("skipLayout", map.find("skipLayout"));
  read.withSnap = flag("withSnap", map.find("withSnap"));
  if (const Value* children = map.find("children"); children && !children->isNull()) {
    if (!children->isList()) throw TypeError("\"children\": expected a list, got " + children->typeName());
    // Elements of other types at the top level are parsed too, so they can still fail the load,
    // but only pages are kept.
    for (auto& element : CanvasModel::parseLettrixElements(*children->asList())) {
      if (element->type == ElementType::page) read.pages.push_back(std::move(element));
    }
  }
  return read;
}

}  // namespace

void CanvasModel::fromMap(BuildContext& context, const ValueMap& map) {
  if (!isTemplateDocument(map) && !map.empty()) return;
  resetForLoad();
  // Read in full before any view field is assigned. If it throws, the canvas has already been
  // emptied by the reset but keeps its scale, offset and flags, and nobody is notified.
  DocumentRead read = readDocument(map);
  scale_ = read.scale;
  offset_ = read.offset;
  enabled_ = read.enabled.value_or(enabled_);
  skipLayout_ = read.skipLayout.value_or(skipLayout_);
  withSnap_ = read.withSnap.value_or(withSnap_);
  pageWidgets_ = std::move(read.pages);
  notify(context);
}

std::optional<std::string> CanvasModel::unreadable(const ValueMap& map) {
  if (map.empty()) return std::nullopt;
  if (!isTemplateDocument(map)) {
    const Value type = map.get("type");
    if (type.isNull()) return std::string("the document has no \"type\"");
    if (!type.isString()) return "the document's \"type\" is a " + type.typeName();
    return "the document is of type \"" + type.asString() + "\", not \"lettrix\"";
  }
  try {
    // Runs the same reader as fromMap and discards the result, so both refuse the same documents,
    // and no canvas is touched.
    readDocument(map);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// Recurses through "children" and keeps the order of the keys. Only an "id" that is present is
// replaced; an element without one gets none.
ValueMapPtr CanvasModel::copyWithFreshIds(const ValueMap& element) {
  auto copy = std::make_shared<ValueMap>();
  copy->reserve(element.size());
  for (const auto& [key, value] : element) {
    if (key == "children" && value.isList()) {
      std::vector<Value> children;
      for (const auto& child : value.asList()->items) {
        children.emplace_back(child.isMap() ? Value(copyWithFreshIds(*child.asMap())) : child);
      }
      copy->appendDistinct(key, Value::list(std::move(children), tavrix::ElementType::map));
    } else if (key == "id") {
      copy->appendDistinct(key, Value(uuidFactory().newUuid()));
    } else {
      // The trip through JSON text builds the value anew, so nested lists and maps are not shared
      // with the original.
      copy->appendDistinct(key, jsonDecode(jsonEncode(value)));
    }
  }
  return copy;
}

std::vector<ElementPropertiesPtr> CanvasModel::parseLettrixElements(const ValueList& list) { return parseElements(list); }

// Needs the pages of an earlier fromMap; with none it does nothing and the canvas stays empty.
void CanvasModel::createElementModels(EventBus& bus) {
  if (pageWidgets_.empty()) return;
  auto rootProperties = std::make_shared<ElementProperties>();
  rootProperties->id = "lettrix";
  rootProperties->type = ElementType::lettrix;
  rootProperties->size = {999, 999};
  // The pointers are copied, not the pages, so a change made through a page's model also shows in
  // pageWidgets_.
  rootProperties->children = pageWidgets_;
  auto root = ElementModel::create(bus, rootProperties, *this);
  createModelSubtree(bus, *this, *root);
}

}  // namespace tavrix::lettrix

/*
 * Keeps one template as an ordered map and answers the getters from it, falling back on
 * defaultValue when nothing usable is stored. Writes through set() first pass the check for
 * non-finite numbers; the size and grid keys then take a detour that derives name and file-spec
 * again, and setAndTrigger stores and notifies. Loading writes straight into the map and rebuilds
 * the derived entries afterwards. The preview switches and reports live beside the map, so they
 * never reach the JSON text. The icon methods only read the stored texts.
 */
#include "imposition/models/zq_imposition_parameters_model.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/number_extension.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/text/text.h"
#include "core/values/errors.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace im = imposition;
using Key = im::ParameterKey;
using material::ZQIcons;

namespace {

// Only the page size enters the name, but all six keys renew it. A name given with setName
// therefore lasts until the next set() for one of them, through setRows for instance.
bool renewsNameAndFileSpec(Key key) {
  switch (key) {
    case Key::sheet_width:
    case Key::sheet_height:
    case Key::page_width:
    case Key::page_height:
    case Key::rows:
    case Key::columns: return true;
    default: return false;
  }
}

// Whether the value is or holds a real that is no number (NaN, an
// infinity: 1e999 in a stored text reads as one), which no JSON text holds.
bool holdsNoReal(const Value& value) {
  if (value.isDouble()) return !std::isfinite(value.asDouble());
  // The recursion covers nested lists and objects, so one infinity deep inside makes the whole
  // entry count as unusable.
  if (value.isList()) return std::any_of(value.asList()->begin(), value.asList()->end(), holdsNoReal);
  if (value.isJsonObject()) return holdsNoReal(value.asJsonObject()->data());
  if (value.isMap()) {
    for (const auto& [key, item] : value.asMap()->entries()) {
      if (holdsNoReal(item)) return true;
    }
  }
  return false;
}

bool sameValidationError(const TavrixValidationError& a, const TavrixValidationError& b) {
  return a.instancePath == b.instancePath && a.schemaPath == b.schemaPath && a.message == b.message;
}

}  // namespace

// The size keys renew name and file-spec on the way, so both already stand right after sheet-width
// when the loop reaches them, and setting them there finds equal values. Their place follows from
// the last size key in the list, not from their own position in it.
ZQImpositionParametersModel::ZQImpositionParametersModel() : parameters_(std::make_shared<ValueMap>()) {
  // Each property set to its own default, in this order: it fixes the key
  // order of a new template.
  for (Key key : {Key::bleed, Key::columns, Key::cropmarks_add, Key::cropmarks_length, Key::cropmarks_width,
                  Key::fitbox_facing, Key::fitbox_orientation, Key::fitbox_rotation, Key::flow_direction,
                  Key::flow_start, Key::horizontal_anchor, Key::horizontal_interspace, Key::imposition_type,
                  Key::output_device, Key::page_height, Key::page_position, Key::page_width, Key::proper_pageboxes,
                  Key::rows, Key::sheet_height, Key::sheet_position, Key::sheet_width, Key::sluglines_add,
                  Key::sluglines_location, Key::vertical_anchor, Key::vertical_interspace, Key::name,
                  Key::file_spec, Key::offset_x, Key::offset_y}) {
    set(key, defaultValue(key));
  }
}

ZQImpositionParametersModel::~ZQImpositionParametersModel() = default;

std::shared_ptr<ZQImpositionParametersModel> ZQImpositionParametersModel::fromJsonObject(const JsonObjectV2& definition) {
  if (!definition.isMapWrapper()) throw ArgumentError("Incompatible data");
  auto model = std::make_shared<ZQImpositionParametersModel>();
  for (const auto& [key, value] : definition.data().asMap()->entries()) {
    // Written past set(), so a key without an enum member is kept too and no name is derived from
    // a half-loaded page size. A null is stored as it is and later read as absent.
    if (!holdsNoReal(value)) model->parameters_->set(key, value);
  }
  // Must follow the loop, as the name comes from the page size just loaded.
  model->updateNameAndFileSpec();
  // The device table of the panel rules compares exact lower-case names, so "NEXPRESS" has to
  // become "nexpress" to be found there.
  model->updateOutputDevice();
  return model;
}

ValueMapPtr ZQImpositionParametersModel::toJson() const { return std::make_shared<ValueMap>(*parameters_); }

std::string ZQImpositionParametersModel::toJsonText() const { return jsonEncode(Value(parameters_)); }

// A stored null counts as absent, so both cases lead to the default. The pointer refers into the
// map and is meant for use at once, before the next change.
const Value* ZQImpositionParametersModel::stored(Key key) const {
  const Value* value = parameters_->find(im::asString(key));
  return value == nullptr || value->isNull() ? nullptr : value;
}

Value ZQImpositionParametersModel::defaultValue(Key key) const {
  switch (key) {
    case Key::bleed: return Value(3);
    case Key::columns: return Value(1);
    case Key::cropmarks_add: return Value(true);
    case Key::cropmarks_length: return Value(3);
    case Key::cropmarks_width: return Value(0.2);
    case Key::fitbox_facing: return Value("head-to-foot");
    case Key::fitbox_orientation: return Value("north");
    case Key::fitbox_rotation: return Value(0.0);
    case Key::flow_direction: return Value("horizontal");
    case Key::flow_start: return Value("top-left");
    case Key::horizontal_anchor: return Value("center");
    case Key::horizontal_interspace: return Value("0");
    case Key::imposition_type: return Value("single-sided");
    case Key::output_device: return Value("nexpress");
    case Key::page_height: return Value(148.0);
    case Key::page_position: return Value("portrait");
    case Key::page_width: return Value(105.0);
    case Key::proper_pageboxes: return Value(false);
    case Key::rows: return Value(1);
    case Key::sheet_height: return Value(297);
    case Key::sheet_position: return Value("portrait");
    case Key::sheet_width: return Value(210);
    case Key::name: return Value(formatDimensions(pageWidth().asNum(), pageHeight().asNum()));
    // name() prefers a stored name, so an outdated one must be removed before the file-spec is
    // derived.
    case Key::file_spec: return Value("template_" + name() + ".pdf");
    case Key::sluglines_add: return Value(true);
    case Key::sluglines_location: return Value("top-bottom");
    case Key::vertical_anchor: return Value("center");
    case Key::vertical_interspace: return Value("0");
    case Key::offset_x: return Value(0);
    case Key::offset_y: return Value(0);
    case Key::horizontal_lines:
    case Key::vertical_lines: return Value::list({}, ElementType::real);
  }
  return Value();
}

Value ZQImpositionParametersModel::number(Key key) const {
  const Value* value = stored(key);
  return value != nullptr && value->isNum() ? *value : defaultValue(key);
}

std::string ZQImpositionParametersModel::text(Key key) const {
  const Value* value = stored(key);
  return value != nullptr ? value->toString() : defaultValue(key).toString();
}

bool ZQImpositionParametersModel::flag(Key key) const {
  const Value* value = stored(key);
  return value != nullptr && value->isBool() ? value->asBool() : defaultValue(key).asBool();
}

std::vector<double> ZQImpositionParametersModel::lines(Key key) const {
  const Value* value = stored(key);
  // An absent key, a null and the empty text all mean no lines; any other text throws below.
  if (value == nullptr || (value->isString() && value->asString().empty())) return {};
  if (!value->isList()) throw TypeError("'" + value->typeName() + "' is not a list of numbers");
  std::vector<double> out;
  for (const Value& element : *value->asList()) {
    if (!element.isNum()) throw TypeError("'" + element.typeName() + "' is not a number");
    out.push_back(element.asNum());
  }
  return out;
}

void ZQImpositionParametersModel::set(Key key, Value value) {
  // Checked before the branch, since the renewing path removes name and file-spec before it stores
  // anything.
  if (holdsNoReal(value)) return;
  if (renewsNameAndFileSpec(key)) {
    updateNameAndFileSpec(key, std::move(value));
  } else {
    setAndTrigger(key, std::move(value));
  }
}

void ZQImpositionParametersModel::setAndTrigger(Key key, Value value) {
  const std::string name = im::asString(key);
  const Value* old = parameters_->find(name);
  // Equality is by number, so 3.0 over a stored 3 leaves the integer in place and stays silent.
  if (old != nullptr && *old == value) return;
  // A null over a stored value does get stored, after which the getters give the default again.
  if (old == nullptr && value.isNull()) {
    // Nothing stored equals null: the key stays absent.
    return;
  }
  if (value.isMap()) value = Value(JsonObjectV2::fromMap(value));
  parameters_->set(name, std::move(value));
  notifyListeners();
}

void ZQImpositionParametersModel::updateNameAndFileSpec(Key key, Value value) {
  // Both go first because name() and fileSpec() return a stored value when there is one; only with
  // the keys gone do they derive a new one. For 105 x 148, a page width of 210 gives "210x148" and
  // "template_210x148.pdf". An unchanged value still removes and restores both, which makes two
  // notifications.
  parameters_->remove(im::asString(Key::name));
  parameters_->remove(im::asString(Key::file_spec));
  // This notification runs while the two keys are missing from the map: the getters already answer
  // with derived values, but toJson() called from a listener lacks them.
  setAndTrigger(key, std::move(value));
  setAndTrigger(Key::name, Value(name()));
  setAndTrigger(Key::file_spec, Value(fileSpec()));
}

void ZQImpositionParametersModel::updateNameAndFileSpec() {
  parameters_->remove(im::asString(Key::name));
  parameters_->remove(im::asString(Key::file_spec));
  setAndTrigger(Key::name, Value(name()));
  setAndTrigger(Key::file_spec, Value(fileSpec()));
}

void ZQImpositionParametersModel::updateOutputDevice() {
  setAndTrigger(Key::output_device, Value(text::toLower(outputDevice())));
}

void ZQImpositionParametersModel::setSwitch(bool& field, bool value) {
  if (field == value) return;
  field = value;
  notifyListeners();
}

void ZQImpositionParametersModel::setReport(ZQImpositionReport& field, ZQImpositionReport report) {
  // The four-iterator form also tells lists of different length apart. The same pointer, or null
  // on both sides, is equal at once, and contents are compared only when neither is null.
  // sheetSizeChanged builds a new report for every typed text, so without the comparison by
  // content a repeated error would notify each time.
  const bool same = std::equal(field.begin(), field.end(), report.begin(), report.end(),
                               [](const auto& a, const auto& b) { return a == b || (a && b && sameValidationError(*a, *b)); });
  if (same) return;
  field = std::move(report);
  notifyListeners();
}

ZQIcons ZQImpositionParametersModel::impositionTypeIcon() const {
  return im::fromString<im::ImpositionType>(impositionType()) == im::ImpositionType::single_sided
             ? ZQIcons::typeSingleSided
             : ZQIcons::typeDoubleSided;
}

namespace {

ZQIcons impositionPositionIcon(const std::string& text) {
  return im::fromString<im::Position>(text) == im::Position::portrait ? ZQIcons::positionPortrait
                                                                      : ZQIcons::positionLandscape;
}

// Serves both axes and does not check that the anchor suits the axis. center leaves the switch and
// takes the final return.
ZQIcons impositionAnchorIcon(const std::string& text) {
  switch (im::fromString<im::Anchor>(text)) {
    case im::Anchor::top: return ZQIcons::impositionTop;
    case im::Anchor::right: return ZQIcons::impositionRight;
    case im::Anchor::bottom: return ZQIcons::impositionBottom;
    case im::Anchor::left: return ZQIcons::impositionLeft;
    case im::Anchor::center: break;
  }
  return ZQIcons::impositionCenter;
}

}  // namespace

ZQIcons ZQImpositionParametersModel::sheetPositionIcon() const { return impositionPositionIcon(sheetPosition()); }
ZQIcons ZQImpositionParametersModel::pagePositionIcon() const { return impositionPositionIcon(pagePosition()); }
ZQIcons ZQImpositionParametersModel::horizontalAnchorIcon() const { return impositionAnchorIcon(horizontalAnchor()); }
ZQIcons ZQImpositionParametersModel::verticalAnchorIcon() const { return impositionAnchorIcon(verticalAnchor()); }

ZQIcons ZQImpositionParametersModel::fitboxOrientationIcon() const {
  // No default label, so a compiler that warns about unhandled enum members points here when one
  // is added; west takes the return after the switch.
  switch (im::fromString<im::Orientate>(fitboxOrientation())) {
    case im::Orientate::north: return ZQIcons::orientateNorth;
    case im::Orientate::east: return ZQIcons::orientateEast;
    case im::Orientate::south: return ZQIcons::orientateSouth;
    case im::Orientate::west: break;
  }
  return ZQIcons::orientateWest;
}

ZQIcons ZQImpositionParametersModel::fitboxFacingIcon() const {
  switch (im::fromString<im::Facing>(fitboxFacing())) {
    case im::Facing::head_to_foot: return ZQIcons::facingHeadToFoot;
    case im::Facing::head_to_head: return ZQIcons::facingHeadToHead;
    case im::Facing::side_by_side: break;
  }
  return ZQIcons::facingSideBySide;
}

ZQIcons ZQImpositionParametersModel::flowDirectionIcon() const {
  return im::fromString<im::FlowDirection>(flowDirection()) == im::FlowDirection::horizontal
             ? ZQIcons::flowdirectionHorizontal
             : ZQIcons::flowdirectionVertical;
}

ZQIcons ZQImpositionParametersModel::flowStartIcon() const {
  switch (im::fromString<im::FlowStart>(flowStart())) {
    case im::FlowStart::top_left: return ZQIcons::flowstartTopLeft;
    case im::FlowStart::bottom_right: return ZQIcons::flowstartBottomRight;
    case im::FlowStart::top_right: return ZQIcons::flowstartTopRight;
    case im::FlowStart::bottom_left: break;
  }
  return ZQIcons::flowstartBottomLeft;
}

ZQIcons ZQImpositionParametersModel::sluglinesLocationIcon() const {
  return im::fromString<im::Location>(sluglinesLocation()) == im::Location::top_bottom ? ZQIcons::locationTopBottom
                                                                                        : ZQIcons::locationLeftRight;
}

ZQIcons ZQImpositionParametersModel::anchorIcon() const {
  // Horizontal comes first: "Left" and "Top" give "left-top", whereas "top-left" matches no entry.
  const std::string pair = text::toLower(horizontalAnchor() + "-" + verticalAnchor());
  static const std::pair<std::string_view, ZQIcons> kPairs[] = {
      {"center-bottom", ZQIcons::impositionCenterBottom}, {"center-center", ZQIcons::impositionCenterCenter},
      {"center-top", ZQIcons::impositionCenterTop},       {"left-bottom", ZQIcons::impositionLeftBottom},
      {"left-center", ZQIcons::impositionLeftCenter},     {"left-top", ZQIcons::impositionLeftTop},
      {"right-bottom", ZQIcons::impositionRightBottom},   {"right-center", ZQIcons::impositionRightCenter},
      {"right-top", ZQIcons::impositionRightTop}};
  for (const auto& [text, icon] : kPairs) {
    if (text == pair) return icon;
  }
  // Reached for an anchor on the wrong axis, such as "top" as the horizontal one.
  throw std::runtime_error("Unhandled anchor icon");
}

// A null or a text gives the empty string rather than its own text form.
std::string impositionNumberText(const Value& number) { return number.isNum() ? number.toString() : std::string(); }

}  // namespace tavrix

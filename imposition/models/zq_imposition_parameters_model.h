#pragma once

// One imposition template while it is edited or used: its definition (a JSON
// object with one entry per parameter key, see imposition_enums.h), the three
// switches of the preview and the two local reports of the sheet size. The
// editor application builds one per opened template record; the simple order
// processor one per template the service offers. Headless: no view, no call.
//
// A new model holds every default, in the fixed key order of a new template
// (bleed, columns, ..., sheet-width, name, file-spec, sluglines-add, ...,
// offset-y); the two line lists appear only once set, at the end. Numbers stay
// integers or reals exactly as they were set (210 and 105.0 are written so).
// The template's name is derived from the page size ("105x148") and its
// file-spec from the name ("template_105x148.pdf"): the sheet, page, rows and
// columns setters renew both, which moves them to the end of the definition.
// Every setter notifies once per effective change (3 equals 3.0; a new list
// is always a change).
//
//   auto model = ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString(text));
//   model->setPageWidth(Value(210));                 // name "210x148", three notifications
//   record->setField("_templateDefinition", Value(model->toJsonText()));

#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"
#include "imposition/models/imposition_enums.h"

namespace tavrix {

class JsonObjectV2;
class TavrixValidationError;

namespace material {
enum class ZQIcons;
}

using ZQImpositionReport = std::vector<std::shared_ptr<TavrixValidationError>>;

class ZQImpositionParametersModel : public ZQChangeNotifier {
 public:
  using Key = imposition::ParameterKey;

  // The defaults, in the order of a new template; nothing is announced.
  ZQImpositionParametersModel();
  ~ZQImpositionParametersModel() override;

  // The defaults overwritten by every entry of the definition (keys it shares
  // keep their place, others are appended), then name and file-spec derived
  // again (a stored name is dropped) and the output device lower-cased.
  // Throws ArgumentError "Incompatible data" when it holds no JSON object.
  // An entry that is or holds a number beyond the reals (NaN or an
  // infinity, which no JSON text holds) is left out, so that its default
  // stands.
  static std::shared_ptr<ZQImpositionParametersModel> fromJsonObject(const JsonObjectV2& definition);

  // A shallow copy of the definition.
  ValueMapPtr toJson() const;
  // The compact JSON text, keys in the definition's order.
  std::string toJsonText() const;

  // ---- Reading by kind, for every key ----
  // The stored JSON number, else the default.
  Value number(Key key) const;
  // The stored value's text form (a number 5 reads "5"), else the default.
  std::string text(Key key) const;
  // The stored boolean, else the default.
  bool flag(Key key) const;
  // The stored list as reals; absent or the empty text: empty. Throws
  // TypeError for another value or an element that is no number.
  std::vector<double> lines(Key key) const;
  // The default a getter gives for an absent key.
  Value defaultValue(Key key) const;

  // Stores the value under the key and notifies, unless the stored one is
  // equal or the value is or holds a number beyond the reals (NaN, an
  // infinity), which the definition never takes; the sheet, page, rows and
  // columns keys renew name and file-spec.
  void set(Key key, Value value);

  // ---- Properties ----
  Value bleed() const { return number(Key::bleed); }
  Value columns() const { return number(Key::columns); }
  bool cropmarksAdd() const { return flag(Key::cropmarks_add); }
  Value cropmarksLength() const { return number(Key::cropmarks_length); }
  Value cropmarksWidth() const { return number(Key::cropmarks_width); }
  std::string fitboxFacing() const { return text(Key::fitbox_facing); }
  std::string fitboxOrientation() const { return text(Key::fitbox_orientation); }
  Value fitboxRotation() const { return number(Key::fitbox_rotation); }
  std::string flowDirection() const { return text(Key::flow_direction); }
  std::string flowStart() const { return text(Key::flow_start); }
  std::string horizontalAnchor() const { return text(Key::horizontal_anchor); }
  std::string horizontalInterspace() const { return text(Key::horizontal_interspace); }
  std::string impositionType() const { return text(Key::imposition_type); }
  std::string outputDevice() const { return text(Key::output_device); }
  Value pageHeight() const { return number(Key::page_height); }
  std::string pagePosition() const { return text(Key::page_position); }
  Value pageWidth() const { return number(Key::page_width); }
  bool properPageboxes() const { return flag(Key::proper_pageboxes); }
  Value rows() const { return number(Key::rows); }
  Value sheetHeight() const { return number(Key::sheet_height); }
  std::string sheetPosition() const { return text(Key::sheet_position); }
  Value sheetWidth() const { return number(Key::sheet_width); }
  std::string name() const { return text(Key::name); }
  std::string fileSpec() const { return text(Key::file_spec); }
  bool sluglinesAdd() const { return flag(Key::sluglines_add); }
  std::string sluglinesLocation() const { return text(Key::sluglines_location); }
  std::string verticalAnchor() const { return text(Key::vertical_anchor); }
  std::string verticalInterspace() const { return text(Key::vertical_interspace); }
  Value offsetX() const { return number(Key::offset_x); }
  Value offsetY() const { return number(Key::offset_y); }
  std::vector<double> horizontalLines() const { return lines(Key::horizontal_lines); }
  std::vector<double> verticalLines() const { return lines(Key::vertical_lines); }

  void setBleed(Value v) { set(Key::bleed, std::move(v)); }
  void setColumns(Value v) { set(Key::columns, std::move(v)); }
  void setCropmarksAdd(bool v) { set(Key::cropmarks_add, Value(v)); }
  void setCropmarksLength(Value v) { set(Key::cropmarks_length, std::move(v)); }
  void setCropmarksWidth(Value v) { set(Key::cropmarks_width, std::move(v)); }
  void setFitboxFacing(std::string v) { set(Key::fitbox_facing, Value(std::move(v))); }
  void setFitboxOrientation(std::string v) { set(Key::fitbox_orientation, Value(std::move(v))); }
  void setFitboxRotation(Value v) { set(Key::fitbox_rotation, std::move(v)); }
  void setFlowDirection(std::string v) { set(Key::flow_direction, Value(std::move(v))); }
  void setFlowStart(std::string v) { set(Key::flow_start, Value(std::move(v))); }
  void setHorizontalAnchor(std::string v) { set(Key::horizontal_anchor, Value(std::move(v))); }
  void setHorizontalInterspace(std::string v) { set(Key::horizontal_interspace, Value(std::move(v))); }
  void setImpositionType(std::string v) { set(Key::imposition_type, Value(std::move(v))); }
  void setOutputDevice(std::string v) { set(Key::output_device, Value(std::move(v))); }
  void setPageHeight(Value v) { set(Key::page_height, std::move(v)); }
  void setPagePosition(std::string v) { set(Key::page_position, Value(std::move(v))); }
  void setPageWidth(Value v) { set(Key::page_width, std::move(v)); }
  void setProperPageboxes(bool v) { set(Key::proper_pageboxes, Value(v)); }
  void setRows(Value v) { set(Key::rows, std::move(v)); }
  void setSheetHeight(Value v) { set(Key::sheet_height, std::move(v)); }
  void setSheetPosition(std::string v) { set(Key::sheet_position, Value(std::move(v))); }
  void setSheetWidth(Value v) { set(Key::sheet_width, std::move(v)); }
  void setName(std::string v) { set(Key::name, Value(std::move(v))); }
  void setFileSpec(std::string v) { set(Key::file_spec, Value(std::move(v))); }
  void setSluglinesAdd(bool v) { set(Key::sluglines_add, Value(v)); }
  void setSluglinesLocation(std::string v) { set(Key::sluglines_location, Value(std::move(v))); }
  void setVerticalAnchor(std::string v) { set(Key::vertical_anchor, Value(std::move(v))); }
  void setVerticalInterspace(std::string v) { set(Key::vertical_interspace, Value(std::move(v))); }
  void setOffsetX(Value v) { set(Key::offset_x, std::move(v)); }
  void setOffsetY(Value v) { set(Key::offset_y, std::move(v)); }
  void setHorizontalLines(const std::vector<double>& v) { set(Key::horizontal_lines, Value::doubleList(v)); }
  void setVerticalLines(const std::vector<double>& v) { set(Key::vertical_lines, Value::doubleList(v)); }

  // ---- Preview switches and the sheet's local reports (never stored) ----
  bool showDebugInfo() const { return showDebugInfo_; }
  bool showDimensions() const { return showDimensions_; }
  bool showPageBoxes() const { return showPageBoxes_; }
  void setShowDebugInfo(bool value) { setSwitch(showDebugInfo_, value); }
  void setShowDimensions(bool value) { setSwitch(showDimensions_, value); }
  void setShowPageBoxes(bool value) { setSwitch(showPageBoxes_, value); }
  const ZQImpositionReport& sheetWidthValidationReport() const { return sheetWidthReport_; }
  const ZQImpositionReport& sheetHeightValidationReport() const { return sheetHeightReport_; }
  // Store and notify when the list differs element by element (instance
  // path, schema path and message); two empty lists are equal.
  void setSheetWidthValidationReport(ZQImpositionReport report) { setReport(sheetWidthReport_, std::move(report)); }
  void setSheetHeightValidationReport(ZQImpositionReport report) { setReport(sheetHeightReport_, std::move(report)); }

  // ---- Icons of the choices (throw for a text that names no member) ----
  material::ZQIcons impositionTypeIcon() const;
  material::ZQIcons sheetPositionIcon() const;
  material::ZQIcons pagePositionIcon() const;
  material::ZQIcons horizontalAnchorIcon() const;
  material::ZQIcons verticalAnchorIcon() const;
  material::ZQIcons fitboxOrientationIcon() const;
  material::ZQIcons fitboxFacingIcon() const;
  material::ZQIcons flowDirectionIcon() const;
  material::ZQIcons flowStartIcon() const;
  material::ZQIcons sluglinesLocationIcon() const;
  // Both anchors in one icon, by "horizontal-vertical" in lower case; throws
  // "Unhandled anchor icon" outside the nine pairs.
  material::ZQIcons anchorIcon() const;

 private:
  void setAndTrigger(Key key, Value value);
  void updateNameAndFileSpec(Key key, Value value);
  void updateNameAndFileSpec();
  void updateOutputDevice();
  void setSwitch(bool& field, bool value);
  void setReport(ZQImpositionReport& field, ZQImpositionReport report);
  const Value* stored(Key key) const;

  ValueMapPtr parameters_;
  bool showDebugInfo_ = false;
  bool showDimensions_ = false;
  bool showPageBoxes_ = false;
  ZQImpositionReport sheetWidthReport_;
  ZQImpositionReport sheetHeightReport_;
};

// The number as the panels write it: an integer without decimals (210), a
// real with its decimals and at least one (210.0, 210.5).
std::string impositionNumberText(const Value& number);

}  // namespace tavrix

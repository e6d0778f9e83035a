/*
 * Turns the loosely typed value maps of a document tree into ElementProperties and back. On
 * reading, parseElements filters a list of element maps and calls fromMap for those it keeps;
 * fromMap looks up each key in a shared table and passes its value to readPropertyEntry, which
 * checks the kind, stores it and re-enters parseElements for "children". On writing, toMap puts
 * the members in a fixed key order, and its sparse form leaves out defaults; toSparseTree applies
 * that form to a whole subtree. Both directions depend on PropertyKey and kPropertyKeys standing
 * in the same order.
 */
#include "editor/lettrix/models/element_properties.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "core/extensions/color_extension.h"
#include "core/extensions/string_extension.h"
#include "core/values/errors.h"
#include "editor/lettrix/extensions/lettrix_numbers.h"

namespace tavrix::lettrix {

namespace {

// Reports a value of the wrong kind; a value of the right kind with unusable content gives a
// FormatException in the readers below instead. The [[noreturn]] matters to propItemText, which
// ends in this call and has no return after it.
[[noreturn]] void wrongPropertyKind(std::string_view key, std::string_view expected, const Value& value) {
  throw TypeError("\"" + std::string(key) + "\": expected " + std::string(expected) + ", got " + value.typeName());
}

// The reference points into the value itself, so it must not outlive `v`; callers that keep the
// text copy it.
const std::string& propText(std::string_view key, const Value& v) {
  if (!v.isString()) wrongPropertyKind(key, "a text", v);
  return v.asString();
}
bool propFlag(std::string_view key, const Value& v) {
  if (!v.isBool()) wrongPropertyKind(key, "a flag", v);
  return v.asBool();
}
// Takes only a value held as an integer: a real is refused here even when it is whole, while
// propNumber converts either kind to a double.
std::int64_t propInteger(std::string_view key, const Value& v) {
  if (!v.isInt()) wrongPropertyKind(key, "an integer", v);
  return v.asInt();
}
double propNumber(std::string_view key, const Value& v) {
  if (!v.isNum()) wrongPropertyKind(key, "a number", v);
  return v.asNum();
}
// Stricter than propNumber: a value held as an integer fails here, so 3 is refused where 3.0 is
// taken. Only the two computed text offsets are read this way.
double propStrictReal(std::string_view key, const Value& v) {
  if (!v.isDouble()) wrongPropertyKind(key, "a real", v);
  return v.asDouble();
}
// Returns the value's own item vector, not a copy, so the reference holds only as long as `v`
// does.
const std::vector<Value>& propList(std::string_view key, const Value& v) {
  if (!v.isList()) wrongPropertyKind(key, "a list", v);
  return v.asList()->items;
}
// An unknown member name throws instead of falling back to a default. The element type is the
// exception: it does not come through here, and fromMap turns an unknown type name into `none`.
template <class E, std::size_t N>
E propEnum(std::string_view key, const Value& v, const std::array<std::string_view, N>& names) {
  const auto member = enumByName<E>(names, propText(key, v));
  // Reading v.asString() is sound at this point because propText above has already refused a value
  // that is not a text.
  if (!member) throw FormatException("\"" + std::string(key) + "\": no member named \"" + v.asString() + "\"");
  return *member;
}
// An item's text form: a text as it stands, a number as it is written.
std::string propItemText(std::string_view key, const Value& item) {
  if (item.isString()) return item.asString();
  if (item.isInt()) return std::to_string(item.asInt());
  if (item.isDouble()) return realText(item.asDouble());
  wrongPropertyKind(key, "a number or a numeric text", item);
}
// Reads a list that may mix numbers with numeric texts: [1, "2.5"] gives 1.0 and 2.5. The first
// item that is neither ends the whole read, so a partly filled list never reaches the element.
std::vector<double> propNumberList(std::string_view key, const Value& v) {
  std::vector<double> out;
  for (const auto& item : propList(key, v)) {
    if (item.isNum()) {
      out.push_back(item.asNum());
      continue;
    }
    const std::string text = propItemText(key, item);
    // The lower bound is -max, not min(), because min() of a double is the smallest positive
    // normal number and would shut out zero and the negatives. Together the bounds span the finite
    // doubles.
    const auto d = parseDoubleStrict(text, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    if (!d) throw FormatException("\"" + std::string(key) + "\": \"" + text + "\" is no number");
    out.push_back(*d);
  }
  return out;
}
// Like propNumberList but for integers. An item held as a real is not truncated: it goes through
// propItemText and must then pass the integer parser as text.
std::vector<std::int64_t> propPositions(std::string_view key, const Value& v) {
  std::vector<std::int64_t> out;
  for (const auto& item : propList(key, v)) {
    if (item.isInt()) {
      out.push_back(item.asInt());
      continue;
    }
    const std::string text = propItemText(key, item);
    // For an integer type min() is the most negative value, so here the bounds cover the full
    // 64-bit range.
    const auto i =
        parseDecimalIntStrict(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    if (!i) throw FormatException("\"" + std::string(key) + "\": \"" + text + "\" is no integer");
    out.push_back(*i);
  }
  return out;
}
// Unlike propPositions this accepts no numeric texts: "5" in the list throws a TypeError.
std::vector<std::int64_t> propIntegerList(std::string_view key, const Value& v) {
  std::vector<std::int64_t> out;
  for (const auto& item : propList(key, v)) out.push_back(propInteger(key, item));
  return out;
}
// With `distinct` set, a repeated text is dropped and the first occurrence keeps its place, so
// "a", "b", "a" gives "a", "b". Without it, repeats stay, which matters where the position in the
// list carries meaning.
std::vector<std::string> propTextList(std::string_view key, const Value& v, bool distinct) {
  std::vector<std::string> out;
  for (const auto& item : propList(key, v)) {
    if (distinct) {
      addDistinct(out, propText(key, item));
    } else {
      out.push_back(propText(key, item));
    }
  }
  return out;
}
// The raw pointer is borrowed: the map stays owned by `v`, so it may be used only while `v` lives.
const ValueMap* propMemberMap(std::string_view key, const Value& v) {
  if (!v.isMap()) wrongPropertyKind(key, "an object", v);
  return v.asMap().get();
}
// A missing member and a null one both give the fallback; a member that is present with another
// kind still throws, and the message then names the member ("dx"), not the property that holds it.
double memberReal(const ValueMap& map, std::string_view key, double fallback) {
  const Value* v = map.find(key);
  return v && !v->isNull() ? propNumber(key, *v) : fallback;
}
Offset propOffset(std::string_view key, const Value& v) {
  const auto* m = propMemberMap(key, v);
  return {memberReal(*m, "dx", 0), memberReal(*m, "dy", 0)};
}
// The fallback works per member. For "size" it is 50 by 50, so {"width": 80} reads as 80 by 50;
// for "imageSize" it is 0 by 0, and the same object reads as 80 by 0.
Size propSize(std::string_view key, const Value& v, Size fallback) {
  const auto* m = propMemberMap(key, v);
  return {memberReal(*m, "width", fallback.width), memberReal(*m, "height", fallback.height)};
}
BoxPt propBox(std::string_view key, const Value& v) {
  const auto* m = propMemberMap(key, v);
  return {memberReal(*m, "llx", 0), memberReal(*m, "lly", 0), memberReal(*m, "urx", 0), memberReal(*m, "ury", 0)};
}

// The number of each member is its index into kPropertyKeys: propertyKeyTable casts the index to a
// member, and toMap casts the member back to an index. A new key must therefore go at the same
// place in both lists, and the array's size must grow with it. A mismatch still compiles but reads
// and writes values under the wrong names.
enum class PropertyKey {
  type, id, name, angle, endAngle, fillColors, fillTints, imageClipMode, imageFit, imageIsPdf, imageId, imageSize,
  imageOffset, imageScale, imageAlpha, lineMode, locked, lockMovementX, lockMovementY, lockRotation, lockScaling,
  lockSizing, offset, pageCount, pageIndex, positioningDuration, rotationDuration, size, spacing, startAngle, radius,
  scale, scaleDuration, strokeCap, strokeColor, strokeTint, strokeWidth, text, textAlign, textAscents, textDescents,
  textInterpolated, textPdflib, textStatic, textOffsetsX, textOffsetsY, textPositions, textWidths,
  textComputedOffsetTop, textComputedOffsetBottom, trimbox, mediabox, usedColors, usedFonts, useTrimbox,
  verticalAlignment, withAspectRatio, withMove, withRotate, withSelect, withSize, children, childOrder,
};

// The keys in their written order.
constexpr std::array<std::string_view, 63> kPropertyKeys = {
    "type", "id", "name", "angle", "endAngle", "fillColors", "fillTints", "imageClipMode", "imageFit", "imageIsPdf",
    "imageId", "imageSize", "imageOffset", "imageScale", "imageAlpha", "lineMode", "locked", "lockMovementX",
    "lockMovementY", "lockRotation", "lockScaling", "lockSizing", "offset", "pageCount", "pageIndex",
    "positioningDuration", "rotationDuration", "size", "spacing", "startAngle", "radius", "scale", "scaleDuration",
    "strokeCap", "strokeColor", "strokeTint", "strokeWidth", "text", "textAlign", "textAscents", "textDescents",
    "textInterpolated", "textPdflib", "textStatic", "textOffsetsX", "textOffsetsY", "textPositions", "textWidths",
    "textComputedOffsetTop", "textComputedOffsetBottom", "trimbox", "mediabox", "usedColors", "usedFonts",
    "useTrimbox", "verticalAlignment", "withAspectRatio", "withMove", "withRotate", "withSelect", "withSize",
    "children", "childOrder"};

// Built once, at the first call, and deliberately kept for the life of the process by never
// deleting it, so it also stays usable while other statics are destroyed. The string_view keys
// point at the literals in kPropertyKeys, which live just as long.
const std::unordered_map<std::string_view, PropertyKey>& propertyKeyTable() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<std::string_view, PropertyKey>();
    for (std::size_t i = 0; i < kPropertyKeys.size(); ++i) t->emplace(kPropertyKeys[i], static_cast<PropertyKey>(i));
    return t;
  }();
  return *table;
}

// Stores one entry that is known and not null, since fromMap sorts out the rest beforehand. `k` is
// passed along only so that error messages can name the property. The switch has no default case,
// so a compiler that warns about unhandled enumerators can point out a newly added key.
void readPropertyEntry(ElementProperties& p, PropertyKey key, std::string_view k, const Value& v) {
  switch (key) {
    case PropertyKey::type: break;  // read by parseElements
    case PropertyKey::id: p.id = propText(k, v); break;
    case PropertyKey::name: p.name = propText(k, v); break;
    case PropertyKey::angle: p.angle = propNumber(k, v); break;
    case PropertyKey::endAngle: p.endAngle = propNumber(k, v); break;
    case PropertyKey::fillColors: {
      // Cleared first so that the listed colours replace whatever the new object starts with
      // instead of following it; an empty list leaves no colours.
      p.fillColors.clear();
      for (const auto& item : propList(k, v)) p.fillColors.push_back(ColorExtension::fromHex(propText(k, item)));
      break;
    }
    case PropertyKey::fillTints: p.fillTints = propIntegerList(k, v); break;
    case PropertyKey::imageClipMode: p.imageClipMode = propEnum<ImageClipMode>(k, v, kImageClipModeNames); break;
    case PropertyKey::imageFit: p.imageFit = propEnum<ImageFit>(k, v, kImageFitNames); break;
    case PropertyKey::imageIsPdf: p.imageIsPdf = propFlag(k, v); break;
    case PropertyKey::imageId:
      // The id is kept as the Value it came as, so a text "7" and an integer 7 stay apart and are
      // written back in their own kind.
      if (!v.isString() && !v.isInt()) wrongPropertyKind(k, "a text or an integer", v);
      p.imageId = v;
      break;
    case PropertyKey::imageSize: p.imageSize = propSize(k, v, {0, 0}); break;
    case PropertyKey::imageOffset: p.imageOffset = propOffset(k, v); break;
    case PropertyKey::imageScale: p.imageScale = propNumber(k, v); break;
    case PropertyKey::imageAlpha: p.imageAlpha = propInteger(k, v); break;
    case PropertyKey::lineMode: p.lineMode = propEnum<LineMode>(k, v, kLineModeNames); break;
    case PropertyKey::locked: p.locked = propFlag(k, v); break;
    case PropertyKey::lockMovementX: p.lockMovementX = propFlag(k, v); break;
    case PropertyKey::lockMovementY: p.lockMovementY = propFlag(k, v); break;
    case PropertyKey::lockRotation: p.lockRotation = propFlag(k, v); break;
    case PropertyKey::lockScaling: p.lockScaling = propFlag(k, v); break;
    case PropertyKey::lockSizing: p.lockSizing = propFlag(k, v); break;
    case PropertyKey::offset: p.offset = propOffset(k, v); break;
    case PropertyKey::pageCount: p.pageCount = propInteger(k, v); break;
    case PropertyKey::pageIndex: p.pageIndex = propInteger(k, v); break;
    case PropertyKey::positioningDuration: p.positioningDuration = propInteger(k, v); break;
    case PropertyKey::rotationDuration: p.rotationDuration = propInteger(k, v); break;
    case PropertyKey::size: p.size = propSize(k, v, {50, 50}); break;
    case PropertyKey::spacing: p.spacing = propNumber(k, v); break;
    case PropertyKey::startAngle: p.startAngle = propNumber(k, v); break;
    case PropertyKey::radius: p.radius = propNumber(k, v); break;
    case PropertyKey::scale: p.scale = propNumber(k, v); break;
    case PropertyKey::scaleDuration: p.scaleDuration = propInteger(k, v); break;
    case PropertyKey::strokeCap: p.strokeCap = propEnum<StrokeCap>(k, v, kStrokeCapNames); break;
    case PropertyKey::strokeColor: p.strokeColor = ColorExtension::fromHex(propText(k, v)); break;
    case PropertyKey::strokeTint: p.strokeTint = propInteger(k, v); break;
    case PropertyKey::strokeWidth: p.strokeWidth = propNumber(k, v); break;
    case PropertyKey::text: p.text = propText(k, v); break;
    case PropertyKey::textAlign: p.textAlign = propEnum<TextAlign>(k, v, kTextAlignNames); break;
    case PropertyKey::textAscents: p.textAscents = propNumberList(k, v); break;
    case PropertyKey::textDescents: p.textDescents = propNumberList(k, v); break;
    case PropertyKey::textInterpolated: p.textInterpolated = propText(k, v); break;
    case PropertyKey::textPdflib: p.textPdflib = propTextList(k, v, false); break;
    case PropertyKey::textStatic: p.textStatic = propText(k, v); break;
    case PropertyKey::textOffsetsX: p.textOffsetsX = propNumberList(k, v); break;
    case PropertyKey::textOffsetsY: p.textOffsetsY = propNumberList(k, v); break;
    case PropertyKey::textPositions: p.textPositions = propPositions(k, v); break;
    case PropertyKey::textWidths: p.textWidths = propNumberList(k, v); break;
    case PropertyKey::textComputedOffsetTop: p.textComputedOffsetTop = propStrictReal(k, v); break;
    case PropertyKey::textComputedOffsetBottom: p.textComputedOffsetBottom = propStrictReal(k, v); break;
    case PropertyKey::trimbox: p.trimbox = propBox(k, v); break;
    case PropertyKey::mediabox: p.mediabox = propBox(k, v); break;
    case PropertyKey::usedColors: p.usedColors = propTextList(k, v, true); break;
    case PropertyKey::usedFonts: p.usedFonts = propTextList(k, v, true); break;
    case PropertyKey::useTrimbox: p.useTrimbox = propFlag(k, v); break;
    case PropertyKey::verticalAlignment: p.verticalAlignment = propEnum<VerticalAlignment>(k, v, kVerticalAlignmentNames); break;
    case PropertyKey::withAspectRatio: p.withAspectRatio = propFlag(k, v); break;
    case PropertyKey::withMove: p.withMove = propFlag(k, v); break;
    case PropertyKey::withRotate: p.withRotate = propFlag(k, v); break;
    case PropertyKey::withSelect: p.withSelect = propFlag(k, v); break;
    case PropertyKey::withSize: p.withSize = propFlag(k, v); break;
    // The first call is made only for its check; its result is dropped. It must come before
    // v.asList() is dereferenced, so that a value that is no list gives a TypeError naming
    // "children". parseElements then calls fromMap, which returns here for the next level, so the
    // recursion is as deep as the tree.
    case PropertyKey::children: propList(k, v); p.children = parseElements(*v.asList()); break;
    case PropertyKey::childOrder: p.childOrder = propTextList(k, v, false); break;
  }
}

// Reals are written through tp, the same function writtenSameReal compares with. The two must stay
// in step: otherwise a value could be judged equal to its default yet have been written
// differently.
Value realValue(double v) { return Value(tp(v)); }
Value offsetObject(const Offset& o) { return Value::map({{"dx", realValue(o.dx)}, {"dy", realValue(o.dy)}}); }
Value sizeObject(const Size& s) { return Value::map({{"width", realValue(s.width)}, {"height", realValue(s.height)}}); }
Value boxObject(const BoxPt& b) {
  return Value::map({{"llx", realValue(b.llx)}, {"lly", realValue(b.lly)}, {"urx", realValue(b.urx)}, {"ury", realValue(b.ury)}});
}
// Unlike the single reals, the numbers of a list are handed over without a call to tp here.
Value doubleValues(const std::vector<double>& list) { return Value::doubleList(list); }
Value textValues(const std::vector<std::string>& list) { return Value::stringList(list); }
Value colourValues(const std::vector<Color>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const auto& c : list) out.push_back(ColorExtension::toHex(c));
  return Value::stringList(out);
}
// Compares two reals as they would be written: if tp gives the same result for both, they count as
// equal. NaN never equals itself, so the second half is needed to make two NaNs the same.
bool writtenSameReal(double a, double b) { return tp(a) == tp(b) || (a != a && b != b); }
bool writtenSameOffset(const Offset& a, const Offset& b) { return writtenSameReal(a.dx, b.dx) && writtenSameReal(a.dy, b.dy); }
bool writtenSameSize(const Size& a, const Size& b) { return writtenSameReal(a.width, b.width) && writtenSameReal(a.height, b.height); }
bool writtenSameBox(const BoxPt& a, const BoxPt& b) {
  return writtenSameReal(a.llx, b.llx) && writtenSameReal(a.lly, b.lly) && writtenSameReal(a.urx, b.urx) && writtenSameReal(a.ury, b.ury);
}
// Compares the hex texts and not the Color values, because only the hex form is written. The size
// check comes first; it keeps b[i] within range.
bool writtenSameColours(const std::vector<Color>& a, const std::vector<Color>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ColorExtension::toHex(a[i]) != ColorExtension::toHex(b[i])) return false;
  }
  return true;
}

}  // namespace

// A linear search that keeps the order of first appearance, which a sorted or hashed set would
// lose. The cost grows with the square of the number of distinct texts, so it suits short lists.
void addDistinct(std::vector<std::string>& set, const std::string& text) {
  if (std::find(set.begin(), set.end(), text) == set.end()) set.push_back(text);
}

// Starts from a default-constructed object and overwrites only what the map supplies. Null values
// and unknown keys are passed over silently: {"name": null, "foo": 1} leaves the defaults. This is
// what allows the sparse form to omit keys.
ElementPropertiesPtr ElementProperties::fromMap(const ValueMap& map) {
  auto p = std::make_shared<ElementProperties>();
  const auto& table = propertyKeyTable();
  for (const auto& [k, v] : map) {
    if (v.isNull()) continue;
    const auto found = table.find(k);
    if (found != table.end()) readPropertyEntry(*p, found->second, k, v);
  }
  // The type is read apart from the switch because it is lenient: an unknown name becomes `none`,
  // and a value that is no text leaves the default type, neither of them throwing.
  if (const Value* t = map.find("type"); t && t->isString()) {
    p->type = enumByName<ElementType>(kElementTypeNames, t->asString()).value_or(ElementType::none);
  }
  return p;
}

// The result keeps the list's order but may be shorter than it. An entry that is no object throws,
// while one with a missing, non-text or unknown type, or of type none or lettrix, is skipped with
// its whole subtree.
std::vector<ElementPropertiesPtr> parseElements(const ValueList& list) {
  std::vector<ElementPropertiesPtr> out;
  out.reserve(list.items.size());
  for (const auto& entry : list.items) {
    if (!entry.isMap()) wrongPropertyKind("children", "an object", entry);
    const ValueMap& map = *entry.asMap();
    const Value* t = map.find("type");
    if (t == nullptr || !t->isString()) continue;
    const auto type = enumByName<ElementType>(kElementTypeNames, t->asString());
    if (!type || *type == ElementType::none || *type == ElementType::lettrix) continue;
    // Checked after the type filter, so a skipped entry may lack an id without failing the read.
    // An empty text passes; a null or an integer id throws.
    const Value* id = map.find("id");
    if (id == nullptr || !id->isString()) throw FormatException("An element of type \"" + t->asString() + "\" has no text \"id\"");
    out.push_back(ElementProperties::fromMap(map));
  }
  return out;
}

// The children are supplied by the caller as finished values; the member `children` is not
// consulted here. That lets toSparseTree convert the subtree first and pass it in.
ValueMapPtr ElementProperties::toMap(std::vector<Value> childList, bool sparse) const {
  // The same defaults that fromMap starts from, so a key left out of the sparse form reads back as
  // the value it had.
  static const ElementProperties d;
  auto map = std::make_shared<ValueMap>();
  map->reserve(sparse ? 16 : kPropertyKeys.size());
  // Each key with whether it holds the default and a maker of its value.
  auto put = [&](PropertyKey key, bool isDefault, auto make) {
    // `make` runs only when the key is written, so an omitted property costs no object, list or
    // hex text. With sparse false, isDefault is ignored and each key is written.
    if (!sparse || !isDefault) map->appendDistinct(std::string(kPropertyKeys[static_cast<std::size_t>(key)]), make());
  };
  // Within this class a plain `name` is the text member, so the function that names an enum member
  // needs the lettrix:: qualifier here and below.
  put(PropertyKey::type, type == d.type, [&] { return Value(std::string(lettrix::name(type))); });
  // Always: the reader takes no element without a text "id", an empty one too.
  put(PropertyKey::id, false, [&] { return Value(id); });
  put(PropertyKey::name, name == d.name, [&] { return Value(name); });
  put(PropertyKey::angle, writtenSameReal(angle, d.angle), [&] { return realValue(angle); });
  put(PropertyKey::endAngle, writtenSameReal(endAngle, d.endAngle), [&] { return realValue(endAngle); });
  put(PropertyKey::fillColors, writtenSameColours(fillColors, d.fillColors), [&] { return colourValues(fillColors); });
  put(PropertyKey::fillTints, fillTints == d.fillTints, [&] { return Value::intList(fillTints); });
  put(PropertyKey::imageClipMode, imageClipMode == d.imageClipMode, [&] { return Value(std::string(lettrix::name(imageClipMode))); });
  put(PropertyKey::imageFit, imageFit == d.imageFit, [&] { return Value(std::string(lettrix::name(imageFit))); });
  put(PropertyKey::imageIsPdf, imageIsPdf == d.imageIsPdf, [&] { return Value(imageIsPdf); });
  // In the full form a null imageId is written as null; fromMap skips null entries, so this does
  // no harm to reading.
  put(PropertyKey::imageId, imageId == d.imageId, [&] { return imageId; });
  put(PropertyKey::imageSize, writtenSameSize(imageSize, d.imageSize), [&] { return sizeObject(imageSize); });
  put(PropertyKey::imageOffset, writtenSameOffset(imageOffset, d.imageOffset), [&] { return offsetObject(imageOffset); });
  put(PropertyKey::imageScale, writtenSameReal(imageScale, d.imageScale), [&] { return realValue(imageScale); });
  put(PropertyKey::imageAlpha, imageAlpha == d.imageAlpha, [&] { return Value(imageAlpha); });
  put(PropertyKey::lineMode, lineMode == d.lineMode, [&] { return Value(std::string(lettrix::name(lineMode))); });
  put(PropertyKey::locked, locked == d.locked, [&] { return Value(locked); });
  put(PropertyKey::lockMovementX, lockMovementX == d.lockMovementX, [&] { return Value(lockMovementX); });
  put(PropertyKey::lockMovementY, lockMovementY == d.lockMovementY, [&] { return Value(lockMovementY); });
  put(PropertyKey::lockRotation, lockRotation == d.lockRotation, [&] { return Value(lockRotation); });
  put(PropertyKey::lockScaling, lockScaling == d.lockScaling, [&] { return Value(lockScaling); });
  put(PropertyKey::lockSizing, lockSizing == d.lockSizing, [&] { return Value(lockSizing); });
  put(PropertyKey::offset, writtenSameOffset(offset, d.offset), [&] { return offsetObject(offset); });
  put(PropertyKey::pageCount, pageCount == d.pageCount, [&] { return Value(pageCount); });
  put(PropertyKey::pageIndex, pageIndex == d.pageIndex, [&] { return Value(pageIndex); });
  put(PropertyKey::positioningDuration, positioningDuration == d.positioningDuration, [&] { return Value(positioningDuration); });
  put(PropertyKey::rotationDuration, rotationDuration == d.rotationDuration, [&] { return Value(rotationDuration); });
  put(PropertyKey::size, writtenSameSize(size, d.size), [&] { return sizeObject(size); });
  put(PropertyKey::spacing, writtenSameReal(spacing, d.spacing), [&] { return realValue(spacing); });
  put(PropertyKey::startAngle, writtenSameReal(startAngle, d.startAngle), [&] { return realValue(startAngle); });
  put(PropertyKey::radius, writtenSameReal(radius, d.radius), [&] { return realValue(radius); });
  put(PropertyKey::scale, writtenSameReal(scale, d.scale), [&] { return realValue(scale); });
  put(PropertyKey::scaleDuration, scaleDuration == d.scaleDuration, [&] { return Value(scaleDuration); });
  put(PropertyKey::strokeCap, strokeCap == d.strokeCap, [&] { return Value(std::string(lettrix::name(strokeCap))); });
  // As with fillColors, the default is recognised by the hex text, the form in which the colour is
  // stored.
  put(PropertyKey::strokeColor, ColorExtension::toHex(strokeColor) == ColorExtension::toHex(d.strokeColor),
      [&] { return Value(ColorExtension::toHex(strokeColor)); });
  put(PropertyKey::strokeTint, strokeTint == d.strokeTint, [&] { return Value(strokeTint); });
  put(PropertyKey::strokeWidth, writtenSameReal(strokeWidth, d.strokeWidth), [&] { return realValue(strokeWidth); });
  put(PropertyKey::text, text == d.text, [&] { return Value(text); });
  put(PropertyKey::textAlign, textAlign == d.textAlign, [&] { return Value(std::string(lettrix::name(textAlign))); });
  // From here on the list properties, and some of the texts, are left out when empty rather than
  // by comparison with `d`. If one of these members were given a default that is not empty, its
  // test would have to change, or an emptied list would read back as that default.
  put(PropertyKey::textAscents, textAscents.empty(), [&] { return doubleValues(textAscents); });
  put(PropertyKey::textDescents, textDescents.empty(), [&] { return doubleValues(textDescents); });
  put(PropertyKey::textInterpolated, textInterpolated.empty(), [&] { return Value(textInterpolated); });
  put(PropertyKey::textPdflib, textPdflib.empty(), [&] { return textValues(textPdflib); });
  put(PropertyKey::textStatic, textStatic.empty(), [&] { return Value(textStatic); });
  put(PropertyKey::textOffsetsX, textOffsetsX.empty(), [&] { return doubleValues(textOffsetsX); });
  put(PropertyKey::textOffsetsY, textOffsetsY.empty(), [&] { return doubleValues(textOffsetsY); });
  put(PropertyKey::textPositions, textPositions.empty(), [&] { return Value::intList(textPositions); });
  put(PropertyKey::textWidths, textWidths.empty(), [&] { return doubleValues(textWidths); });
  // Compared with a literal 0 rather than with `d`, so this test too must follow a change of the
  // member's default.
  put(PropertyKey::textComputedOffsetTop, writtenSameReal(textComputedOffsetTop, 0), [&] { return realValue(textComputedOffsetTop); });
  put(PropertyKey::textComputedOffsetBottom, writtenSameReal(textComputedOffsetBottom, 0), [&] { return realValue(textComputedOffsetBottom); });
  put(PropertyKey::trimbox, writtenSameBox(trimbox, d.trimbox), [&] { return boxObject(trimbox); });
  put(PropertyKey::mediabox, writtenSameBox(mediabox, d.mediabox), [&] { return boxObject(mediabox); });
  put(PropertyKey::usedColors, usedColors.empty(), [&] { return textValues(usedColors); });
  put(PropertyKey::usedFonts, usedFonts.empty(), [&] { return textValues(usedFonts); });
  put(PropertyKey::useTrimbox, useTrimbox == d.useTrimbox, [&] { return Value(useTrimbox); });
  put(PropertyKey::verticalAlignment, verticalAlignment == d.verticalAlignment,
      [&] { return Value(std::string(lettrix::name(verticalAlignment))); });
  put(PropertyKey::withAspectRatio, withAspectRatio == d.withAspectRatio, [&] { return Value(withAspectRatio); });
  put(PropertyKey::withMove, withMove == d.withMove, [&] { return Value(withMove); });
  put(PropertyKey::withRotate, withRotate == d.withRotate, [&] { return Value(withRotate); });
  put(PropertyKey::withSelect, withSelect == d.withSelect, [&] { return Value(withSelect); });
  put(PropertyKey::withSize, withSize == d.withSize, [&] { return Value(withSize); });
  // Written without `put`, so even the sparse form holds "children", as an empty list for a leaf.
  // The list is moved out, which is fine because it is not used again. The tavrix:: qualifier
  // picks the value kinds; a plain ElementType would be the enum of document elements.
  map->appendDistinct("children", Value::list(std::move(childList), tavrix::ElementType::map));
  put(PropertyKey::childOrder, childOrder.empty(), [&] { return textValues(childOrder); });
  return map;
}

// Works depth first: each child's map is complete before its parent's is made, and the children
// keep their order. Each pointer in `children` is dereferenced unchecked, so the list must hold no
// null; parseElements adds only freshly made objects.
ValueMapPtr ElementProperties::toSparseTree() const {
  std::vector<Value> list;
  list.reserve(children.size());
  for (const auto& child : children) list.emplace_back(child->toSparseTree());
  return toMap(std::move(list), true);
}

}  // namespace tavrix::lettrix

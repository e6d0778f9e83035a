// The table-driven reader, writer, copier and by-name access of every
// generated model class.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "protocol/records/record_reading.h"
#include "protocol/records/model_desc.h"

namespace tavrix {

namespace {

// The kind names that the readers' messages give, as the service's own
// language names them.
std::string kindName(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::null: return "Null";
    case Value::Kind::boolean: return "bool";
    case Value::Kind::integer: return "int";
    case Value::Kind::real: return "double";
    case Value::Kind::text: return "String";
    case Value::Kind::list: return "List<dynamic>";
    case Value::Kind::map: return "Map<String, dynamic>";
    default: return v.typeName();
  }
}

const char* fieldTypeName(const FieldDesc& f) {
  switch (f.kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Real: return "double";
    case FieldKind::Text: return "String";
    case FieldKind::Flag: return "bool";
    case FieldKind::DateTime: return "DateTime";
    case FieldKind::Enum: return f.enumDesc().name;
    case FieldKind::Blob: return "JsonBlob";
    case FieldKind::IntList: return "List<int>";
    case FieldKind::RealList: return "List<double>";
    case FieldKind::FlagList: return "List<bool>";
    case FieldKind::TextList: return "List<String>";
    case FieldKind::NullableTextList: return "List<String?>";
    case FieldKind::Model: return f.model->desc().className;
    case FieldKind::ModelList: return "List";
    case FieldKind::IntIntMap: return "Map<int, int>";
  }
  return "?";
}

// An example for a field named count of kind Int that receives a text: "type 'String' is not a
// subtype of type 'int' of 'count'". The list readers pass their elements here too, so for a bad
// element the message sets the element's kind against the type of the whole list.
[[noreturn]] void wrongKind(const FieldDesc& f, const Value& v) {
  throw TypeError("type '" + kindName(v) + "' is not a subtype of type '" + fieldTypeName(f) + "' of '" + f.name +
                  "'");
}

template <class T>
T& slot(void* p) {
  // Nothing checks this cast. T must be exactly the type stored at p: for most kinds the plain
  // type, or std::optional of it when the field is nullable. Blob slots hold a JsonBlobPtr either
  // way, while enum and model slots are reached through their descriptors' own functions.
  return *static_cast<T*>(p);
}
template <class T>
const T& slot(const void* p) {
  return *static_cast<const T*>(p);
}

// Assigns a value to a plain or optional slot of type T.
template <class T>
void assign(void* p, bool nullable, std::optional<T> v) {
  // An empty v clears a nullable slot but leaves a plain one as it was.
  if (nullable) slot<std::optional<T>>(p) = std::move(v);
  else if (v) slot<T>(p) = std::move(*v);
}

template <class T>
const T* read(const void* p, bool nullable) {
  // The pointer leads into the model itself, so it holds only as long as the slot is not changed.
  // Null stands for an empty optional; a plain slot has no such state.
  if (nullable) {
    const auto& o = slot<std::optional<T>>(p);
    return o ? &*o : nullptr;
  }
  return &slot<T>(p);
}

template <class T>
void copyAs(const void* from, void* to, bool nullable) {
  if (nullable) slot<std::optional<T>>(to) = slot<std::optional<T>>(from);
  else slot<T>(to) = slot<T>(from);
}

// Accepts both forms an object can arrive in, a map or a JSON object, and gives null for any other
// value. The callers turn that null into their own error or, when reading leniently, into a kept
// raw value.
ValueMapPtr asMap(const Value& v) {
  if (v.isMap()) return v.asMap();
  if (v.isJsonObject()) return v.asJsonObject()->toMap();
  return nullptr;
}

std::int64_t readInt(const FieldDesc& f, const Value& v) {
  if (!v.isInt()) wrongKind(f, v);
  return v.asInt();
}

// The numbers 0 and 1 count as flags. Another number, such as 2, is a FormatException, while a
// value of another kind, null included, is a TypeError; readNested drops the first when it tries a
// named class but lets a TypeError through.
bool readFlag(const Value& v) {
  if (v.isBool()) return v.asBool();
  if (v.isInt()) {
    auto i = v.asInt();
    if (i == 0) return false;
    if (i == 1) return true;
    throw FormatException("Expected int to be 0 or 1, but got " + std::to_string(i));
  }
  throw TypeError("No deserialization found for type " + kindName(v));
}

// Takes a text to parse, a whole number of milliseconds since the epoch, or a ready DateTime as
// the by-name setter passes it. writeField produces the text form, so a number that was read goes
// out as text.
DateTime readDateTime(const FieldDesc& f, const Value& v) {
  if (v.isString()) return DateTime::parse(v.asString());
  if (v.isInt()) return wireDateTime(v.asInt());
  if (v.isDateTime()) return v.asDateTime();
  wrongKind(f, v);
}

int readEnum(const FieldDesc& f, const Value& v) {
  const EnumDesc& e = f.enumDesc();
  // The descriptor settles the one wire form that is accepted. An enum sent by name refuses a
  // number, and one sent by index refuses a text. Names must match exactly, and an unknown one is
  // an error, not a fallback member.
  if (e.wireByName && v.isString()) {
    for (int i = 0; i < e.count; ++i) {
      if (v.asString() == e.members[i]) return i;
    }
    throw ArgumentError("Value \"" + v.asString() + "\" cannot be converted to \"" + e.name + "\"");
  }
  if (!e.wireByName && v.isInt()) return checkEnumIndex(e, v.asInt());
  wrongKind(f, v);
}

const ValueList& readList(const FieldDesc& f, const Value& v) {
  if (!v.isList()) wrongKind(f, v);
  return *v.asList();
}

// Reads one nested model: an object that names another known class is read as
// that class (a format error there is dropped and the expected class reads
// it); otherwise as the expected one.
std::shared_ptr<DescribedModel> readNested(const ModelDesc& expected, const Value& v) {
  auto map = asMap(v);
  if (!map) throw TypeError("type '" + kindName(v) + "' is not a subtype of type '" + expected.className + "'");
  const Value* cn = map->find("__className__");
  // A module's classes carry its prefix in their wire name; the module refuses
  // a class name that is not a text anywhere in a message.
  if (cn && !cn->isNull() && !cn->isString() && std::string_view(expected.wireName) != expected.className) {
    throw TypeError("type '" + kindName(*cn) + "' is not a subtype of type 'String'");
  }
  // A name equal to the expected wire name needs no lookup. A name that no registered class
  // carries is ignored, and the object is read as the expected class. The registry also knows
  // classes by className, so the lookup can lead back to the expected class, which the address
  // comparison catches.
  if (cn && cn->isString() && cn->asString() != expected.wireName) {
    if (const ModelDesc* named = findModelDesc(cn->asString()); named && named != &expected) {
      try {
        auto model = named->blank();
        readModel(*model, Value(map));
        return model;
      } catch (const FormatException&) {
      }
    }
  }
  // Starts again from a fresh blank, so nothing of a failed attempt at the named class remains in
  // the result.
  auto model = expected.blank();
  readModel(*model, Value(map));
  return model;
}

// Generated classes are final: a nested model must be of the field's element
// class itself (a record's rows of its own row class, not another's).
void putNested(const FieldDesc& f, void* p, std::shared_ptr<DescribedModel> m) {
  // The name is taken before m is moved away, since the message below still needs it after put has
  // been handed the pointer.
  const char* cls = m->modelDesc().className;
  // Descriptors are compared by address, so each class must return the same descriptor object on
  // every call. The comparison comes first, and put is not tried for a model of another class.
  if (&m->modelDesc() != &f.model->desc() || !f.model->ops->put(p, std::move(m))) {
    throw TypeError(std::string("type '") + cls + "' is not a subtype of type '" + f.model->desc().className + "'");
  }
}

// Reads one value into the slot at p, or throws. Null comes first: it clears a nullable field, or
// else selects the field's default where there is one. Anything left goes through the check for
// the field's kind.
void readField(const FieldDesc& f, void* p, const Value& v) {
  if (v.isNull()) {
    if (f.nullable) {
      switch (f.kind) {
        case FieldKind::Blob: slot<JsonBlobPtr>(p).reset(); return;
        case FieldKind::Model:
        case FieldKind::ModelList: f.model->ops->setNull(p); return;
        case FieldKind::Enum: f.enumDesc().set(p, true, std::nullopt); return;
        case FieldKind::Int: slot<std::optional<std::int64_t>>(p).reset(); return;
        case FieldKind::Real: slot<std::optional<double>>(p).reset(); return;
        case FieldKind::Text: slot<std::optional<std::string>>(p).reset(); return;
        case FieldKind::Flag: slot<std::optional<bool>>(p).reset(); return;
        case FieldKind::DateTime: slot<std::optional<DateTime>>(p).reset(); return;
        case FieldKind::IntList: slot<std::optional<std::vector<std::int64_t>>>(p).reset(); return;
        case FieldKind::RealList: slot<std::optional<std::vector<double>>>(p).reset(); return;
        case FieldKind::FlagList: slot<std::optional<std::vector<bool>>>(p).reset(); return;
        case FieldKind::TextList: slot<std::optional<std::vector<std::string>>>(p).reset(); return;
        case FieldKind::NullableTextList:
          slot<std::optional<std::vector<std::optional<std::string>>>>(p).reset();
          return;
        case FieldKind::IntIntMap: slot<std::optional<IntIntMap>>(p).reset(); return;
      }
    }
    // Nullable fields have returned above, so these slots are the plain types, not optionals.
    // Defaults are held as text and read here: "12" gives an Int field 12, and a Flag field
    // becomes true for the exact text "true" and false for any other.
    if (f.defaultValue) {
      std::string_view d = f.defaultValue;
      switch (f.kind) {
        // A default that does not read leaves the field missing, as without one.
        case FieldKind::Int:
          if (const auto i = parseDecimalIntStrict(d, std::numeric_limits<std::int64_t>::min(),
                                                   std::numeric_limits<std::int64_t>::max())) {
            slot<std::int64_t>(p) = *i;
            return;
          }
          break;
        case FieldKind::Real:
          if (const auto r = parseDoubleStrict(d, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max())) {
            slot<double>(p) = *r;
            return;
          }
          break;
        case FieldKind::Text: slot<std::string>(p) = std::string(d); return;
        case FieldKind::Flag: slot<bool>(p) = d == "true"; return;
        default: break;
      }
    }
    if (f.kind == FieldKind::Flag) readFlag(v);  // the flag's own message for a missing key
  }
  // A null that found no default also arrives here and fails the kind checks below. That is how a
  // missing required field is reported, for instance "type 'Null' is not a subtype of type
  // 'String'" followed by the field's name.
  const bool n = f.nullable;
  switch (f.kind) {
    case FieldKind::Int: assign<std::int64_t>(p, n, readInt(f, v)); return;
    case FieldKind::Real:
      if (!v.isNum()) wrongKind(f, v);
      assign<double>(p, n, v.asNum());
      return;
    case FieldKind::Text:
      if (!v.isString()) wrongKind(f, v);
      assign<std::string>(p, n, v.asString());
      return;
    case FieldKind::Flag: assign<bool>(p, n, readFlag(v)); return;
    case FieldKind::DateTime: assign<DateTime>(p, n, readDateTime(f, v)); return;
    case FieldKind::Enum: f.enumDesc().set(p, n, readEnum(f, v)); return;
    case FieldKind::Blob: {
      if (v.isJsonBlob()) {
        // The field gets what copyWith returns, not the blob object the caller holds. This differs
        // from assignFieldValue, which stores the given pointer.
        slot<JsonBlobPtr>(p) = v.asJsonBlob()->copyWith();
        return;
      }
      auto map = asMap(v);
      if (!map) wrongKind(f, v);
      slot<JsonBlobPtr>(p) = JsonBlob::fromMap(Value(map));
      return;
    }
    // As in the other lists of plain values, the elements gather in a local vector and are
    // assigned at the end. An element that throws therefore leaves the slot as it was, which
    // readLeniently relies on.
    case FieldKind::IntList: {
      std::vector<std::int64_t> out;
      const ValueList& list = readList(f, v);
      out.reserve(list.size());
      for (const Value& e : list) out.push_back(readInt(f, e));
      assign<std::vector<std::int64_t>>(p, n, std::move(out));
      return;
    }
    case FieldKind::RealList: {
      std::vector<double> out;
      const ValueList& list = readList(f, v);
      out.reserve(list.size());
      for (const Value& e : list) {
        if (!e.isNum()) wrongKind(f, e);
        out.push_back(e.asNum());
      }
      assign<std::vector<double>>(p, n, std::move(out));
      return;
    }
    case FieldKind::FlagList: {
      std::vector<bool> out;
      for (const Value& e : readList(f, v)) out.push_back(readFlag(e));
      assign<std::vector<bool>>(p, n, std::move(out));
      return;
    }
    case FieldKind::TextList: {
      std::vector<std::string> out;
      const ValueList& list = readList(f, v);
      out.reserve(list.size());
      for (const Value& e : list) {
        if (!e.isString()) wrongKind(f, e);
        out.push_back(e.asString());
      }
      assign<std::vector<std::string>>(p, n, std::move(out));
      return;
    }
    case FieldKind::NullableTextList: {
      std::vector<std::optional<std::string>> out;
      const ValueList& list = readList(f, v);
      out.reserve(list.size());
      for (const Value& e : list) {
        // A null element is a real entry here and keeps its place; in a plain TextList it would be
        // an error.
        if (e.isNull()) out.emplace_back();
        else if (e.isString()) out.emplace_back(e.asString());
        else wrongKind(f, e);
      }
      assign<std::vector<std::optional<std::string>>>(p, n, std::move(out));
      return;
    }
    // The map travels as a list of objects with "k" and "v", so its order is kept. For example,
    // (1, 10), (2, 20), (1, 30) are read as (1, 30), (2, 20). Each entry searches those before it,
    // which suits small maps.
    case FieldKind::IntIntMap: {
      IntIntMap out;
      for (const Value& e : readList(f, v)) {
        auto m = asMap(e);
        if (!m) wrongKind(f, e);
        // A later entry with the same key replaces the earlier one, in its place.
        const std::int64_t key = readInt(f, m->get("k"));
        const std::int64_t value = readInt(f, m->get("v"));
        auto same = std::find_if(out.begin(), out.end(), [key](const auto& entry) { return entry.first == key; });
        if (same != out.end()) same->second = value;
        else out.emplace_back(key, value);
      }
      assign<IntIntMap>(p, n, std::move(out));
      return;
    }
    case FieldKind::Model: putNested(f, p, readNested(f.model->desc(), v)); return;
    // The elements are read into a separate list first, so a failure inside one of them comes
    // before the slot is touched.
    case FieldKind::ModelList: {
      const ValueList& list = readList(f, v);
      std::vector<std::shared_ptr<DescribedModel>> items;
      items.reserve(list.size());
      for (const Value& e : list) items.push_back(readNested(f.model->desc(), e));
      // Clearing drops what the slot held before, and makeEmpty then marks the list as present. An
      // empty list on the wire thus stays an empty list and does not turn into null.
      f.model->ops->setNull(p);
      f.model->ops->makeEmpty(p);
      for (auto& m : items) putNested(f, p, std::move(m));
      return;
    }
  }
}

// Gives the wire form of one field, the counterpart of readField. Null means the field has no
// value; toJson decides whether that is left out. The same form is compared by heldUnread to tell
// whether a field has changed, so a change here affects that test as well.
Value writeField(const FieldDesc& f, const void* p) {
  const bool n = f.nullable;
  switch (f.kind) {
    case FieldKind::Int:
      if (auto* v = read<std::int64_t>(p, n)) return *v;
      return nullptr;
    case FieldKind::Real:
      if (auto* v = read<double>(p, n)) return *v;
      return nullptr;
    case FieldKind::Text:
      if (auto* v = read<std::string>(p, n)) return *v;
      return nullptr;
    case FieldKind::Flag:
      if (auto* v = read<bool>(p, n)) return *v;
      return nullptr;
    case FieldKind::DateTime:
      if (auto* v = read<DateTime>(p, n)) return wireDateTime(*v);
      return nullptr;
    case FieldKind::Enum: {
      const EnumDesc& e = f.enumDesc();
      auto i = e.get(p, n);
      if (!i) return nullptr;
      // The mirror of readEnum: the member's name or its index, as the descriptor says.
      if (e.wireByName) return std::string(e.members[*i]);
      return *i;
    }
    case FieldKind::Blob: {
      const auto& b = slot<JsonBlobPtr>(p);
      return b ? Value(b->data()) : Value();
    }
    case FieldKind::IntList:
      if (auto* v = read<std::vector<std::int64_t>>(p, n)) return Value::intList(*v);
      return nullptr;
    case FieldKind::RealList:
      if (auto* v = read<std::vector<double>>(p, n)) return Value::doubleList(*v);
      return nullptr;
    case FieldKind::FlagList:
      if (auto* v = read<std::vector<bool>>(p, n)) return Value::boolList(*v);
      return nullptr;
    case FieldKind::TextList:
      if (auto* v = read<std::vector<std::string>>(p, n)) return Value::stringList(*v);
      return nullptr;
    case FieldKind::NullableTextList:
      if (auto* v = read<std::vector<std::optional<std::string>>>(p, n)) {
        std::vector<Value> items;
        for (const auto& s : *v) items.push_back(s ? Value(*s) : Value());
        return Value::list(std::move(items), ElementType::text);
      }
      return nullptr;
    case FieldKind::IntIntMap:
      if (auto* v = read<IntIntMap>(p, n)) {
        std::vector<Value> items;
        // Each pair becomes an object with "k" and "v", the shape that the IntIntMap reader
        // expects.
        for (const auto& [k, val] : *v) items.push_back(Value::map({{"k", k}, {"v", val}}));
        return Value::list(std::move(items), ElementType::map);
      }
      return nullptr;
    case FieldKind::Model: {
      if (f.model->ops->isNull(p)) return nullptr;
      return f.model->ops->at(p, 0)->toJson();
    }
    case FieldKind::ModelList: {
      const ModelSlotOps& ops = *f.model->ops;
      if (ops.isNull(p)) return nullptr;
      std::vector<Value> items;
      for (std::size_t i = 0, size = ops.size(p); i < size; ++i) items.push_back(ops.at(p, i)->toJson());
      return Value::list(std::move(items), ElementType::map);
    }
  }
  return nullptr;
}

// Both slots must belong to the same field of the same class, since the kind and nullability from
// f are applied to both sides.
void copyField(const FieldDesc& f, const void* from, void* to) {
  const bool n = f.nullable;
  switch (f.kind) {
    case FieldKind::Int: copyAs<std::int64_t>(from, to, n); return;
    case FieldKind::Real: copyAs<double>(from, to, n); return;
    case FieldKind::Text: copyAs<std::string>(from, to, n); return;
    case FieldKind::Flag: copyAs<bool>(from, to, n); return;
    case FieldKind::DateTime: copyAs<DateTime>(from, to, n); return;
    // The enum's own get and set do the copying, because the C++ type of the slot is not known
    // here.
    case FieldKind::Enum: f.enumDesc().set(to, n, f.enumDesc().get(from, n)); return;
    case FieldKind::IntList: copyAs<std::vector<std::int64_t>>(from, to, n); return;
    case FieldKind::RealList: copyAs<std::vector<double>>(from, to, n); return;
    case FieldKind::FlagList: copyAs<std::vector<bool>>(from, to, n); return;
    case FieldKind::TextList: copyAs<std::vector<std::string>>(from, to, n); return;
    case FieldKind::NullableTextList: copyAs<std::vector<std::optional<std::string>>>(from, to, n); return;
    case FieldKind::IntIntMap: copyAs<IntIntMap>(from, to, n); return;
    case FieldKind::Blob: {
      const auto& b = slot<JsonBlobPtr>(from);
      slot<JsonBlobPtr>(to) = b ? b->copyWith() : nullptr;
      return;
    }
    case FieldKind::Model:
    case FieldKind::ModelList: {
      const ModelSlotOps& ops = *f.model->ops;
      ops.setNull(to);
      if (ops.isNull(from)) return;
      ops.makeEmpty(to);
      // Nested models are copied, not shared, and copyModel also carries over the entries that
      // each of them keeps.
      for (std::size_t i = 0, size = ops.size(from); i < size; ++i) ops.put(to, copyModel(*ops.at(from, i)));
      return;
    }
  }
}

// The entries that models keep, by model; made when the first one is kept
// and never destroyed (models in statics may go after it).
using KeptTable = std::unordered_map<const DescribedModel*, std::unique_ptr<KeptEntries>>;
KeptTable* keptTable = nullptr;

// Gives null for a model that keeps nothing, the usual case, and skips the lookup while the table
// is missing or empty. The pointer is valid until the model's entries are replaced or erased.
KeptEntries* keptOf(const DescribedModel& model) {
  if (!keptTable || keptTable->empty()) return nullptr;
  auto it = keptTable->find(&model);
  return it == keptTable->end() ? nullptr : it->second.get();
}

const KeptEntries::Field* keptField(const KeptEntries& kept, int index) {
  for (const auto& field : kept.fields) {
    if (field.index == index) return &field;
  }
  return nullptr;
}

bool heldUnread(const DescribedModel& model, const KeptEntries::Field& held) {
  const FieldDesc& f = model.modelDesc().fields[held.index];
  // A field counts as unread while its wire form still equals the one recorded when reading
  // failed. Say "abc" came for an Int whose blank is 0: assigning 5 to the member ends the unread
  // state without any notice, but assigning 0 looks unchanged. For that case replaceField drops
  // the record explicitly.
  return deepEquals(writeField(f, model.fieldAddress(held.index)), held.blank);
}

// The keys of a wire map that the class does not declare, each after the
// declared field that comes before it.
void keepUnknownKeys(const ModelDesc& desc, const ValueMap& map, KeptEntries& kept) {
  // Here -1 means before the first declared field. With declared fields a and b at 0 and 1, the
  // keys x, a, y, b give x the place -1 and y the place 0; toJson puts them back by these numbers.
  int last = -1;
  for (const auto& [key, value] : map.entries()) {
    // toJson writes the class name itself, so it must not be kept as an unknown key.
    if (key == "__className__") continue;
    const int index = desc.indexOf(key);
    if (index >= 0) last = index;
    else kept.unknown.push_back({key, value, last});
  }
}

// A list written with the elements it kept put back in their places.
Value withKeptElements(const KeptEntries& kept, int index, Value written) {
  if (!written.isList()) return written;
  std::vector<Value> items;
  bool any = false;
  for (const auto& element : kept.elements) any = any || element.field == index;
  if (!any) return written;
  items = written.asList()->items;
  // Kept in the order they came, so that each goes in after those before it.
  for (const auto& element : kept.elements) {
    if (element.field != index) continue;
    // Positions are those of the list as it came. From A, bad1, B, bad2 the model holds A, B and
    // the kept ones have places 1 and 3: inserting at 1 gives A, bad1, B, and at 3 the full list
    // again. If the model's list has since become shorter, the place is cut to its end.
    const std::size_t at = std::min(element.position, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), element.stored);
  }
  // The kept elements may be of any kind, so the result can no longer be declared a list of maps.
  return Value::list(std::move(items), ElementType::dynamic);
}

// Declared ahead because the lenient readers call each other in a circle: fields lead to nested
// models, whose fields are read leniently in turn.
void readLeniently(DescribedModel& model, const ValueMap& map, const UnreadListener& onFailure);

// An element of a list of models as the log names it: a row by its key, any
// other element by its place in the list.
std::string elementName(const Value& v, std::size_t at) {
  if (auto map = asMap(v)) {
    if (const Value* key = map->find("key"); key && key->isString()) return "row '" + key->asString() + "'";
  }
  return "element " + std::to_string(at);
}

// One element of a list of models (or a single model) read by itself: the
// model it gives, leniently read where it must be, failed hearing why it
// did not read whole; none for a value that is no object of the expected
// class.
std::shared_ptr<DescribedModel> readNestedLeniently(const ModelDesc& expected, const Value& v,
                                                    const std::function<void(const char* failure)>& failed) {
  auto map = asMap(v);
  if (!map) return nullptr;
  const Value* cn = map->find("__className__");
  // Null means that the caller must keep the raw value. A class name that is not a text is refused
  // for every class here, whereas readNested does so only where the wire name differs from the
  // class name.
  if (cn && !cn->isNull() && !cn->isString()) return nullptr;
  if (cn && cn->isString() && cn->asString() != expected.wireName) {
    // An object of another known class is not read at all, since the field could not hold the
    // result. An unknown name is let through and read as the expected class.
    if (const ModelDesc* named = findModelDesc(cn->asString()); named && named != &expected) return nullptr;
  }
  auto model = expected.blank();
  try {
    readModel(*model, Value(map));
  } catch (const std::exception& e) {
    // The first strict failure is reported once for the whole element. The lenient pass below gets
    // no listener, so the fields inside the element are not reported again.
    failed(e.what());
    // The strict attempt may have filled some fields before it threw. The lenient pass needs an
    // untouched blank, because it records the current field values as the blank ones.
    model = expected.blank();
    readLeniently(*model, *map, nullptr);
  }
  return model;
}

// A list of models (or a model) whose strict reading failed, read element by
// element, onFailure hearing of each element that did not read whole: false
// when the value is of no kind that holds models at all.
bool readModelsInPart(const FieldDesc& f, int index, void* p, const Value& v, KeptEntries& kept,
                      const UnreadListener& onFailure) {
  const ModelDesc& expected = f.model->desc();
  const auto report = [&](const std::string& element, const char* failure) {
    if (onFailure) onFailure(f, failure, element);
  };
  if (f.kind == FieldKind::Model) {
    auto model = readNestedLeniently(expected, v, [&](const char* failure) { report("its value", failure); });
    // With false, readLeniently keeps the whole value as an unread field; a single model has no
    // list of elements to keep it in.
    if (!model) return false;
    f.model->ops->put(p, std::move(model));
    return true;
  }
  if (!v.isList()) return false;
  std::vector<std::shared_ptr<DescribedModel>> items;
  const ValueList& list = *v.asList();
  for (std::size_t at = 0; at < list.size(); ++at) {
    const auto failed = [&](const char* failure) { report(elementName(list[at], at), failure); };
    if (auto model = readNestedLeniently(expected, list[at], failed)) {
      items.push_back(std::move(model));
    } else {
      failed(("type '" + kindName(list[at]) + "' is not a subtype of type '" + expected.className + "'").c_str());
      // Stored with its place in the original list, counting the elements that did read, so that
      // withKeptElements can restore the order.
      kept.elements.push_back({index, at, list[at]});
    }
  }
  // The strict attempt may already have put some elements into the slot, so it is cleared before
  // the list is filled.
  f.model->ops->setNull(p);
  f.model->ops->makeEmpty(p);
  // No class check is needed as in putNested: each item was made by expected.blank().
  for (auto& m : items) f.model->ops->put(p, std::move(m));
  return true;
}

// Tries each field by itself, so that one bad value does not cost the others. The model must be
// freshly blank: what a failed field holds at that moment is recorded as its unchanged state.
void readLeniently(DescribedModel& model, const ValueMap& map, const UnreadListener& onFailure) {
  const ModelDesc& desc = model.modelDesc();
  static const Value absent;
  KeptEntries kept;
  for (int i = 0; i < desc.fieldCount; ++i) {
    const FieldDesc& f = desc.fields[i];
    const Value* v = map.find(f.name);
    void* p = model.fieldAddress(i);
    // A field is assigned only once its value has been read: one that fails
    // keeps the blank model's value.
    try {
      readField(f, p, v ? *v : absent);
    } catch (const std::exception& e) {
      // Models read in part tell of their own elements that did not read.
      const bool models = f.kind == FieldKind::Model || f.kind == FieldKind::ModelList;
      // Only a value that was present can be read in part. A missing key, or a value that
      // readModelsInPart refuses, is kept as a failed field of its own.
      if (!(models && v && readModelsInPart(f, i, p, *v, kept, onFailure))) {
        // Records the raw value, the field's present wire form to compare with later, and whether
        // the key was missing. For a missing key the stored value is a mere null, and toJson
        // leaves the key out again.
        kept.fields.push_back({i, v ? *v : Value(), writeField(f, p), v == nullptr});
        if (onFailure) onFailure(f, e.what(), {});
      }
    }
  }
  keepUnknownKeys(desc, map, kept);
  // Called even when nothing was kept, since an empty set also removes entries the model had
  // before.
  setKeptEntries(model, std::move(kept));
}

// Being a static inside a function, the table is built on first use, so registration may run while
// other statics are still being initialised. The transparent comparison allows a search by
// string_view without making a string.
std::map<std::string, const ModelDesc*, std::less<>>& registry() {
  static std::map<std::string, const ModelDesc*, std::less<>> models;
  return models;
}

}  // namespace

int ModelDesc::indexOf(std::string_view name) const {
  for (int i = 0; i < fieldCount; ++i) {
    if (name == fields[i].name) return i;
  }
  return -1;
}

DescribedModel::~DescribedModel() {
  // Entries are found by the model's address. Without this a later model created at the same
  // address would take over the entries of the one destroyed.
  if (keptTable && !keptTable->empty()) keptTable->erase(this);
}

// Writes the class name, then the declared fields in descriptor order with the unknown keys in
// between. An unread field goes out as it came, so a record that was read in part can be written
// again without losing what did not read.
ValueMapPtr DescribedModel::toJson() const {
  const ModelDesc& desc = modelDesc();
  auto map = std::make_shared<ValueMap>();
  map->set("__className__", std::string(desc.wireName));
  const KeptEntries* kept = keptOf(*this);
  auto unknownAfter = [&](int index) {
    if (!kept) return;
    for (const auto& entry : kept->unknown) {
      if (entry.after == index) map->set(entry.key, entry.stored);
    }
  };
  unknownAfter(-1);
  for (int i = 0; i < desc.fieldCount; ++i) {
    const FieldDesc& f = desc.fields[i];
    Value v = writeField(f, fieldAddress(i));
    const KeptEntries::Field* held = kept ? keptField(*kept, i) : nullptr;
    // The same test as heldUnread, done on the wire form already at hand. Once the field has
    // changed, the new value is written and the stored one ignored.
    if (held && deepEquals(v, held->blank)) {
      // Not replaced: written back as it came.
      if (!held->missing) map->set(f.name, held->stored);
    } else if (!(v.isNull() && f.nullable)) {
      // A nullable field without a value is left out entirely; a required one is written even when
      // it is null.
      map->set(f.name, kept ? withKeptElements(*kept, i, std::move(v)) : std::move(v));
    }
    // Outside the conditions above on purpose: unknown keys that followed this field are written
    // even when the field itself is left out.
    unknownAfter(i);
  }
  return map;
}

// The strict reader: the first field that fails throws and leaves the earlier ones assigned. The
// callers here therefore pass a new blank model and discard it on failure.
void readModel(DescribedModel& model, const Value& json) {
  auto map = asMap(json);
  if (!map) {
    throw TypeError("type '" + kindName(json) + "' is not a subtype of type 'Map<String, dynamic>'");
  }
  const ModelDesc& desc = model.modelDesc();
  // The service writes the keys in field order, after "__className__": the
  // next entry or the one after it is usually the field's own, so most fields
  // are found without a search.
  static const Value absent;
  const auto& entries = map->entries();
  std::size_t next = 0;
  int found = 0;  // the fields the map holds
  for (int i = 0; i < desc.fieldCount; ++i) {
    const FieldDesc& f = desc.fields[i];
    const Value* v = nullptr;
    // With the entries "__className__", a, c and the fields a, b, c: a is found at 1, so next is
    // 2; b does not match there and the full search finds nothing; c is then found at 2. A field
    // that is missing leaves next unchanged, so those after it still match quickly.
    for (std::size_t at = next; at < entries.size() && at < next + 2; ++at) {
      if (entries[at].first == f.name) {
        v = &entries[at].second;
        next = at + 1;
        break;
      }
    }
    if (!v) v = map->find(f.name);
    if (v) ++found;
    readField(f, model.fieldAddress(i), v ? *v : absent);
  }
  // Keys beyond the fields found (and the class name) are ones the class does not declare.
  const std::size_t named = map->find("__className__") ? 1 : 0;
  // Counting avoids a second pass for the usual message. Five entries with three fields found and
  // a class name leave one over, and only then are the keys compared one by one. A field whose
  // value is null counts as found.
  if (entries.size() > static_cast<std::size_t>(found) + named) {
    KeptEntries kept;
    keepUnknownKeys(desc, *map, kept);
    setKeptEntries(model, std::move(kept));
  }
}

void readModelLeniently(DescribedModel& model, const Value& json, const UnreadListener& onFailure) {
  auto map = asMap(json);
  if (!map) {
    throw TypeError("type '" + kindName(json) + "' is not a subtype of type 'Map<String, dynamic>'");
  }
  readLeniently(model, *map, onFailure);
}

// Tries the strict reader first and reads leniently only after it fails. Classes of the plain role
// get no second try, so their error reaches the caller.
std::shared_ptr<DescribedModel> readRecord(const ModelDesc& desc, const Value& json, const UnreadListener& onFailure) {
  auto model = desc.blank();
  try {
    readModel(*model, json);
  } catch (const std::exception&) {
    if (desc.role == ModelRole::plain) throw;
    // The failed attempt may have assigned some fields, and the lenient reader needs a blank
    // model. A json that is no object still throws from there.
    model = desc.blank();
    readModelLeniently(*model, json, onFailure);
  }
  return model;
}

const KeptEntries* keptEntries(const DescribedModel& model) { return keptOf(model); }

void setKeptEntries(DescribedModel& model, KeptEntries kept) {
  // An empty set is not stored but erases what was there, so the table holds no models without
  // entries and keptOf can keep its quick exit.
  if (kept.empty()) {
    if (keptTable) keptTable->erase(&model);
    return;
  }
  if (!keptTable) keptTable = new KeptTable();
  (*keptTable)[&model] = std::make_unique<KeptEntries>(std::move(kept));
}

// Looks only at fields whose whole value failed. A list that lost single elements is not unread in
// this sense, but isReadInPart reports it.
bool isFieldUnread(const DescribedModel& model, int index) {
  const KeptEntries* kept = keptOf(model);
  const KeptEntries::Field* held = kept ? keptField(*kept, index) : nullptr;
  return held && heldUnread(model, *held);
}

// True when this model, or one nested in it at any depth, still holds something that did not read.
// Unknown keys alone do not count, as they belong to no declared field.
bool isReadInPart(const DescribedModel& model) {
  if (const KeptEntries* kept = keptOf(model)) {
    if (!kept->elements.empty()) return true;
    for (const auto& held : kept->fields) {
      if (heldUnread(model, held)) return true;
    }
  }
  const ModelDesc& desc = model.modelDesc();
  for (int i = 0; i < desc.fieldCount; ++i) {
    const FieldDesc& f = desc.fields[i];
    if (f.kind != FieldKind::Model && f.kind != FieldKind::ModelList) continue;
    const void* p = model.fieldAddress(i);
    for (std::size_t at = 0, size = f.model->ops->size(p); at < size; ++at) {
      if (auto nested = f.model->ops->at(p, at); nested && isReadInPart(*nested)) return true;
    }
  }
  return false;
}

// Forgets the raw value and the kept elements of one field, so that toJson writes what the model
// holds, even where that equals the blank value. Unknown keys stay, as they are tied to no field's
// value.
void replaceField(DescribedModel& model, int index) {
  KeptEntries* kept = keptOf(model);
  if (!kept) return;
  std::erase_if(kept->fields, [index](const auto& held) { return held.index == index; });
  std::erase_if(kept->elements, [index](const auto& element) { return element.field == index; });
  // This erase destroys the object kept points to, so kept must not be used after it.
  if (kept->empty()) keptTable->erase(&model);
}

// Applies the wire conversions, so a number of milliseconds is accepted for a DateTime. Unlike
// setFieldValue it does not touch the kept entries.
void readModelField(DescribedModel& model, int index, const Value& value) {
  readField(model.modelDesc().fields[index], model.fieldAddress(index), value);
}

std::shared_ptr<DescribedModel> copyModel(const DescribedModel& model) {
  const ModelDesc& desc = model.modelDesc();
  auto copy = desc.blank();
  for (int i = 0; i < desc.fieldCount; ++i) copyField(desc.fields[i], model.fieldAddress(i), copy->fieldAddress(i));
  // The entries live outside the model, so copying the fields would not bring them along; without
  // this step the copy would lose unknown keys and unread values when written.
  if (const KeptEntries* kept = keptOf(model)) setKeptEntries(*copy, *kept);
  return copy;
}

// Gives values for use in the program, not for the wire: a DateTime stays one, an enum is its
// index even when it travels by name, and models are given as models instead of maps. The
// remaining kinds are the same in both forms.
Value getFieldValue(const DescribedModel& model, int index) {
  const FieldDesc& f = model.modelDesc().fields[index];
  const void* p = model.fieldAddress(index);
  switch (f.kind) {
    case FieldKind::DateTime:
      if (auto* v = read<DateTime>(p, f.nullable)) return *v;
      return nullptr;
    case FieldKind::Blob: return slot<JsonBlobPtr>(p);
    case FieldKind::Enum: {
      auto i = f.enumDesc().get(p, f.nullable);
      return i ? Value(*i) : Value();
    }
    case FieldKind::Model: {
      if (f.model->ops->isNull(p)) return nullptr;
      return Value(f.model->ops->at(p, 0));
    }
    case FieldKind::ModelList: {
      const ModelSlotOps& ops = *f.model->ops;
      if (ops.isNull(p)) return nullptr;
      std::vector<Value> items;
      for (std::size_t i = 0, size = ops.size(p); i < size; ++i) items.push_back(Value(ops.at(p, i)));
      return Value::list(std::move(items), ElementType::model);
    }
    default: return writeField(f, p);
  }
}

namespace {

void assignFieldValue(DescribedModel& model, int index, const Value& value) {
  const FieldDesc& f = model.modelDesc().fields[index];
  void* p = model.fieldAddress(index);
  auto check = [&](bool ok) {
    // Null passes for nullable fields alone. A required field refuses it even when it has a
    // default, so the defaults in readField do not come into play through this path.
    if (!ok && !(value.isNull() && f.nullable)) wrongKind(f, value);
  };
  switch (f.kind) {
    case FieldKind::Int: check(value.isInt()); break;
    // Stricter than the wire reader, which takes whatever isNum accepts.
    case FieldKind::Real: check(value.isDouble()); break;
    case FieldKind::Text: check(value.isString()); break;
    case FieldKind::Flag: check(value.isBool()); break;
    case FieldKind::DateTime: check(value.isDateTime()); break;
    case FieldKind::Blob:
      check(value.isJsonBlob());
      slot<JsonBlobPtr>(p) = value.isNull() ? nullptr : value.asJsonBlob();
      return;
    case FieldKind::Enum: check(value.isInt()); break;
    case FieldKind::IntList:
    case FieldKind::RealList:
    case FieldKind::FlagList:
    case FieldKind::TextList:
    case FieldKind::NullableTextList:
    // Only the list itself is checked here; its elements are checked by readField at the end.
    case FieldKind::IntIntMap: check(value.isList()); break;
    case FieldKind::Model: {
      check(value.isModel());
      if (value.isNull()) {
        f.model->ops->setNull(p);
        return;
      }
      auto m = std::dynamic_pointer_cast<DescribedModel>(value.asModel());
      if (!m) wrongKind(f, value);
      putNested(f, p, m);
      return;
    }
    case FieldKind::ModelList: check(value.isList()); break;
  }
  // The value has the field's kind: the reader's conversions store it.
  if (f.kind == FieldKind::ModelList) {
    std::vector<std::shared_ptr<DescribedModel>> items;
    if (!value.isNull()) {
      for (const Value& e : *value.asList()) {
        // The elements must be models already; maps are not converted as they are on the wire. All
        // are cast before the slot is cleared below.
        auto m = e.isModel() ? std::dynamic_pointer_cast<DescribedModel>(e.asModel()) : nullptr;
        if (!m) wrongKind(f, e);
        items.push_back(std::move(m));
      }
    }
    f.model->ops->setNull(p);
    if (value.isNull()) return;
    f.model->ops->makeEmpty(p);
    for (auto& m : items) putNested(f, p, std::move(m));
    return;
  }
  readField(f, p, value);
}

}  // namespace

void setFieldValue(DescribedModel& model, int index, const Value& value) {
  // The order matters: if the value is refused, this throws before the kept entry is dropped, and
  // the raw value that came is still written back.
  assignFieldValue(model, index, value);
  replaceField(model, index);
}

std::string wireDateTime(const DateTime& time) { return time.toUtc().toIso8601String(); }

DateTime wireDateTime(std::int64_t milliseconds) {
  // Checked before the conversion, so that a number beyond the limit on either side becomes a
  // FormatException and not a DateTime out of range.
  if (milliseconds > DateTime::kMaxMilliseconds || milliseconds < -DateTime::kMaxMilliseconds) {
    throw FormatException("Date out of range: " + std::to_string(milliseconds) + " ms since the epoch");
  }
  return DateTime::fromMillisecondsSinceEpoch(milliseconds, true);
}

int checkEnumIndex(const EnumDesc& desc, std::int64_t index) {
  // Compared at 64 bits, before the cast. With count 3 the values 0 to 2 pass and -1 and 3 throw;
  // 4294967296 throws too, where a cast to a 32-bit int beforehand would have made it 0.
  if (index < 0 || index >= desc.count) {
    throw ArgumentError("Value \"" + std::to_string(index) + "\" cannot be converted to \"" + desc.name + "\"");
  }
  return static_cast<int>(index);
}

// Enters each class under its wire name and its class name, so that either finds it. A later class
// with the same name replaces the earlier one. The table stores addresses, so the descriptors must
// outlive it.
bool registerModels(std::span<const DescFn> models) {
  for (DescFn fn : models) {
    const ModelDesc& d = fn();
    registry()[d.wireName] = &d;
    registry()[d.className] = &d;
  }
  return true;
}

// Gives null for a name that is not registered. Names come from messages, so callers have to
// expect that.
const ModelDesc* findModelDesc(std::string_view className) {
  auto& r = registry();
  auto it = r.find(className);
  return it == r.end() ? nullptr : it->second;
}

}  // namespace tavrix

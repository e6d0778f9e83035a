#pragma once

// Descriptors of the generated model classes. Every class generated from a
// schema (protocol/codegen) carries one table of FieldDescs in wire order; the
// runtime in model_codec.cpp reads, writes, copies and accesses fields by name
// through those tables, so that the generated code stays small and a key order
// exists in exactly one place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/values/date_time.h"
#include "core/values/serializable_model.h"
#include "core/values/value.h"

namespace tavrix {

class DescribedModel;
struct ModelDesc;

// How a field is held and travels on the wire.
enum class FieldKind : std::uint8_t {
  Int,               // std::int64_t, a JSON integer
  Real,              // double, any JSON number
  Text,              // std::string
  Flag,              // bool; true/false, or 0/1 when read
  DateTime,          // DateTime; UTC ISO-8601 text when written
  Enum,              // an enum class over std::int32_t; its index (or its name)
  Blob,              // JsonBlobPtr; the blob's object
  IntList,           // std::vector<std::int64_t>
  RealList,          // std::vector<double>
  FlagList,          // std::vector<bool>
  TextList,          // std::vector<std::string>
  NullableTextList,  // std::vector<std::optional<std::string>>
  Model,             // std::shared_ptr<M>; the model's wire map
  ModelList,         // std::vector<std::shared_ptr<M>>; a list of wire maps
  IntIntMap,         // IntIntMap; [{"k": key, "v": value}, ...]
};

// A map from integers to integers in insertion order.
using IntIntMap = std::vector<std::pair<std::int64_t, std::int64_t>>;

// An enumeration: its class name, its members in index order and how to read
// and write a field of it without knowing the C++ type.
struct EnumDesc {
  const char* name;
  const char* const* members;
  int count;
  bool wireByName;  // travels as the member's name rather than its index
  // Reads the member index of a field (nullopt for a null nullable field).
  std::optional<int> (*get)(const void* field, bool nullable);
  // Sets a field to the member index (nullopt clears a nullable field).
  void (*set)(void* field, bool nullable, std::optional<int> index);
};

// Operations on a model or model-list field whose element class is known only
// to the generated code.
struct ModelSlotOps {
  bool (*isNull)(const void* field);
  void (*setNull)(void* field);
  // Lists: makes the field an empty list. Single models: no-op.
  void (*makeEmpty)(void* field);
  std::size_t (*size)(const void* field);
  std::shared_ptr<DescribedModel> (*at)(const void* field, std::size_t index);
  // Appends (list) or sets (single); false when the model is of another class.
  bool (*put)(void* field, std::shared_ptr<DescribedModel> model);
};

struct ModelRef {
  const ModelDesc& (*desc)();
  const ModelSlotOps* ops;
};

struct FieldDesc {
  const char* name;  // wire key and name for access by name
  FieldKind kind;
  bool nullable;
  const EnumDesc& (*enumDesc)();  // Enum only
  const ModelRef* model;          // Model and ModelList only
  const char* defaultValue;       // a required scalar that takes this text when absent
};

// What the generic layers do with a class: a record (an IDatabaseObject), a
// metadata row, another record that the service stores, or a message. All
// but messages keep what they cannot read (KeptEntries) when the protocol
// reads them.
enum class ModelRole : std::uint8_t { plain, record, row, stored };

struct ModelDesc {
  const char* className;  // bare class name
  const char* wireName;   // "__className__" on the wire (with a module prefix, if any)
  const FieldDesc* fields;
  int fieldCount;
  std::shared_ptr<DescribedModel> (*blank)();
  const ModelDesc& (*rowDesc)();  // records with metadata rows: their row class
  ModelRole role;

  std::span<const FieldDesc> fieldSpan() const { return {fields, static_cast<std::size_t>(fieldCount)}; }
  // Index of the field of that name, or -1.
  int indexOf(std::string_view name) const;
};

using DescFn = const ModelDesc& (*)();

// Base of every generated class: toJson and the class name come from the
// descriptor.
class DescribedModel : public SerializableModel {
 public:
  ~DescribedModel() override;
  virtual const ModelDesc& modelDesc() const = 0;

  ValueMapPtr toJson() const override;
  std::string className() const override { return modelDesc().wireName; }

  // The address of the field at the descriptor's index; its C++ type follows
  // from the field's kind and nullability.
  virtual void* fieldAddress(int index) = 0;
  const void* fieldAddress(int index) const { return const_cast<DescribedModel*>(this)->fieldAddress(index); }

  DescribedModel(const DescribedModel&) = delete;
  DescribedModel& operator=(const DescribedModel&) = delete;

 protected:
  DescribedModel() = default;
};

// Selects the constructor that leaves every field empty (for readers and copies).
struct BlankTag {};

// A required constructor argument: a Fields struct that leaves one out does not
// compile.
template <class T>
struct Required {
  template <class U>
    requires std::is_constructible_v<T, U&&>
  Required(U&& v) : value(std::forward<U>(v)) {}  // NOLINT: implicit by design
  T value;
};

// A copyWith argument that tells "not given" apart from every value, null
// included.
template <class T>
class CopyArg {
 public:
  CopyArg() = default;
  template <class U>
    requires std::is_constructible_v<T, U&&>
  CopyArg(U&& v) : value_(std::forward<U>(v)), given_(true) {}  // NOLINT: implicit by design

  bool given() const { return given_; }
  T take() && { return std::move(value_); }

 private:
  T value_{};
  bool given_ = false;
};

// What a model could not take from the wire map it was read from, each entry
// as it came: the fields that did not read (a value of the wrong kind, a
// required field missing or null), the elements of a list of models that are
// no model of the list's class, and the keys that the class does not
// declare. toJson writes them back in their places, so that a record read in
// part travels back to the service as it was stored, with only the changes
// made to it; copies carry them.
//
// A kept field stays kept until it is replaced: through setFieldValue (and
// so the records' setField), a copyWith argument, or replaceField. A direct
// write of the member is told apart by its value: a member that no longer
// holds the blank value it was left with when its field did not read counts
// as replaced. A direct write of that very blank value (clearing a text field
// that did not read, say) is therefore not seen: clear such a field through
// setFieldValue or setField.
//
// The entries live in a table beside the models, keyed by the model, and only
// for models that have any: a model that read whole carries nothing for them.
// Like the models, the table is used on the event loop's thread only.
struct KeptEntries {
  // A declared field whose wire value did not read.
  struct Field {
    int index;
    Value stored;        // as it came; null when missing
    Value blank;         // the field as written when it was kept
    bool missing;        // the map lacked the key: nothing is written
  };
  // A key that the class does not declare.
  struct Unknown {
    std::string key;
    Value stored;
    int after;           // the declared field before it on the wire; -1: none
  };
  // An element of a model list that is no model of its class.
  struct Element {
    int field;
    std::size_t position;  // in the list as it came
    Value stored;
  };
  std::vector<Field> fields;
  std::vector<Unknown> unknown;
  std::vector<Element> elements;

  bool empty() const { return fields.empty() && unknown.empty() && elements.empty(); }
};

// ---- The table-driven runtime (model_codec.cpp) ----

// Fills a blank model from its wire map, field by field in declaration order,
// keeping the keys that its class does not declare. Throws TypeError for a
// value of the wrong kind or a missing required field, FormatException for a
// flag that is no 0 or 1, ArgumentError for an enumeration index outside the
// members.
void readModel(DescribedModel& model, const Value& json);
// Hears of what did not read: the field, the failure's text, and for a list
// of models (or a model) read in part the element that did not read whole
// ("row 'size'" for a row, "element 2" for others); empty when the field as
// a whole is kept.
using UnreadListener = std::function<void(const FieldDesc& field, const char* failure, const std::string& element)>;
// As readModel for a blank model, but what cannot be read is kept as it came
// (KeptEntries) and onFailure hears of each field that did not read: a field
// keeps its blank value, and a list of models, or a model, whose elements do
// not all read is read element by element, each element read leniently in
// turn, so that one element that does not read leaves the others read. A
// value that is no map still throws TypeError.
void readModelLeniently(DescribedModel& model, const Value& json, const UnreadListener& onFailure);
// The entries a model keeps, or null when it keeps none.
const KeptEntries* keptEntries(const DescribedModel& model);
// Gives a model the entries it keeps (for readers; empty entries drop them).
void setKeptEntries(DescribedModel& model, KeptEntries kept);
// The field at the descriptor's index did not read and still holds the blank
// value it was left with.
bool isFieldUnread(const DescribedModel& model, int index);
// The model, or a model in one of its fields, keeps a field or list element
// that did not read and has not been replaced.
bool isReadInPart(const DescribedModel& model);
// The field at the descriptor's index is replaced: its kept value, and the
// kept elements of a list field, are dropped.
void replaceField(DescribedModel& model, int index);
// Reads the field at the descriptor's index from its wire value as readModel
// does (a field that the map lacks: a null value), with the same failures.
void readModelField(DescribedModel& model, int index, const Value& value);
// A new model of the same class that shares no list, row or blob with it,
// with the entries it keeps.
std::shared_ptr<DescribedModel> copyModel(const DescribedModel& model);

// A field as a dynamic value (lists as new typed lists, blobs and models
// shared) and back; setFieldValue throws TypeError when the value is not of the
// field's kind and then leaves the field unchanged, else it replaces the field
// (replaceField).
Value getFieldValue(const DescribedModel& model, int index);
void setFieldValue(DescribedModel& model, int index, const Value& value);

// The wire text of a date-time: UTC, milliseconds, microseconds when not zero, Z.
std::string wireDateTime(const DateTime& time);
// A date-time that the wire gives as milliseconds since the epoch, in UTC; a
// number beyond the supported range is a FormatException.
DateTime wireDateTime(std::int64_t milliseconds);

// Reads an enumeration index: the member, or ArgumentError
// 'Value "<v>" cannot be converted to "<Enum>"'.
int checkEnumIndex(const EnumDesc& desc, std::int64_t index);
inline std::string_view enumName(const EnumDesc& desc, int index) { return desc.members[index]; }

// The registry of generated classes by bare class name.
bool registerModels(std::span<const DescFn> models);
const ModelDesc* findModelDesc(std::string_view className);

// ---- Helpers instantiated by the generated code ----

template <class E>
const EnumDesc& describeEnum() {
  return describe(E{});
}

template <class E>
E enumFromJson(std::int64_t index) {
  return static_cast<E>(checkEnumIndex(describe(E{}), index));
}

template <class E>
std::optional<int> enumAccess(const void* field, bool nullable) {
  if (nullable) {
    const auto& f = *static_cast<const std::optional<E>*>(field);
    if (!f) return std::nullopt;
    return static_cast<int>(*f);
  }
  return static_cast<int>(*static_cast<const E*>(field));
}

template <class E>
void enumAssign(void* field, bool nullable, std::optional<int> index) {
  if (nullable) {
    auto& f = *static_cast<std::optional<E>*>(field);
    if (index) f = static_cast<E>(*index);
    else f.reset();
  } else if (index) {
    *static_cast<E*>(field) = static_cast<E>(*index);
  }
}

namespace detail {

template <class S>
struct SlotTraits;

template <class M>
struct SlotTraits<std::shared_ptr<M>> {
  using Element = M;
  static constexpr bool list = false;
  static constexpr bool optional = false;
};
template <class M>
struct SlotTraits<std::vector<std::shared_ptr<M>>> {
  using Element = M;
  static constexpr bool list = true;
  static constexpr bool optional = false;
};
template <class M>
struct SlotTraits<std::optional<std::vector<std::shared_ptr<M>>>> {
  using Element = M;
  static constexpr bool list = true;
  static constexpr bool optional = true;
};

template <class S>
struct Slot {
  using T = SlotTraits<S>;
  using Element = typename T::Element;

  static auto* list(const void* f) {
    if constexpr (T::optional) {
      const auto& o = *static_cast<const S*>(f);
      return o ? &*o : nullptr;
    } else {
      return static_cast<const S*>(f);
    }
  }
  static bool isNull(const void* f) {
    if constexpr (!T::list) return !*static_cast<const S*>(f);
    else return list(f) == nullptr;
  }
  static void setNull(void* f) {
    if constexpr (!T::list) static_cast<S*>(f)->reset();
    else if constexpr (T::optional) static_cast<S*>(f)->reset();
    else static_cast<S*>(f)->clear();
  }
  static void makeEmpty(void* f) {
    if constexpr (T::list && T::optional) static_cast<S*>(f)->emplace();
    else if constexpr (T::list) static_cast<S*>(f)->clear();
  }
  static std::size_t size(const void* f) {
    if constexpr (!T::list) return isNull(f) ? 0 : 1;
    else return list(f) ? list(f)->size() : 0;
  }
  static std::shared_ptr<DescribedModel> at(const void* f, std::size_t i) {
    if constexpr (!T::list) return *static_cast<const S*>(f);
    else return (*list(f))[i];
  }
  static bool put(void* f, std::shared_ptr<DescribedModel> m) {
    auto typed = std::dynamic_pointer_cast<Element>(std::move(m));
    if (!typed) return false;
    if constexpr (!T::list) {
      *static_cast<S*>(f) = std::move(typed);
    } else if constexpr (T::optional) {
      auto& o = *static_cast<S*>(f);
      if (!o) o.emplace();
      o->push_back(std::move(typed));
    } else {
      static_cast<S*>(f)->push_back(std::move(typed));
    }
    return true;
  }
  static constexpr ModelSlotOps ops{&isNull, &setNull, &makeEmpty, &size, &at, &put};
};

}  // namespace detail

template <class S>
inline constexpr const ModelSlotOps& kModelOps = detail::Slot<S>::ops;
template <class S>
inline constexpr const ModelSlotOps& kModelListOps = detail::Slot<S>::ops;

}  // namespace tavrix

#pragma once

// The class table of the Trevano back-office module. Its messages travel as
// JSON objects whose "__className__" is "pkg_trevano_module." + class name;
// the service's protocol hands every name with that prefix (stripped) to this
// one. deserialize<T> reads a decoded JSON value as the expected type T:
//
//   std::shared_ptr<M>         a module message M (JSON null is a TypeError)
//   Optional<M>                the same, null gives an empty pointer
//   std::vector<T>             a JSON array, element by element
//   Optional<std::vector<T>>   the same, null gives no value
//   StringMap, Optional<...>   a JSON object: keys as texts, values by class name
//   RelationsGetRelationInfoQuery   the member's name
//   std::int64_t, double, std::string, bool, DateTime, and Optional<T> of each
//
// An object that names a module class other than the expected one is read as
// the named class, which must then be the expected one (TypeError otherwise);
// a name that nobody knows is ignored and the expected type reads the object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/values/errors.h"
#include "core/values/value.h"
#include "protocol/backoffice/messages/relations_get_relation_info_query.h"
#include "protocol/records/model_desc.h"

namespace tavrix::trevano {

inline constexpr std::string_view kModulePrefix = "pkg_trevano_module.";

// The optional form of an expected type.
template <class T>
struct Optional {};
// A text-keyed map of any values (an insertion-ordered map value).
struct StringMap {};

class Protocol;

template <class T>
struct Read;

class Protocol {
 public:
  // The one shared instance; it holds no state.
  static const Protocol& instance();

  template <class T>
  typename Read<T>::Result deserialize(const Value& data) const {
    return Read<T>::read(*this, data);
  }

  // {"className": bare name, "data": json}: a module class reads "data" as
  // that class; otherwise the base names ("null", "int", "double", "String",
  // "bool", "DateTime", ...). Throws FormatException for any other name.
  Value deserializeByClassName(const Value& message) const;

  // The bare name of a message, of a JSON object that names its class (the
  // module prefix removed) or of a plain value's kind; nothing otherwise.
  std::optional<std::string> getClassNameForObject(const Value& value) const;

  // "__className__" of a JSON object without the module prefix; nothing for
  // other values or an absent or null name. Throws TypeError for a name that
  // is not a text.
  static std::optional<std::string> getClassNameFromObjectJson(const Value& json);

  // The bare name of a module type in its plain form; nothing for optional
  // forms, lists and every other type.
  template <class T>
  static std::optional<std::string> getClassNameForType() {
    if constexpr (std::is_same_v<T, RelationsGetRelationInfoQuery>) {
      return std::string("RelationsGetRelationInfoQuery");
    } else if constexpr (requires { T::desc(); }) {
      return classNameOf(T::desc());
    } else {
      return std::nullopt;
    }
  }

  // The module's message class of that bare name, or null.
  static const ModelDesc* findMessage(std::string_view bareName);

  // Reads `data` as the message class `expected` (class-name dispatch first).
  std::shared_ptr<DescribedModel> deserializeModel(const ModelDesc& expected, const Value& data) const;
  // Reads by class name when `data` names a known class; nothing otherwise.
  std::optional<Value> dispatch(const Value& data) const;
  // A value with no expected type: a named object is read as its class;
  // anything else fails with TypeNotFoundError.
  Value deserializeAny(const Value& data) const;
  Value deserializeMap(const Value& data) const;
  RelationsGetRelationInfoQuery deserializeQuery(const Value& data) const;

 private:
  static std::optional<std::string> classNameOf(const ModelDesc& desc);
};

// Fails for a named object that was read as a class the expected type does not admit.
[[noreturn]] void notOfType(const Value& decoded, std::string_view expected);

template <class Scalar, Scalar (*Reader)(const Value&)>
struct ReadScalar {
  using Result = Scalar;
  static Result read(const Protocol& p, const Value& data) {
    if (auto named = p.dispatch(data)) notOfType(*named, "scalar");
    return Reader(data);
  }
};

std::int64_t readInt(const Value& v);
double readReal(const Value& v);
std::string readText(const Value& v);
bool readFlag(const Value& v);
DateTime readDateTime(const Value& v);

template <> struct Read<std::int64_t> : ReadScalar<std::int64_t, &readInt> {};
template <> struct Read<double> : ReadScalar<double, &readReal> {};
template <> struct Read<std::string> : ReadScalar<std::string, &readText> {};
template <> struct Read<bool> : ReadScalar<bool, &readFlag> {};
template <> struct Read<DateTime> : ReadScalar<DateTime, &readDateTime> {};

template <>
struct Read<Value> {
  using Result = Value;
  static Result read(const Protocol& p, const Value& data) { return p.deserializeAny(data); }
};

template <>
struct Read<StringMap> {
  using Result = Value;
  static Result read(const Protocol& p, const Value& data) { return p.deserializeMap(data); }
};

template <>
struct Read<RelationsGetRelationInfoQuery> {
  using Result = RelationsGetRelationInfoQuery;
  static Result read(const Protocol& p, const Value& data) { return p.deserializeQuery(data); }
};

template <class M>
struct Read<std::shared_ptr<M>> {
  using Result = std::shared_ptr<M>;
  static Result read(const Protocol& p, const Value& data) {
    return std::static_pointer_cast<M>(p.deserializeModel(M::desc(), data));
  }
};

template <class T>
struct Read<std::vector<T>> {
  using Result = std::vector<typename Read<T>::Result>;
  static Result read(const Protocol& p, const Value& data) {
    if (auto named = p.dispatch(data)) notOfType(*named, "List");
    if (!data.isList()) throw TypeError("type '" + data.typeName() + "' is not a subtype of type 'List'");
    Result out;
    out.reserve(data.asList()->size());
    for (const Value& e : data.asList()->items) {
      if (e.isNull()) throw TypeError("type 'Null' is not a subtype of a list element");
      out.push_back(Read<T>::read(p, e));
    }
    return out;
  }
};

// The optional forms: an optional form has no class name, so a named object
// always goes through the dispatch.
template <class M>
struct Read<Optional<M>> {
  using Result = std::shared_ptr<M>;
  static Result read(const Protocol& p, const Value& data) {
    if (data.isNull()) return nullptr;
    if (auto named = p.dispatch(data)) {
      auto model = named->isModel() ? std::dynamic_pointer_cast<M>(named->asModel()) : nullptr;
      if (!model) notOfType(*named, M::desc().className);
      return model;
    }
    return Read<std::shared_ptr<M>>::read(p, data);
  }
};

template <class T>
  requires(!requires { T::desc(); })
struct Read<Optional<T>> {
  using Result = std::conditional_t<std::is_same_v<typename Read<T>::Result, Value>, Value,
                                    std::optional<typename Read<T>::Result>>;
  static Result read(const Protocol& p, const Value& data) {
    if (data.isNull()) return Result{};
    return Read<T>::read(p, data);
  }
};

}  // namespace tavrix::trevano

#pragma once

// Typed decoding of the service's answers and encoding of call arguments, used
// by the generated endpoint stubs. Wire<T>::decode turns a decoded JSON value
// into the requested type T:
//   std::int64_t, double, bool, std::string, DateTime, ByteData, Duration
//   std::optional<T>            null gives no value
//   std::shared_ptr<M>          a model class M (null is a TypeError), a
//                               JsonBlob (an object, copied), or
//                               SerializableModel (any class, by its name)
//   Nullable<M>                 the same, null gives a null pointer
//   std::vector<T>              an array, element by element
//   std::map<std::string, T>    an object, value by value
//   AnyValue                    no requested type: by class name only
//   an enumeration E            its index
// Stream elements travel in envelopes that name their class: they are decoded
// by that name and then taken as the element type (decodeStreamElement). The
// encoders of call arguments are in wire_args.h.

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/json_blob.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"
#include "core/values/value.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/model_desc.h"

namespace tavrix {

template <class M>
struct Nullable {};
struct AnyValue {};

template <class T>
struct Wire;

template <>
struct Wire<std::int64_t> {
  using Result = std::int64_t;
  static Result decode(const Value& v) { return wirebase::toInt(v); }
};
template <>
struct Wire<double> {
  using Result = double;
  static Result decode(const Value& v) { return wirebase::toReal(v); }
};
template <>
struct Wire<bool> {
  using Result = bool;
  static Result decode(const Value& v) { return wirebase::toBool(v); }
};
template <>
struct Wire<std::string> {
  using Result = std::string;
  static Result decode(const Value& v) { return wirebase::toText(v); }
};
template <>
struct Wire<DateTime> {
  using Result = DateTime;
  static Result decode(const Value& v) { return wirebase::toDateTime(v); }
};
template <>
struct Wire<ByteData> {
  using Result = ByteData;
  static Result decode(const Value& v) { return wirebase::toBytes(v); }
};
template <>
struct Wire<Duration> {
  using Result = Duration;
  static Result decode(const Value& v) { return wirebase::toDuration(v); }
};
template <>
struct Wire<AnyValue> {
  using Result = Value;
  static Result decode(const Value& v) { return v.isNull() ? Value() : ServiceProtocol::deserializeAny(v); }
};

template <class E>
  requires std::is_enum_v<E>
struct Wire<E> {
  using Result = E;
  static Result decode(const Value& v) { return enumFromJson<E>(wirebase::toInt(v)); }
};

template <class T>
struct Wire<std::optional<T>> {
  using Result = std::optional<typename Wire<T>::Result>;
  static Result decode(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return Wire<T>::decode(v);
  }
};

template <class M>
struct Wire<std::shared_ptr<M>> {
  using Result = std::shared_ptr<M>;
  static Result decode(const Value& v) {
    if constexpr (std::same_as<M, JsonBlob>) {
      if (!v.isMapLike()) throw TypeError("type '" + v.typeName() + "' is not a subtype of type 'JsonBlob'");
      return JsonBlob::fromMap(v);
    } else if constexpr (std::same_as<M, SerializableModel>) {
      Value decoded = ServiceProtocol::deserializeAny(v);
      if (!decoded.isModel()) throw TypeError("type '" + decoded.typeName() + "' is not a subtype of type 'SerializableModel'");
      return decoded.asModel();
    } else {
      return std::static_pointer_cast<M>(ServiceProtocol::deserializeModel(M::desc(), v));
    }
  }
};

template <class M>
struct Wire<Nullable<M>> {
  using Result = std::shared_ptr<M>;
  static Result decode(const Value& v) {
    if (v.isNull()) return nullptr;
    return Wire<std::shared_ptr<M>>::decode(v);
  }
};

template <class T>
struct Wire<std::vector<T>> {
  using Result = std::vector<typename Wire<T>::Result>;
  static Result decode(const Value& v) {
    if (!v.isList()) throw TypeError("type '" + v.typeName() + "' is not a subtype of type 'List'");
    Result out;
    out.reserve(v.asList()->size());
    for (const Value& e : v.asList()->items) out.push_back(Wire<T>::decode(e));
    return out;
  }
};

template <class T>
struct Wire<std::map<std::string, T>> {
  using Result = std::map<std::string, typename Wire<T>::Result>;
  static Result decode(const Value& v) {
    if (!v.isMap()) throw TypeError("type '" + v.typeName() + "' is not a subtype of type 'Map'");
    Result out;
    for (const auto& [k, e] : *v.asMap()) out.insert_or_assign(k, Wire<T>::decode(e));
    return out;
  }
};

// A value that the protocol decoded by its class name, taken as the type T
// requests; a value of another type is a TypeError.
template <class T>
struct Decoded {
  static typename Wire<T>::Result take(const Value& v) {
    if constexpr (std::is_enum_v<T>) {
      return enumFromJson<T>(wirebase::toInt(v));
    } else if constexpr (std::same_as<T, double>) {
      return wirebase::toReal(v);
    } else {
      if (!v.is<T>()) {
        throw TypeError("type '" + v.typeName() + "' is not a subtype of type '" + Value(T{}).typeName() + "'");
      }
      return v.as<T>();
    }
  }
};

template <class M>
struct Decoded<std::shared_ptr<M>> {
  static std::shared_ptr<M> take(const Value& v) {
    std::shared_ptr<M> taken;
    std::string name;
    if constexpr (std::same_as<M, JsonBlob>) {
      if (v.isJsonBlob()) taken = v.asJsonBlob();
      name = "JsonBlob";
    } else {
      if (v.isModel()) taken = std::dynamic_pointer_cast<M>(v.asModel());
      if constexpr (std::same_as<M, SerializableModel>) {
        name = "SerializableModel";
      } else {
        name = M::desc().className;
      }
    }
    if (!taken) throw TypeError("type '" + v.typeName() + "' is not a subtype of type '" + name + "'");
    return taken;
  }
};

template <class M>
struct Decoded<Nullable<M>> {
  static std::shared_ptr<M> take(const Value& v) { return v.isNull() ? nullptr : Decoded<std::shared_ptr<M>>::take(v); }
};

template <class T>
struct Decoded<std::optional<T>> {
  static typename Wire<std::optional<T>>::Result take(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return Decoded<T>::take(v);
  }
};

// An envelope {"className", "data"} decoded by the class name it gives
// (ServiceProtocol::deserializeByClassName); anything but such an object is a
// FormatException.
Value decodeEnvelope(const nlohmann::ordered_json& envelope);

// A stream element: its envelope decoded by class name, taken as T.
template <class T>
typename Wire<T>::Result decodeStreamElement(const nlohmann::ordered_json& envelope) {
  return Decoded<T>::take(decodeEnvelope(envelope));
}

}  // namespace tavrix

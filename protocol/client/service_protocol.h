#pragma once

// The class-name registry of the service protocol: the 110 wire class names
// of the service's own models, the base names of plain values, the name
// prefixes of the modules mounted in the service, and decoding by class name
// and by requested type. Typed decoding for callers is in wire_codec.h.

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/values/value.h"

namespace tavrix {

struct ModelDesc;
class DescribedModel;

// No decoder knows the requested type.
class TypeNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A module mounted in the service whose classes travel as prefix + name.
struct ModuleProtocol {
  std::string prefix;
  // Decodes an envelope whose "className" has already lost the prefix.
  std::function<Value(const Value& envelope)> deserializeByClassName;
  // The module's own name for a value (without the prefix), if it has one.
  std::function<std::optional<std::string>(const Value& value)> classNameForObject;
};

class ServiceProtocol {
 public:
  // The registry in its fixed order: "BiggerInt", "JsonBlob", then the
  // records, enumerations and the service's wire classes.
  static std::span<const std::string_view> classNames();
  static bool isRegistered(std::string_view className);

  // The registry name of a plain class (its bare class name), or nothing for
  // a class outside the registry.
  static std::optional<std::string> getClassNameForType(const ModelDesc& desc);

  // "__className__" of a JSON object, prefix kept; nothing for other values
  // or when the entry is absent or null. Throws TypeError for a name that is
  // not a text.
  static std::optional<std::string> getClassNameFromObjectJson(const Value& json);

  // The name under which a value travels: the base names ("null", "int",
  // "double", "String", "bool", "DateTime", "ByteData", "Duration",
  // "UuidValue"), a JSON object's "__className__" without "pod_tavrix.", a
  // registered class's name, a module class's prefixed name; else nothing.
  static std::optional<std::string> getClassNameForObject(const Value& value);

  // The JSON text of the envelope {"className", "data"} that carries the
  // value with the name it travels under (getClassNameForObject), as
  // IDatabaseObject::decode and deserializeByClassName read it back. Throws
  // FormatException for a value that has no such name.
  static std::string serializeWithClassName(const Value& value);

  // Decodes an envelope {"className", "data"}: registered classes, module
  // classes by prefix, then the base names; "null" gives null. Throws
  // FormatException for a name that nobody knows.
  static Value deserializeByClassName(const Value& envelope);

  // The model class that an envelope of a registered class name is read as
  // (by deserializeModel), or null for the other names.
  static const ModelDesc* registeredModel(std::string_view className);

  // Decodes a value with no requested type: an object that names its class is
  // decoded as that class; anything else is the type-not-found failure.
  static Value deserializeAny(const Value& data);

  // Decodes `data` as the model class `desc` (the class-name check first: an
  // object that names another class is decoded by that name, which must give
  // this class; a format failure there falls back to `desc`). Throws TypeError
  // for JSON of the wrong kind, null included.
  static std::shared_ptr<DescribedModel> deserializeModel(const ModelDesc& desc, const Value& data);

  // Modules register once at start-up.
  static void registerModule(ModuleProtocol module);
};

// The base decoder of plain values. A null or a JSON value of another kind is
// a TypeError, except that a boolean given as an integer other than 0 and 1 is
// the type-not-found failure.
namespace wirebase {
std::int64_t toInt(const Value& v);
double toReal(const Value& v);
const std::string& toText(const Value& v);
bool toBool(const Value& v);
// An ISO-8601 text, or milliseconds since the epoch taken as UTC; a text that
// does not read or a number beyond the supported range is a FormatException.
DateTime toDateTime(const Value& v);
// The "decode('<base64>', 'base64')" text; a missing or wrong frame is a
// FormatException.
ByteData toBytes(const Value& v);
// Milliseconds; more than a Duration holds is a FormatException.
Duration toDuration(const Value& v);
}  // namespace wirebase

}  // namespace tavrix

#pragma once

// Turns any metadata value into the text that a metadata row stores, and back,
// by the type name stored beside the text.

#include <optional>
#include <string>
#include <string_view>

#include "core/values/value.h"

namespace tavrix {

class TypeHelper {
 public:
  virtual ~TypeHelper() = default;

  // The stored text of a value; nothing for null.
  std::optional<std::string> stringify(const Value& value) const;
  // The value of a stored text by its type name. Scalar types never fail on
  // bad text; unknown type names throw NotImplementedException.
  Value unstringify(const std::optional<std::string>& typeName, const std::optional<std::string>& text) const;
  // The type name of a value ("int", "List<int>", "JsonObject", ...); nothing
  // for null. A value of no known kind throws NotImplementedException.
  std::optional<std::string> safeType(const Value& value) const;
  // The value in a form that JSON can hold.
  Value jsonify(const Value& value) const;
  // Replaces every value of the map by its jsonify form, in place; a
  // "metadata" list keeps only its records, as their wire maps. Gives the map.
  const ValueMapPtr& safeTypes(const ValueMapPtr& map) const;
};

// The one converter through which every metadata value of a record passes.
class ClientTypeHelper : public TypeHelper {
 public:
  static const ClientTypeHelper& instance();
};

}  // namespace tavrix

#pragma once

// Encoding of call arguments by the model conventions: numbers, texts and
// booleans as JSON values, null as null, date-times as UTC ISO-8601 texts,
// enumerations as their index, blobs and models as their JSON objects.
// Included by the generated endpoint sources only (it needs the full JSON
// header).

#include <nlohmann/json.hpp>

#include "protocol/client/wire_codec.h"

namespace tavrix {


nlohmann::ordered_json wireArg(std::nullptr_t);
nlohmann::ordered_json wireArg(std::int64_t v);
nlohmann::ordered_json wireArg(double v);
nlohmann::ordered_json wireArg(bool v);
nlohmann::ordered_json wireArg(const std::string& v);
nlohmann::ordered_json wireArg(const DateTime& v);
nlohmann::ordered_json wireArg(const JsonBlobPtr& v);
nlohmann::ordered_json wireArg(const ModelPtr& v);
nlohmann::ordered_json wireArg(const std::vector<std::int64_t>& v);
nlohmann::ordered_json wireArg(const std::vector<std::string>& v);
nlohmann::ordered_json wireArg(const std::vector<JsonBlobPtr>& v);
nlohmann::ordered_json wireArg(const std::vector<ModelPtr>& v);

template <class E>
  requires std::is_enum_v<E>
nlohmann::ordered_json wireArg(E e) {
  return wireArg(static_cast<std::int64_t>(e));
}

template <class M>
  requires std::derived_from<M, SerializableModel>
nlohmann::ordered_json wireArg(const std::shared_ptr<M>& v) {
  return wireArg(ModelPtr(v));
}

template <class M>
  requires std::derived_from<M, SerializableModel>
nlohmann::ordered_json wireArg(const std::vector<std::shared_ptr<M>>& v) {
  return wireArg(std::vector<ModelPtr>(v.begin(), v.end()));
}

template <class T>
nlohmann::ordered_json wireArg(const std::optional<T>& v) {
  if (!v) return wireArg(nullptr);
  return wireArg(*v);
}

// Appends the JSON text of wireArg(v), for the arguments written without a
// tree: the numbers, booleans and their nulls, and lists of numbers.
void appendWireArg(std::string& out, std::int64_t v);
void appendWireArg(std::string& out, bool v);
void appendWireArg(std::string& out, const std::vector<std::int64_t>& v);
template <class T>
  requires std::same_as<T, std::int64_t> || std::same_as<T, bool>
void appendWireArg(std::string& out, const std::optional<T>& v) {
  if (!v) {
    out += "null";
    return;
  }
  appendWireArg(out, *v);
}

}  // namespace tavrix

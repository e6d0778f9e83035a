#include "protocol/client/wire_args.h"

#include <nlohmann/json.hpp>

#include "protocol/client/wire_json.h"

namespace tavrix {

using Json = nlohmann::ordered_json;

Value envelopeData(const Json& envelope) {
  if (!envelope.is_object()) throw FormatException("Invalid stream message: " + envelope.dump());
  auto it = envelope.find("data");
  if (it == envelope.end()) return nullptr;
  return fromWire(*it);
}

Json wireArg(std::nullptr_t) { return nullptr; }
Json wireArg(std::int64_t v) { return v; }
Json wireArg(double v) { return toWire(Value(v)); }
Json wireArg(bool v) { return v; }
Json wireArg(const std::string& v) { return v; }
Json wireArg(const DateTime& v) { return wireDateTime(v); }
Json wireArg(const JsonBlobPtr& v) { return v ? toWire(Value(v)) : Json(nullptr); }
Json wireArg(const ModelPtr& v) { return v ? toWire(Value(v)) : Json(nullptr); }
Json wireArg(const std::vector<std::int64_t>& v) { return Json(v); }
Json wireArg(const std::vector<std::string>& v) { return Json(v); }

Json wireArg(const std::vector<JsonBlobPtr>& v) {
  Json out = Json::array();
  for (const auto& e : v) out.push_back(wireArg(e));
  return out;
}

Json wireArg(const std::vector<ModelPtr>& v) {
  Json out = Json::array();
  for (const auto& e : v) out.push_back(wireArg(e));
  return out;
}

}  // namespace tavrix

#include "protocol/client/wire_args.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "protocol/client/wire_json.h"

namespace tavrix {

using Json = nlohmann::ordered_json;

Value decodeEnvelope(const Json& envelope) { return ServiceProtocol::deserializeByClassName(fromWire(envelope)); }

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

void appendWireArg(std::string& out, std::int64_t v) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, v);
  out.append(digits, written.ptr);
}

void appendWireArg(std::string& out, bool v) { out += v ? "true" : "false"; }

void appendWireArg(std::string& out, const std::vector<std::int64_t>& v) {
  out.reserve(out.size() + 2 + 21 * v.size());
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) out += ',';
    appendWireArg(out, v[i]);
  }
  out += ']';
}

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

#include "protocol/client/wire_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"
#include "engine/rpc/json_reading.h"
#include "protocol/client/byte_data_text.h"
#include "protocol/records/model_desc.h"

namespace tavrix {

using Json = nlohmann::ordered_json;

namespace {

// A list or map inside `depth` others.
void enter(int depth) {
  if (depth >= engine::rpc::kMaxJsonDepth) throw JsonUnsupportedObjectError("Cyclic or too deeply nested value");
}

Json write(const Value& value, int depth);

Json mapToWire(const ValueMap& map, int depth) {
  enter(depth);
  Json out = Json::object();
  for (const auto& [k, v] : map) out[k] = write(v, depth + 1);
  return out;
}

// depth: the number of lists and maps around value.
Json write(const Value& value, int depth) {
  switch (value.kind()) {
    case Value::Kind::null: return nullptr;
    case Value::Kind::boolean: return value.asBool();
    case Value::Kind::integer: return value.asInt();
    case Value::Kind::real: {
      double d = value.asDouble();
      if (!std::isfinite(d)) throw JsonUnsupportedObjectError("Converting object to an encodable object failed: " + value.toString());
      return d;
    }
    case Value::Kind::text: return value.asString();
    case Value::Kind::dateTime: return wireDateTime(value.asDateTime());
    case Value::Kind::duration: return value.asDuration().inMilliseconds();
    case Value::Kind::uuid: return value.asUuid().uuid;
    case Value::Kind::biggerInt: return mapToWire(*value.asBiggerInt().toJson(), depth);
    case Value::Kind::bytes: return encodeByteDataText(value.asBytes());
    case Value::Kind::list: {
      enter(depth);
      Json out = Json::array();
      for (const Value& e : value.asList()->items) out.push_back(write(e, depth + 1));
      return out;
    }
    case Value::Kind::map: return mapToWire(*value.asMap(), depth);
    case Value::Kind::jsonObject: return write(value.asJsonObject()->toJson(), depth);
    case Value::Kind::jsonBlob: return mapToWire(*value.asJsonBlob()->data(), depth);
    case Value::Kind::model: return mapToWire(*value.asModel()->toJson(), depth);
  }
  return nullptr;
}

}  // namespace

Value fromWire(const Json& json) { return fromOrderedJson(json); }

Json toWire(const Value& value) { return write(value, 0); }

}  // namespace tavrix

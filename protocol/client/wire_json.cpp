#include "protocol/client/wire_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"
#include "protocol/client/byte_data_text.h"
#include "protocol/records/model_desc.h"

namespace tavrix {

using Json = nlohmann::ordered_json;

Value fromWire(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return nullptr;
    case Json::value_t::boolean: return json.get<bool>();
    case Json::value_t::number_integer: return json.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      auto u = json.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
      return static_cast<double>(u);
    }
    case Json::value_t::number_float: return json.get<double>();
    case Json::value_t::string: return json.get_ref<const std::string&>();
    case Json::value_t::array: {
      std::vector<Value> items;
      items.reserve(json.size());
      for (const auto& e : json) items.push_back(fromWire(e));
      return Value(ValueList::make(std::move(items)));
    }
    case Json::value_t::object: {
      // A parsed object holds every key once: no search for duplicates.
      auto map = std::make_shared<ValueMap>();
      map->reserve(json.size());
      for (auto it = json.begin(); it != json.end(); ++it) map->appendDistinct(it.key(), fromWire(it.value()));
      return Value(std::move(map));
    }
    case Json::value_t::binary: break;
  }
  throw TypeError("No JSON form for binary values");
}

namespace {

Json mapToWire(const ValueMap& map) {
  Json out = Json::object();
  for (const auto& [k, v] : map) out[k] = toWire(v);
  return out;
}

}  // namespace

Json toWire(const Value& value) {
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
    case Value::Kind::biggerInt: return mapToWire(*value.asBiggerInt().toJson());
    case Value::Kind::bytes: return encodeByteDataText(value.asBytes());
    case Value::Kind::list: {
      Json out = Json::array();
      for (const Value& e : value.asList()->items) out.push_back(toWire(e));
      return out;
    }
    case Value::Kind::map: return mapToWire(*value.asMap());
    case Value::Kind::jsonObject: return toWire(value.asJsonObject()->toJson());
    case Value::Kind::jsonBlob: return mapToWire(*value.asJsonBlob()->data());
    case Value::Kind::model: return mapToWire(*value.asModel()->toJson());
  }
  return nullptr;
}

}  // namespace tavrix

/*
 * Turns the back-office module's JSON into typed values and finds the class names that go with
 * them. Data may name its own type under "__className__"; dispatch reads that name and goes
 * through deserializeByClassName, which tries the module's messages, then its one enum, then the
 * base types. deserializeModel, deserializeAny and deserializeMap build on dispatch and differ in
 * what they do when the name is absent or does not fit. The module also registers itself with
 * ServiceProtocol during static initialization, so that the service can pass envelopes and values
 * to it.
 */
#include "protocol/backoffice/trevano_protocol.h"

#include <array>

#include "protocol/client/service_protocol.h"

namespace tavrix::trevano {
namespace {

[[noreturn]] void wrongKind(const Value& v, std::string_view expected) {
  throw TypeError("type '" + v.typeName() + "' is not a subtype of type '" + std::string(expected) + "'");
}

// Compares the wire name, which carries the module prefix; className is the bare name.
bool isModuleDesc(const ModelDesc& desc) { return std::string_view(desc.wireName).starts_with(kModulePrefix); }

Value decodeBase(std::string_view name, const Value& data) {
  if (name == "null") return nullptr;
  // Comes before the name is looked at, so null data gives null under any name that gets here,
  // even an unknown one.
  if (data.isNull()) return nullptr;
  if (name == "int") return wirebase::toInt(data);
  if (name == "double") return wirebase::toReal(data);
  if (name == "String" || name == "Uri" || name == "BigInt") return wirebase::toText(data);
  if (name == "bool") return wirebase::toBool(data);
  if (name == "DateTime") return wirebase::toDateTime(data);
  if (name == "ByteData") return wirebase::toBytes(data);
  if (name == "Duration") return wirebase::toDuration(data);
  if (name == "UuidValue") return Value(UuidValue{wirebase::toText(data)});
  // dispatch relies on this being a FormatException: it catches that type to mean that the name is
  // unknown.
  throw FormatException("No deserialization found for class name " + std::string(name));
}

// The service's protocol hands the module every class name with its prefix.
const bool kTrevanoProtocolRegistered = [] {
  ServiceProtocol::registerModule(ModuleProtocol{
      .prefix = std::string(kModulePrefix),
      .deserializeByClassName = [](const Value& envelope) { return Protocol::instance().deserializeByClassName(envelope); },
      .classNameForObject = [](const Value& value) -> std::optional<std::string> {
        if (!value.isModel()) return std::nullopt;
        auto* m = dynamic_cast<const DescribedModel*>(value.asModel().get());
        // Returning nothing for another module's model leaves that model unclaimed here.
        if (!m || !isModuleDesc(m->modelDesc())) return std::nullopt;
        return std::string(m->modelDesc().className);
      },
  });
  return true;
}();

}  // namespace

void notOfType(const Value& decoded, std::string_view expected) {
  std::string actual = decoded.typeName();
  if (decoded.isModel()) {
    // A model is reported by its class name, which says more in the error than the general kind of
    // the value.
    if (auto* m = dynamic_cast<const DescribedModel*>(decoded.asModel().get())) actual = m->modelDesc().className;
  }
  throw TypeError("type '" + actual + "' is not a subtype of type '" + std::string(expected) + "'");
}

std::int64_t readInt(const Value& v) { return wirebase::toInt(v); }
double readReal(const Value& v) { return wirebase::toReal(v); }
std::string readText(const Value& v) { return wirebase::toText(v); }
bool readFlag(const Value& v) {
  // An integer flag may be only 0 or 1: a 2 throws here instead of counting as true. Other kinds
  // are left to toBool.
  if (v.isInt() && v.asInt() != 0 && v.asInt() != 1) {
    throw FormatException("Expected int to be 0 or 1, but got " + std::to_string(v.asInt()));
  }
  return wirebase::toBool(v);
}
DateTime readDateTime(const Value& v) { return wirebase::toDateTime(v); }

const Protocol& Protocol::instance() {
  static const Protocol protocol;
  (void)kTrevanoProtocolRegistered;
  return protocol;
}

std::optional<std::string> Protocol::classNameOf(const ModelDesc& desc) {
  if (!isModuleDesc(desc)) return std::nullopt;
  return std::string(desc.className);
}

const ModelDesc* Protocol::findMessage(std::string_view bareName) {
  const ModelDesc* desc = findModelDesc(bareName);
  // The name must equal the bare className as well, so a descriptor found under some other
  // spelling, or one from another module, is not accepted.
  if (!desc || !isModuleDesc(*desc) || bareName != desc->className) return nullptr;
  return desc;
}

std::optional<std::string> Protocol::getClassNameFromObjectJson(const Value& json) {
  if (!json.isMap()) return std::nullopt;
  const Value* name = json.asMap()->find("__className__");
  if (!name || name->isNull()) return std::nullopt;
  // A missing or null name means untyped data, but a name of another kind is an error and throws.
  if (!name->isString()) wrongKind(*name, "String?");
  std::string_view text = name->asString();
  // Takes off the prefix only at the start; names without it pass unchanged, so both forms lead to
  // the same message.
  if (text.starts_with(kModulePrefix)) text.remove_prefix(kModulePrefix.size());
  return std::string(text);
}

std::optional<std::string> Protocol::getClassNameForObject(const Value& value) const {
  switch (value.kind()) {
    case Value::Kind::null: return "null";
    case Value::Kind::integer: return "int";
    case Value::Kind::real: return "double";
    case Value::Kind::text: return "String";
    case Value::Kind::boolean: return "bool";
    case Value::Kind::dateTime: return "DateTime";
    case Value::Kind::bytes: return "ByteData";
    case Value::Kind::duration: return "Duration";
    case Value::Kind::uuid: return "UuidValue";
    case Value::Kind::biggerInt: return "BigInt";
    case Value::Kind::map: {
      const Value* name = value.asMap()->find("__className__");
      // Unlike getClassNameFromObjectJson, this gives nothing for a name that is not text, rather
      // than throwing.
      if (!name || !name->isString()) return std::nullopt;
      std::string text = name->asString();
      if (auto at = text.find(kModulePrefix); at != std::string::npos) text.erase(at, kModulePrefix.size());
      return text;
    }
    case Value::Kind::model: {
      if (auto* m = dynamic_cast<const DescribedModel*>(value.asModel().get())) return classNameOf(m->modelDesc());
      return std::nullopt;
    }
    // Lists, among others, have no single class name here.
    default: return std::nullopt;
  }
}

Value Protocol::deserializeByClassName(const Value& message) const {
  if (!message.isMap()) throw FormatException("Invalid message: " + message.toString());
  const Value className = message.asMap()->get("className");
  const Value data = message.asMap()->get("data");
  if (!className.isString()) {
    throw FormatException("No deserialization found for class name " + className.toString());
  }
  const std::string& name = className.asString();
  if (const ModelDesc* desc = findMessage(name)) {
    // Read with the named type itself: its own name matches, so no dispatch.
    if (!data.isMap()) wrongKind(data, desc->className);
    // The descriptor makes an empty model of the right type, and readModel then fills it from the
    // map.
    auto model = desc->blank();
    readModel(*model, data);
    return Value(std::move(model));
  }
  // The enum travels as its integer value inside a Value, so the caller casts it back.
  if (name == "RelationsGetRelationInfoQuery") {
    return Value(static_cast<std::int64_t>(deserializeQuery(data)));
  }
  return decodeBase(name, data);
}

std::optional<Value> Protocol::dispatch(const Value& data) const {
  auto name = getClassNameFromObjectJson(data);
  if (!name) return std::nullopt;
  try {
    // The whole object, its "__className__" included, is passed on as the data.
    return deserializeByClassName(Value::map({{"className", *name}, {"data", data}}));
  } catch (const FormatException&) {
    return std::nullopt;  // a class nobody knows: the expected type reads the object
  }
}

std::shared_ptr<DescribedModel> Protocol::deserializeModel(const ModelDesc& expected, const Value& data) const {
  // With no name, or with the expected one, the object is read directly below. Another name is
  // tried first: a known one must lead to the expected type or it throws, while an unknown one
  // falls through and is read as the expected type.
  if (auto name = getClassNameFromObjectJson(data); name && *name != expected.className) {
    if (auto named = dispatch(data)) {
      auto model = named->isModel() ? std::dynamic_pointer_cast<DescribedModel>(named->asModel()) : nullptr;
      // Descriptors are compared by address, so two types with like fields do not pass for each
      // other. A named base type gives no model and fails here as well.
      if (!model || &model->modelDesc() != &expected) notOfType(*named, expected.className);
      return model;
    }
  }
  if (!data.isMap()) wrongKind(data, expected.className);
  auto model = expected.blank();
  readModel(*model, data);
  return model;
}

Value Protocol::deserializeAny(const Value& data) const {
  // Only a map that names a known class can be read without an expected type; a bare 5 names none
  // and throws.
  if (auto named = dispatch(data)) return *named;
  throw TypeNotFoundError("No deserialization found for type of " + data.typeName());
}

Value Protocol::deserializeMap(const Value& data) const {
  // An object that names a known type is that type, not a plain map, and is refused.
  if (auto named = dispatch(data)) notOfType(*named, "Map<String, dynamic>");
  if (!data.isMap()) wrongKind(data, "Map<String, dynamic>");
  auto out = std::make_shared<ValueMap>();
  // Each value must name its own type, as deserializeAny demands; one that does not fails the
  // whole map.
  for (const auto& [key, value] : *data.asMap()) out->set(key, deserializeAny(value));
  return Value(std::move(out));
}

RelationsGetRelationInfoQuery Protocol::deserializeQuery(const Value& data) const {
  if (!data.isString()) wrongKind(data, "RelationsGetRelationInfoQuery");
  const EnumDesc& desc = describe(RelationsGetRelationInfoQuery{});
  // The index of the matching text becomes the enum value, so desc.members must list the names in
  // the enum's order, counting from 0. The match is exact, including case.
  for (int i = 0; i < desc.count; ++i) {
    if (data.asString() == desc.members[i]) return static_cast<RelationsGetRelationInfoQuery>(i);
  }
  return RelationsGetRelationInfoQuery::brief;  // any other text, the empty one included
}

}  // namespace tavrix::trevano

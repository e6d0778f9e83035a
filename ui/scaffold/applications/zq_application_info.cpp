/*
 * Builds descriptions, turns them into maps and text and back, and decides whether a running one
 * already covers a new one. The map form is the common ground: toJson() and toString() both start
 * from toMap(), and fromMap() reads the same keys. Matching works on the unique tag first and on
 * the payload after that.
 */
#include "ui/scaffold/applications/zq_application_info.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

// A missing key and a null value both read as empty text, so the caller cannot tell them apart.
std::string textOr(const ValueMap& map, std::string_view key) {
  const Value* v = map.find(key);
  return v == nullptr || v->isNull() ? std::string() : v->asString();
}

bool flagOr(const ValueMap& map, std::string_view key) {
  const Value* v = map.find(key);
  return v != nullptr && !v->isNull() && v->asBool();
}

// Whether two payload texts decode to equal JSON values: their JSON Patch
// difference adds, removes and replaces nothing. Object members compare
// without regard to their order.
bool sameJson(const std::string& a, const std::string& b) {
  // Equal values give an empty patch: {"a":1,"b":2} against {"b":2,"a":1} is true, while {"a":1}
  // against {"a":2} yields a replace and is false. Text that does not parse, the empty text
  // included, throws and counts as different, with only a log entry at the finest level.
  try {
    const auto patch = nlohmann::json::diff(nlohmann::json::parse(a), nlohmann::json::parse(b));
    for (const auto& operation : patch) {
      const auto op = operation.value("op", std::string());
      if (op == "add" || op == "remove" || op == "replace") return false;
    }
    return true;
  } catch (const std::exception& e) {
    engine::log::Logger::get("ZQApplicationInfo").finest(e.what());
    return false;
  }
}

}  // namespace

ZQApplicationInfo::ZQApplicationInfo(ZQApplicationInfoParams p)
    : childApp(std::move(p.childApp)),
      parentId(std::move(p.parentId)),
      componentRef(std::move(p.componentRef)),
      componentId(std::move(p.componentId)),
      componentTag(std::move(p.componentTag)),
      componentUnique(std::move(p.componentUnique)),
      payload(std::move(p.payload)),
      pushValue(std::move(p.pushValue)),
      modal(p.modal),
      fullWidth(p.fullWidth),
      ignorePayload(p.ignorePayload),
      requestEditNext(p.requestEditNext),
      volatileEdit(p.volatileEdit) {}

ZQApplicationInfoPtr ZQApplicationInfo::make(ZQApplicationInfoParams p) {
  return std::make_shared<ZQApplicationInfo>(std::move(p));
}

// Tag "notes" with unique "7" gives "notes-7", and with an empty unique just "notes". matches()
// compares this joined text, not the two fields.
std::string ZQApplicationInfo::uniqueTag() const {
  return componentUnique.empty() ? componentTag : componentTag + "-" + componentUnique;
}

ValueMapPtr ZQApplicationInfo::toMap() const {
  return ValueMap::make({
      {"parentId", parentId ? Value(*parentId) : Value()},
      {"componentRef", Value()},
      {"componentId", componentId},
      {"componentTag", componentTag},
      {"componentUnique", componentUnique},
      {"payload", payload},
      {"modal", modal},
      {"fullWidth", fullWidth},
      {"ignorePayload", ignorePayload},
      {"requestEditNext", requestEditNext},
      {"volatileEdit", volatileEdit},
      {"childApp", childApp ? Value(childApp->toString()) : Value()},
      {"pushValue", pushValue},
  });
}

ZQApplicationInfoPtr ZQApplicationInfo::fromMap(const ValueMap& map) {
  ZQApplicationInfoPtr child;
  // A child may name a child of its own, so this calls itself until childApp is missing or null.
  if (const Value* text = map.find("childApp"); text != nullptr && !text->isNull()) {
    const Value decoded = jsonDecode(text->asString());
    child = fromMap(*decoded.asMap());
  }
  std::optional<std::string> parent;
  // Unlike the other texts, a missing parent stays without a value instead of becoming empty,
  // because having no parent marks a top-level application.
  if (const Value* v = map.find("parentId"); v != nullptr && !v->isNull()) parent = v->asString();
  return make({.childApp = std::move(child),
               .parentId = std::move(parent),
               .componentId = textOr(map, "componentId"),
               .componentTag = textOr(map, "componentTag"),
               .componentUnique = textOr(map, "componentUnique"),
               .payload = textOr(map, "payload"),
               .pushValue = textOr(map, "pushValue"),
               .modal = flagOr(map, "modal"),
               .fullWidth = flagOr(map, "fullWidth"),
               .ignorePayload = flagOr(map, "ignorePayload"),
               .requestEditNext = flagOr(map, "requestEditNext"),
               .volatileEdit = flagOr(map, "volatileEdit")});
}

JsonObjectPtr ZQApplicationInfo::toJson() const { return JsonObjectV2::fromMap(Value(toMap())); }

std::string ZQApplicationInfo::toString() const {
  auto map = toMap();
  // Replaces the null that toMap() put there, in this call's map only. The name is for reading and
  // cannot bring the component back.
  if (componentRef) map->set("componentRef", componentRef->typeName());
  return Value(map).toString();
}

// The child and the component are shared pointers, so a change inside the child shows through both
// descriptions. The payload is a copy, and replacing it in one leaves the other alone.
ZQApplicationInfoPtr ZQApplicationInfo::copyWith(std::string newComponentId) const {
  return make({.childApp = childApp,
               .parentId = parentId,
               .componentRef = componentRef,
               .componentId = std::move(newComponentId),
               .componentTag = componentTag,
               .componentUnique = componentUnique,
               .payload = payload,
               .pushValue = pushValue,
               .modal = modal,
               .fullWidth = fullWidth,
               .ignorePayload = ignorePayload,
               .requestEditNext = requestEditNext,
               .volatileEdit = volatileEdit});
}

// The order of the two sides matters, since only this description's ignorePayload is consulted, so
// call it on the running one. The checks go from cheap to costly, and JSON is read only when the
// payload texts differ.
bool ZQApplicationInfo::matches(const ZQApplicationInfo& other) const {
  if (uniqueTag() != other.uniqueTag()) return false;
  if (ignorePayload) return true;
  if (payload == other.payload) return true;
  // An empty payload is read as an object without fields, so it has no id and cannot match by id.
  const auto mine = JsonObjectV2::fromJsonString(payload.empty() ? "{}" : payload);
  const auto theirs = JsonObjectV2::fromJsonString(other.payload.empty() ? "{}" : other.payload);
  // Equal ids settle the answer here, whatever the other fields hold. Id 5 with version 1 matches
  // id 5 without a version, but not id 5 with version 2.
  if (mine->containsKey("id") && theirs->containsKey("id") && mine->getField("id") == theirs->getField("id")) {
    return !mine->containsKey("version") || !theirs->containsKey("version") ||
           mine->getField("version") == theirs->getField("version");
  }
  // Reached when an id is missing on either side or the ids differ. The whole payloads must then
  // be equal as JSON, so differences in spacing or member order alone still match.
  return sameJson(payload, other.payload);
}

}  // namespace tavrix

/*
 * Turns class-named envelopes into values and finds the class name of a value.
 * deserializeByClassName tries the registered names, then the modules in order of registration,
 * then the base kinds. deserializeModel reads a record for an expected description and goes back
 * through deserializeByClassName when the object names another class, so the two can call each
 * other. The module list is shared by all calls, and a module has to be registered before a
 * message with its prefix arrives.
 */
#include "protocol/client/service_protocol.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"
#include "engine/log/logger.h"
#include "protocol/client/byte_data_text.h"
#include "protocol/records/model_desc.h"
#include "protocol/records/record_reading.h"
#include "protocol/records/tavrix_address_enum.h"
#include "protocol/records/tavrix_exception_enum.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/records/tavrix_simple_order_processor_status_enum.h"

namespace tavrix {
namespace {

// A name listed here is sent to decodeRegistered, so it also needs a reader there: a special case,
// an enumeration or a description that findModelDesc knows. Without one, decoding ends in
// FormatException. A name left out goes to the modules and base kinds instead, even if it has a
// description.
constexpr std::string_view kClassNames[] = {
    "BiggerInt",
    "JsonBlob",
    "TavrixAddress",
    "TavrixAddressCustomer",
    "TavrixAddressPlace",
    "TavrixCard",
    "TavrixCardMetadata",
    "TavrixCrashReport",
    "TavrixCustomer",
    "TavrixCustomerMetadata",
    "TavrixDummyRecord",
    "TavrixDummyRecordMetadata",
    "TavrixEntityLock",
    "TavrixFile",
    "TavrixFileMetadata",
    "TavrixFolder",
    "TavrixFolderMetadata",
    "TavrixHistory",
    "TavrixHistoryMetadata",
    "TavrixImportDefinition",
    "TavrixImportDefinitionMetadata",
    "TavrixMetadataDefinition",
    "TavrixMetadataDefinitionMetadata",
    "TavrixLettrixDefinition",
    "TavrixLettrixDefinitionMetadata",
    "TavrixShopCart",
    "TavrixShopCartItem",
    "TavrixShopCartItemMetadata",
    "TavrixShopCartMetadata",
    "TavrixStockItemHistory",
    "TavrixUser",
    "TavrixUserGroup",
    "TavrixUserGroupMetadata",
    "TavrixUserMetadata",
    "TavrixUserSetting",
    "TavrixUserSettingMetadata",
    "TavrixAddressEnum",
    "TavrixExceptionEnum",
    "TavrixFileStorageEnum",
    "TavrixSimpleOrderProcessorStatusEnum",
    "TavrixException",
    "TavrixChatAreYouThere",
    "TavrixChatMessage",
    "TavrixChatUserEntered",
    "TavrixChatUserLeft",
    "TavrixChatWhoIsThere",
    "TavrixEntityChanged",
    "TavrixEntityCreated",
    "TavrixEntityDeleted",
    "TavrixEntityLocked",
    "TavrixEntityUnlocked",
    "TavrixFutureCallQueue",
    "TavrixMailQueue",
    "TavrixMaintenanceMode",
    "TavrixPreviewChanged",
    "TavrixServerTime",
    "TavrixThumbnailChanged",
    "TavrixSimpleOrderProcessorParameters",
    "MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload",
    "MailCampaignWeekDeadlineToAllManagersFutureCallPayload",
    "PdflibStavikScriptingPayload",
    "RabbitMqPdflibBlocksGeneratorPayload",
    "RabbitMqPreviewGeneratorPayload",
    "RabbitMqLettrixGeneratorPayload",
    "RabbitMqThumbnailGeneratorPayload",
    "TavrixCampaignManagerInfoResult",
    "TavrixCampaignUploaderInfoResult",
    "TavrixCampaignUserOrderInfoResult",
    "TavrixDeleteRecursiveResult",
    "TavrixDnaHistoryChangesResult",
    "TavrixEntityLocksAreLockedResult",
    "TavrixEntityLocksIsLockedResult",
    "TavrixFileStackResult",
    "TavrixFontInfoResult",
    "TavrixJsonImporterResult",
    "TavrixPdfBlockDim",
    "TavrixPdfMediaboxResult",
    "TavrixPdfTrimboxResult",
    "TavrixSimpleOrderProcessorResult",
    "TavrixSpreadsheetImportResult",
    "TavrixStockItemHistoryFetchResult",
    "TavrixStorageDescriptionResult",
    "TavrixValidationError",
    "TavrixValidationResult",
    "TavrixAdminActivateScriptsTalkback",
    "TavrixAdminActivateServerTalkback",
    "TavrixCampaignCreateAllUserOrderFoldersTalkback",
    "TavrixCampaignCreateProductionPackageTalkback",
    "TavrixDnaGetHistoryChangesTalkback",
    "TavrixEntityTalkback",
    "TavrixGenericProgressTalkback",
    "TavrixJsonImporterTalkback",
    "TavrixSpreadsheetImportTalkback",
    "TavrixWarmupFileCacheTalkback",
    "BrandListItem",
    "BrandListItems",
    "CachedBool",
    "CachedInt",
    "CachedString",
    "TavrixCampaignEmailLijstDnaItem",
    "TavrixChatMessages",
    "TavrixChatUser",
    "TavrixChatUsers",
    "TavrixEmailAttachment",
    "TavrixEmailInfo",
    "FutureCallInfo",
    "MachineMetrics",
    "NominatimPlace",
    "NominatimViewBox",
    "QueueMetrics",
};

// The enumerations of the registry travel as their index.
const EnumDesc& enumDesc(std::size_t i) {
  switch (i) {
    case 0: return describe(TavrixAddressEnum{});
    case 1: return describe(TavrixExceptionEnum{});
    case 2: return describe(TavrixFileStorageEnum{});
    default: return describe(TavrixSimpleOrderProcessorStatusEnum{});
  }
}
// Has to grow together with the cases of enumDesc. The loops stop at this count, so a fifth
// enumeration that is not counted would be looked up as a model, and a count that is too high
// would only repeat the default case.
constexpr std::size_t kEnumCount = 4;

constexpr std::string_view kProjectPrefix = "pod_tavrix.";

// The list is built on the first call, so a module can register from a static initialiser in
// another source file whatever order those files are initialised in.
std::vector<ModuleProtocol>& modules() {
  static std::vector<ModuleProtocol> list;
  return list;
}

// Because this does not return, functions with a result, such as toBool and deserializeModel, can
// end with a call to it.
[[noreturn]] void wrongKind(const Value& v, std::string_view expected) {
  throw TypeError("type '" + v.typeName() + "' is not a subtype of type '" + std::string(expected) + "'");
}

// The pointer is borrowed from the map that v holds, so v has to stay alive while it is used.
const ValueMap* mapOf(const Value& v) {
  if (v.isMap()) return v.asMap().get();
  return nullptr;
}

// A registered class by name: the model, the blob, the big integer or the
// enumeration index.
Value decodeRegistered(std::string_view name, const Value& data) {
  // The big integer and the blob have readers of their own and are handled before the search for a
  // description; registeredModel leaves them out for the same reason.
  if (name == "BiggerInt") {
    if (!data.isMapLike()) wrongKind(data, "BiggerInt");
    return Value(BiggerInt::fromJson(data));
  }
  if (name == "JsonBlob") {
    if (!data.isMapLike()) wrongKind(data, "JsonBlob");
    return Value(JsonBlob::fromMap(data));
  }
  for (std::size_t i = 0; i < kEnumCount; ++i) {
    const EnumDesc& e = enumDesc(i);
    if (name == e.name) {
      // Null is refused here with TypeError, whereas decodeBase turns null data into null.
      if (!data.isInt()) wrongKind(data, name);
      return checkEnumIndex(e, data.asInt());
    }
  }
  const ModelDesc* desc = findModelDesc(name);
  if (!desc) throw FormatException("No deserialization found for class name " + std::string(name));
  // The data may name yet another class, in which case deserializeModel dispatches once more and
  // checks the result against this description.
  return Value(ServiceProtocol::deserializeModel(*desc, data));
}

bool isEnumName(std::string_view name) {
  for (std::size_t i = 0; i < kEnumCount; ++i) {
    if (name == enumDesc(i).name) return true;
  }
  return false;
}

Value decodeBase(std::string_view name, const Value& data) {
  if (name == "null") return nullptr;
  // This stands before the name tests, so a name that reaches this point with null data gives null
  // even if it is unknown: "Foo" with null is null, "Foo" with 1 is a FormatException.
  if (data.isNull()) return nullptr;
  if (name == "int") return wirebase::toInt(data);
  if (name == "double") return wirebase::toReal(data);
  // Addresses and big integers stay texts; nothing is parsed, so a "BigInt" of "10" comes back as
  // the text "10".
  if (name == "String" || name == "Uri" || name == "BigInt") return wirebase::toText(data);
  if (name == "bool") return wirebase::toBool(data);
  if (name == "DateTime") return wirebase::toDateTime(data);
  if (name == "ByteData") return wirebase::toBytes(data);
  if (name == "Duration") return wirebase::toDuration(data);
  if (name == "UuidValue") return Value(UuidValue{wirebase::toText(data)});
  throw FormatException("No deserialization found for class name " + std::string(name));
}

}  // namespace

std::span<const std::string_view> ServiceProtocol::classNames() { return kClassNames; }

bool ServiceProtocol::isRegistered(std::string_view className) {
  return std::find(std::begin(kClassNames), std::end(kClassNames), className) != std::end(kClassNames);
}

std::optional<std::string> ServiceProtocol::getClassNameForType(const ModelDesc& desc) {
  // A module's description gives nothing here unless its bare name is also in the list.
  if (isRegistered(desc.className)) return std::string(desc.className);
  return std::nullopt;
}

std::optional<std::string> ServiceProtocol::getClassNameFromObjectJson(const Value& json) {
  const ValueMap* map = mapOf(json);
  if (!map) return std::nullopt;
  const Value* name = map->find("__className__");
  // An absent name and a null one both mean an unnamed object; a name of another kind, such as 5,
  // raises TypeError.
  if (!name || name->isNull()) return std::nullopt;
  if (!name->isString()) wrongKind(*name, "String?");
  return name->asString();
}

std::optional<std::string> ServiceProtocol::getClassNameForObject(const Value& value) {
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
    case Value::Kind::biggerInt: return "BiggerInt";
    case Value::Kind::jsonBlob: return "JsonBlob";
    case Value::Kind::map: {
      const Value* name = value.asMap()->find("__className__");
      // A name that is not a text is passed over here, unlike in getClassNameFromObjectJson, and
      // the map is then offered to the modules.
      if (name && name->isString()) {
        std::string text = name->asString();
        // With the prefix removed, "pod_tavrix.TavrixFile" becomes "TavrixFile", the form used in
        // the list of registered names.
        if (auto at = text.find(kProjectPrefix); at != std::string::npos) text.erase(at, kProjectPrefix.size());
        return text;
      }
      break;
    }
    case Value::Kind::model: {
      if (auto* m = dynamic_cast<const DescribedModel*>(value.asModel().get())) {
        const ModelDesc& d = m->modelDesc();
        // The bare name alone is not enough, since a module class may share it with a registered
        // one. Such a class has a prefixed wire name, fails the second test and is named by its
        // module below.
        if (isRegistered(d.className) && std::string_view(d.className) == d.wireName) return std::string(d.className);
        for (const auto& module : modules()) {
          // The wire name already carries the prefix and is returned whole, while the hooks below
          // return bare names that still need it.
          if (std::string_view(d.wireName).starts_with(module.prefix)) return std::string(d.wireName);
        }
      }
      break;
    }
    default: break;
  }
  // Reached by values that got no name above, such as the authentication models, which have no
  // ModelDesc. The first module that answers decides; a module without this hook is skipped.
  for (const auto& module : modules()) {
    if (!module.classNameForObject) continue;
    if (auto name = module.classNameForObject(value)) return module.prefix + *name;
  }
  return std::nullopt;
}

std::string ServiceProtocol::serializeWithClassName(const Value& value) {
  auto name = getClassNameForObject(value);
  // A value without a name is refused before anything is written, because the reader could not
  // choose a class. The integer 5 travels with "int" as its className and 5 as its data.
  if (!name) throw FormatException("No class name for a value of type " + value.typeName());
  return jsonEncode(Value::map({{"className", *name}, {"data", value}}));
}

Value ServiceProtocol::deserializeByClassName(const Value& envelope) {
  const ValueMap* map = mapOf(envelope);
  if (!map) throw FormatException("Invalid message: " + envelope.toString());
  const Value className = map->get("className");
  if (!className.isString()) throw FormatException("No deserialization found for class name " + className.toString());
  const std::string& name = className.asString();
  const Value data = map->get("data");
  // Registered names are tested first, so they win over a module prefix that happens to match.
  if (isRegistered(name)) return decodeRegistered(name, data);
  for (const auto& module : modules()) {
    // The first module with a matching prefix and a decoder has the last word: its exception for
    // an unknown bare name leaves this function, and the base kinds are not tried.
    if (name.starts_with(module.prefix) && module.deserializeByClassName) {
      // The name is changed in a copy, so the caller's envelope keeps its full name.
      // "pkg_trevano_module.RelationsGetRelationInfoQuery" reaches its module as
      // "RelationsGetRelationInfoQuery".
      auto stripped = std::make_shared<ValueMap>(*map);
      stripped->set("className", name.substr(module.prefix.size()));
      return module.deserializeByClassName(Value(stripped));
    }
  }
  return decodeBase(name, data);
}

const ModelDesc* ServiceProtocol::registeredModel(std::string_view className) {
  // Gives a description just for names that are read as records; big integers, blobs and
  // enumerations are registered too but are decoded in other ways.
  if (className == "BiggerInt" || className == "JsonBlob" || isEnumName(className) || !isRegistered(className)) {
    return nullptr;
  }
  return findModelDesc(className);
}

Value ServiceProtocol::deserializeAny(const Value& data) {
  if (auto name = getClassNameFromObjectJson(data)) {
    try {
      // The whole object serves as the data, its "__className__" entry included, because the
      // fields lie beside the name and not in an envelope of their own.
      return deserializeByClassName(Value::map({{"className", *name}, {"data", data}}));
    } catch (const FormatException&) {
      // An unknown class: no requested type to fall back on.
    }
  }
  throw TypeNotFoundError("No deserialization found for type of " + data.typeName());
}

namespace {

// Logs a field of a record that could not be read, or the element of a list
// field that could not (one row of its metadata, say: the other rows are
// read), once for each class, record id, field and element (the first
// 10,000 of them; later ones are not logged).
void reportUnreadableField(const ModelDesc& desc, const ValueMap& record, const FieldDesc& field,
                           const char* failure, const std::string& element) {
  static std::set<std::string> reported;
  const Value* id = record.find("id");
  // Records without an integer id share the mark "?", so for one class, field and element just the
  // first of them is logged.
  const std::string idText = id && id->isInt() ? std::to_string(id->asInt()) : "?";
  // A whole field called name in record 12 of TavrixFile gives "TavrixFile#12.name/"; the part
  // after the slash is empty unless a single element failed.
  std::string key = std::string(desc.className) + "#" + idText + "." + field.name + "/" + element;
  // The size is tested before the insertion, so a full set stops growing and its memory stays
  // bounded. A failed insertion means that this key was already logged.
  if (reported.size() >= 10000 || !reported.insert(std::move(key)).second) return;
  static const engine::log::Logger& log = engine::log::Logger::get("ServiceProtocol");
  const std::string what = element.empty() ? "the field '" + std::string(field.name) + "'"
                                           : "the " + element + " of the field '" + field.name + "'";
  log.warning(std::string(desc.className) + " " + idText + ": " + what + " cannot be read and is kept as stored (" +
              failure + ")");
}

}  // namespace

std::shared_ptr<DescribedModel> ServiceProtocol::deserializeModel(const ModelDesc& desc, const Value& data) {
  if (const ValueMap* map = mapOf(data)) {
    const Value* named = map->find("__className__");
    // An object that names the expected class skips the dispatch. Without this comparison a
    // registered name would lead back here with the same data and the calls would not end.
    if (named && named->isString() && named->asString() != desc.wireName) {
      Value decoded;
      // Kept apart from the value, because a successful decode can itself be null: an object named
      // "null" is found, decodes to null and then fails the type check below.
      bool found = true;
      try {
        decoded = deserializeByClassName(Value::map({{"className", *named}, {"data", data}}));
      } catch (const FormatException&) {
        found = false;  // not a class anybody knows: read it as the requested one
      }
      if (found) {
        auto model = decoded.isModel() ? std::dynamic_pointer_cast<DescribedModel>(decoded.asModel()) : nullptr;
        // Descriptions are compared by address, not by name, so a module class with the same bare
        // name does not pass. This relies on each class having a single description object.
        if (!model || &model->modelDesc() != &desc) {
          throw TypeError("type '" + (model ? std::string(model->modelDesc().className) : decoded.typeName()) +
                          "' is not a subtype of type '" + desc.className + "'");
        }
        return model;
      }
    }
    // Of a record (or a row) what can be read is read, and what cannot is
    // kept as it came (KeptEntries), reported once for the record.
    return readRecord(desc, data, [&](const FieldDesc& field, const char* failure, const std::string& element) {
      reportUnreadableField(desc, *map, field, failure, element);
    });
  }
  // Null ends here as well, so a caller that allows an absent record has to test for null first.
  wrongKind(data, desc.className);
}

// The order of registration is the order of search. Duplicates are not detected; a second entry
// with the same prefix would not be reached for decoding while the first has a decoder.
void ServiceProtocol::registerModule(ModuleProtocol module) { modules().push_back(std::move(module)); }

namespace wirebase {

std::int64_t toInt(const Value& v) {
  if (!v.isInt()) wrongKind(v, "int");
  return v.asInt();
}

double toReal(const Value& v) {
  if (!v.isNum()) wrongKind(v, "double");
  return v.asNum();
}

// The result refers to the text inside v and must not be used after v is gone; decodeBase puts it
// into a new value at once.
const std::string& toText(const Value& v) {
  if (!v.isString()) wrongKind(v, "String");
  return v.asString();
}

bool toBool(const Value& v) {
  if (v.isBool()) return v.asBool();
  // The integers 0 and 1 are accepted as flags. Another integer, such as 2, raises
  // TypeNotFoundError, while a text raises TypeError.
  if (v.isInt()) {
    if (v.asInt() == 0) return false;
    if (v.asInt() == 1) return true;
    throw TypeNotFoundError("No deserialization found for type bool of " + v.toString());
  }
  wrongKind(v, "bool");
}

DateTime toDateTime(const Value& v) {
  // Both wire forms are accepted: a text is parsed, and an integer is converted by wireDateTime.
  if (v.isString()) return DateTime::parse(v.asString());
  if (v.isInt()) return wireDateTime(v.asInt());
  wrongKind(v, "DateTime");
}

// Data that is not a text fails with TypeError, and a text with a broken frame or broken base64
// with FormatException.
ByteData toBytes(const Value& v) { return decodeByteDataText(toText(v)); }

Duration toDuration(const Value& v) {
  const std::int64_t ms = toInt(v);
  // The range is checked before the conversion, at both ends. Comparing with the negated limit
  // avoids negating ms, which would overflow for the lowest 64-bit value.
  if (ms > Duration::kMaxMilliseconds || ms < -Duration::kMaxMilliseconds) {
    throw FormatException("Duration out of range: " + std::to_string(ms) + " ms");
  }
  return Duration::fromMilliseconds(ms);
}

}  // namespace wirebase

}  // namespace tavrix

/*
 * Connects the authentication module's records to the service protocol: decodeAuth turns a named
 * envelope into a model, authClassName names such a model again, and registerAuthProtocol hands
 * both to ServiceProtocol as hooks. The protocol strips the module prefix before it calls
 * decodeAuth and puts it back on what authClassName returns, so both work with bare names, while
 * className() on the models gives the prefixed one.
 */
#include "protocol/client/auth_protocol.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "protocol/client/service_protocol.h"

namespace tavrix {
namespace auth = engine::rpc::auth;
namespace {

std::string prefixed(std::string_view name) { return std::string(auth::kClassPrefix) + std::string(name); }

// The module reads its classes from JSON; a field that is missing or of the
// wrong kind is the protocol's type failure.
template <class Read>
Value readAs(std::string_view name, const Value& data, Read read) {
  if (!data.isMap()) {
    throw TypeError("type '" + data.typeName() + "' is not a subtype of type '" + prefixed(name) + "'");
  }
  // The JSON library's exceptions and std::invalid_argument both become TypeError, so a caller
  // meets one failure type whichever of the two a field reader throws.
  try {
    return read(toOrderedJson(data));
  } catch (const nlohmann::json::exception& e) {
    throw TypeError(prefixed(name) + ": " + e.what());
  } catch (const std::invalid_argument& e) {
    throw TypeError(prefixed(name) + ": " + e.what());
  }
}

Value decodeAuth(const Value& envelope) {
  const std::string name = envelope.asMap()->get("className").asString();
  const Value data = envelope.asMap()->get("data");
  // Null data gives null whatever the class name is, so an unknown name with null data does not
  // reach the exception at the end.
  if (name == "null" || data.isNull()) return nullptr;
  if (name == auth::UserInfo::kClassName) {
    return readAs(name, data, [](const nlohmann::ordered_json& j) {
      return Value(ModelPtr(std::make_shared<AuthUserInfoModel>(auth::UserInfo::fromJson(j))));
    });
  }
  if (name == auth::AuthenticationResponse::kClassName) {
    return readAs(name, data, [](const nlohmann::ordered_json& j) {
      return Value(ModelPtr(std::make_shared<AuthResponseModel>(auth::AuthenticationResponse::fromJson(j))));
    });
  }
  throw FormatException("No deserialization found for class name " + prefixed(name));
}

std::optional<std::string> authClassName(const Value& value) {
  // An empty answer lets the protocol go on and ask the next module.
  if (!value.isModel()) return std::nullopt;
  const SerializableModel* model = value.asModel().get();
  if (dynamic_cast<const AuthUserInfoModel*>(model)) return std::string(auth::UserInfo::kClassName);
  if (dynamic_cast<const AuthResponseModel*>(model)) return std::string(auth::AuthenticationResponse::kClassName);
  return std::nullopt;
}

const bool kAuthProtocolRegistered = [] {
  registerAuthProtocol();
  return true;
}();

}  // namespace

ValueMapPtr AuthUserInfoModel::toJson() const { return fromOrderedJson(info_->toJson()).asMap(); }
std::string AuthUserInfoModel::className() const { return prefixed(auth::UserInfo::kClassName); }

ValueMapPtr AuthResponseModel::toJson() const { return fromOrderedJson(response_.toJson()).asMap(); }
std::string AuthResponseModel::className() const { return prefixed(auth::AuthenticationResponse::kClassName); }

void registerAuthProtocol() {
  // registerModule appends without looking for duplicates; the static's initialiser runs once even
  // under concurrent calls, so the module is listed once.
  static const bool once = [] {
    ServiceProtocol::registerModule(ModuleProtocol{
        .prefix = std::string(auth::kClassPrefix),
        .deserializeByClassName = decodeAuth,
        .classNameForObject = authClassName,
    });
    return true;
  }();
  (void)once;
  (void)kAuthProtocolRegistered;
}

}  // namespace tavrix

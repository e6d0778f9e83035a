/*
 * Makes the three calls to the back-office endpoint. Each method packs its arguments into a JSON
 * object under the names the module expects, and passes callReading a decoder that parses the
 * answer's text and has Protocol read it as the result type. The session id that
 * getConnectorHtmlGetUserStylesheets needs is the one authenticate gives.
 */
#include "protocol/backoffice/trevano_caller.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/rpc/rpc_client.h"
#include "protocol/backoffice/trevano_protocol.h"
#include "core/json/json_text.h"

namespace tavrix::trevano {
namespace {

using Json = nlohmann::ordered_json;

// Returns a function, not a value: the decoding runs once the answer's text is there. The Optional
// wrapper in the calls below lets an answer of nothing be read.
template <class T>
auto decodeAs() {
  return [](std::string_view answer) { return Protocol::instance().deserialize<T>(readJsonText(answer)); };
}

}  // namespace

engine::async::Future<std::optional<std::string>> EndpointTrevano::authenticate() {
  // account_ refers to the optional owned by Caller, so an account given to setAccount later is
  // seen by the next call. Its absence is reported through the future, so callers handle it like a
  // failed call.
  if (!account_) {
    return engine::async::Future<std::optional<std::string>>::error(std::logic_error(
        "no back-office account is set: give \"backOffice\" {\"relationNumber\", \"contact\"} in the session "
        "settings"));
  }
  Json arguments = Json::object();
  arguments["relationNumber"] = account_->relationNumber;
  arguments["contact"] = account_->contact;
  return caller().callReading<std::optional<std::string>>(name(), "authenticate", arguments,
                                                   decodeAs<Optional<std::string>>());
}

engine::async::Future<std::shared_ptr<HtmlGetUserStylesheetsResponse>>
EndpointTrevano::getConnectorHtmlGetUserStylesheets(std::string_view sessionId) {
  Json arguments = Json::object();
  arguments["sessionId"] = sessionId;
  return caller().callReading<std::shared_ptr<HtmlGetUserStylesheetsResponse>>(
      name(), "getConnectorHtmlGetUserStylesheets", arguments, decodeAs<Optional<HtmlGetUserStylesheetsResponse>>());
}

engine::async::Future<std::optional<std::vector<std::int64_t>>> EndpointTrevano::file(std::string_view url) {
  Json arguments = Json::object();
  arguments["url"] = url;
  return caller().callReading<std::optional<std::vector<std::int64_t>>>(name(), "file", arguments,
                                                                 decodeAs<Optional<std::vector<std::int64_t>>>());
}

}  // namespace tavrix::trevano

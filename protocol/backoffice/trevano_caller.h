#pragma once

// The client side of the Trevano back-office module's one endpoint,
// "pkg_trevano_module.trevano", reached through the service client: the
// module's caller and the endpoint object with the three calls the system
// makes of the back office.
//
//   authenticate {relationNumber, contact}        -> session id text, or nothing
//   getConnectorHtmlGetUserStylesheets {sessionId} -> HtmlGetUserStylesheetsResponse, or nothing
//   file {url}                                     -> the file's bytes as integers, or nothing
//
// Answers are read by the module's Protocol; a failed call or an answer that
// does not read as the result type fails the returned future. The account
// that "authenticate" sends is set by start-up from the session settings;
// without one, "authenticate" fails without calling.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"
#include "engine/rpc/endpoint_ref.h"
#include "protocol/backoffice/back_office_account.h"
#include "protocol/backoffice/messages/html_get_user_stylesheets_response.h"

namespace tavrix::trevano {

class EndpointTrevano final : public engine::rpc::EndpointRef {
 public:
  EndpointTrevano(engine::rpc::RpcClient& client, const std::optional<BackOfficeAccount>& account)
      : EndpointRef(client), account_(account) {}

  static constexpr std::string_view kName = "pkg_trevano_module.trevano";
  std::string_view name() const override { return kName; }

  // Opens a back-office session; its identifier, or nothing. Fails with
  // std::logic_error, without calling, while no account is set.
  engine::async::Future<std::optional<std::string>> authenticate();
  // The customer's stylesheet; an empty pointer when the back office has none.
  engine::async::Future<std::shared_ptr<HtmlGetUserStylesheetsResponse>> getConnectorHtmlGetUserStylesheets(
      std::string_view sessionId);
  // The bytes of a file of the back office, as integers; nothing when there is none.
  engine::async::Future<std::optional<std::vector<std::int64_t>>> file(std::string_view url);

 private:
  const std::optional<BackOfficeAccount>& account_;
};

// The module's caller: `modules.trevano` of the service client; its endpoint
// is `trevano`.
class Caller final : public engine::rpc::ModuleCaller {
 public:
  explicit Caller(engine::rpc::RpcClient& client, std::optional<BackOfficeAccount> account = std::nullopt)
      : ModuleCaller(client), account_(std::move(account)), trevano(client, account_) {}

  const std::optional<BackOfficeAccount>& account() const { return account_; }
  void setAccount(std::optional<BackOfficeAccount> account) { account_ = std::move(account); }

 private:
  std::optional<BackOfficeAccount> account_;

 public:
  EndpointTrevano trevano;
};

}  // namespace tavrix::trevano

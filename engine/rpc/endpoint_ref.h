#pragma once

// Bases of the endpoint objects and module callers that sit on the runtime's
// client: an endpoint keeps the client it was made with and names itself.

#include <string_view>

namespace engine::rpc {

class RpcClient;

class EndpointRef {
 public:
  explicit EndpointRef(RpcClient& caller) : caller_(caller) {}
  virtual ~EndpointRef() = default;
  EndpointRef(const EndpointRef&) = delete;
  EndpointRef& operator=(const EndpointRef&) = delete;

  // The endpoint's wire name.
  virtual std::string_view name() const = 0;
  RpcClient& caller() const { return caller_; }

 private:
  RpcClient& caller_;
};

// The caller of a module mounted in the service; its endpoints go through the
// same client.
class ModuleCaller {
 public:
  explicit ModuleCaller(RpcClient& client) : client_(client) {}
  virtual ~ModuleCaller() = default;
  ModuleCaller(const ModuleCaller&) = delete;
  ModuleCaller& operator=(const ModuleCaller&) = delete;

  RpcClient& client() const { return client_; }

 private:
  RpcClient& client_;
};

}  // namespace engine::rpc

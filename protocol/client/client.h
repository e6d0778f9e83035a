#pragma once

// The system's one connection to the Tavrix service: the remote-procedure
// runtime's client with one object per service endpoint (named as the
// endpoint) and the callers of the modules mounted in the service.

#include <string>

#include "engine/rpc/auth/auth_module.h"
#include "engine/rpc/rpc_client.h"
#include "protocol/backoffice/trevano_caller.h"
#include "protocol/client/client_endpoints.h"

namespace tavrix {

class Client : public engine::rpc::RpcClient, public ClientEndpoints {
 public:
  // host: the service address ("/" is appended when missing). The client
  // decodes the service's exceptions with the service protocol.
  Client(std::string host, engine::rpc::FailedCallHook failedCallHook, engine::rpc::ClientOptions options = {});

  struct Modules {
    explicit Modules(engine::rpc::RpcClient& client) : auth(client), trevano(client) {}
    engine::rpc::auth::Caller auth;
    ::tavrix::trevano::Caller trevano;
  };
  Modules modules;
};

}  // namespace tavrix

/*
 * Builds the client in base order: the RpcClient part comes first, because the endpoints and
 * module callers receive a reference to it.
 */
#include "protocol/client/client.h"

#include "protocol/client/tavrix_service_exception.h"

namespace tavrix {

Client::Client(std::string host, engine::rpc::FailedCallHook failedCallHook, engine::rpc::ClientOptions options)
    : RpcClient(std::move(host), &TavrixSerialization::instance(), std::move(failedCallHook), options),
      ClientEndpoints(static_cast<engine::rpc::RpcClient&>(*this)),
      modules(*this) {}

}  // namespace tavrix

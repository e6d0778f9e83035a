#include "app/entry/failed_call_handler.h"

#include <cerrno>
#include <exception>
#include <utility>

#include "core/reactive/navigator_key.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "engine/rpc/rpc_errors.h"

namespace tavrix {
namespace {

std::function<void(std::string_view)>& routeHandler() {
  static std::function<void(std::string_view)> handler;
  return handler;
}

std::string errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void setRootRouteHandler(std::function<void(std::string_view path)> handler) { routeHandler() = std::move(handler); }

bool isConnectionRefused(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const engine::rpc::ClientError& e) {
    return e.isConnectionRefused();
  } catch (const engine::rpc::ConnectError& e) {
    return e.osErrorCode() == ECONNREFUSED;
  } catch (...) {
    return false;
  }
}

void onFailedCall(const engine::rpc::CallContext&, std::exception_ptr error, const std::string& stackTrace) {
  engine::async::Scheduler::current().postMicrotask([error, stackTrace] {
    if (!error) return;
    const auto& logger = engine::log::Logger::get("Main");
    logger.severe(errorText(error));
    logger.severe(stackTrace);
  });
  if (isConnectionRefused(error) && navigatorKey()->currentContext() != nullptr) {
    // A copy: the router may replace the handler while it navigates.
    auto handler = routeHandler();
    if (handler) handler("/login");
  }
}

}  // namespace tavrix

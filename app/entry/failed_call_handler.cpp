#include "app/entry/failed_call_handler.h"

#include <cerrno>
#include <exception>
#include <utility>

#include "core/reactive/navigator_key.h"
#include "engine/async/error_text.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/view/page_router.h"

namespace tavrix {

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
    logger.severe(engine::async::errorText(error));
    logger.severe(stackTrace);
  });
  auto* root = navigatorKey()->currentContext();
  if (isConnectionRefused(error) && root != nullptr) {
    if (auto* router = engine::view::PageRouter::maybeOf(*root)) router->go("/login");
  }
}

}  // namespace tavrix

#include "app/entry/failed_call_handler.h"

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/entry/call_texts.h"
#include "app/session/session_manager.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/navigator_key.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/async/error_text.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/view/page_router.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_toast.h"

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

namespace {

bool isTimeout(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::rpc::TimeoutError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// A call that ran past its time-out is told in a toast; the calls that time
// out while it shows (a held service fails them all) add none.
void tellOfNoAnswer(engine::view::BuildContext& context) {
  static engine::view::ToastHandle shown;
  if (shown.isOpen()) return;
  if (context.getInheritedViewOfExactType<TavrixTextScope>() == nullptr) return;
  const CallTexts texts(TavrixText::of(context));
  try {
    shown = ZQToast({.title = shell::ZQText::make(std::string(texts.noAnswerTitle())), .text = shell::ZQText::make(std::string(texts.noAnswerInTime()))})
                .show(context, ErrorSeverity::warning);
  } catch (const std::logic_error&) {
    // No window layer to show it in (yet): the log has it.
  }
}

bool signedIn(engine::view::BuildContext& root) {
  auto session = ReadContext::maybeRead<SessionManager>(root);
  return session && session->isSignedIn();
}

}  // namespace

void onFailedCall(const engine::rpc::CallContext&, std::exception_ptr error, const std::string& stackTrace) {
  engine::async::Scheduler::current().postMicrotask([error, stackTrace] {
    if (!error) return;
    const auto& logger = engine::log::Logger::get("Main");
    logger.severe(engine::async::errorText(error));
    logger.severe(stackTrace);
  });
  auto* root = navigatorKey()->currentContext();
  // A signed-in session that loses the service keeps the user's place: the
  // session says so and waits for the service to answer again.
  if (isConnectionRefused(error) && root != nullptr && !signedIn(*root)) {
    if (auto* router = engine::view::PageRouter::maybeOf(*root)) router->go("/login");
  }
  if (isTimeout(error) && root != nullptr) tellOfNoAnswer(*root);
}

}  // namespace tavrix

#include "core/translations/text_area_listing_begin.inc"
#include "app/entry/call_texts.inc"
#include "core/translations/text_area_listing_end.inc"

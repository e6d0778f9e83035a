/*
 * Sorts the failures of service calls into kinds, logs them and produces a message for the user.
 * handleFailure is the main path: it logs, lets classify find the kind, and passes the failure to
 * the handler for it. Handlers that need details rethrow the stored exception to regain its type.
 * takeUnreadable stands apart and recognises failures that concern a single record, which can be
 * left out.
 */
#include "core/mixins/zq_client_call_mixin.h"

#include "engine/async/error_text.h"

#include "core/tracing/zq_tracer_mixin.h"
#include "engine/rpc/rpc_errors.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/records/tavrix_exception_enum.h"

namespace tavrix {

namespace {

const engine::log::Logger& clientCallMixinLogger() { return engine::log::Logger::get("ZQClientCallMixin"); }

// The remote-procedure framework's name followed by "Error".
constexpr std::string_view kFailureTag = "[RpcError]";

}  // namespace

// The failure must hold an exception, since rethrowing a null pointer is undefined. Handlers are
// tried from top to bottom, so a type derived from another one listed must stand above it.
ZQClientCallMixin::FailureKind ZQClientCallMixin::classify(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TavrixServiceException&) {
    return FailureKind::serviceException;
  } catch (const engine::rpc::ClientError& e) {
    switch (e.status()) {
      case 500: return FailureKind::internalServerError;
      case 404: return FailureKind::notFound;
      case 403: return FailureKind::forbidden;
      case 401: return FailureKind::unauthorized;
      case 400: return FailureKind::badRequest;
      // A status without a kind of its own, such as 502, counts as a general transport failure.
      default: return FailureKind::transport;
    }
  } catch (const engine::rpc::HttpError&) {
    return FailureKind::httpProtocol;
  } catch (const engine::rpc::TimeoutError&) {
    return FailureKind::timeout;
  } catch (...) {
    return FailureKind::unknown;
  }
}

void ZQClientCallMixin::handleFailure(const std::string& description, std::exception_ptr failure, bool fullKinds) {
  // Logging comes first, so the failure is on record whatever its kind turns out to be.
  logError(description, failure);
  FailureKind kind = classify(failure);
  // Callers that do not ask for the full kinds get the general error message for protocol errors
  // and timeouts, instead of the http one.
  if (!fullKinds && (kind == FailureKind::httpProtocol || kind == FailureKind::timeout)) kind = FailureKind::unknown;
  switch (kind) {
    case FailureKind::serviceException:
      handleSerializableException(failure);
      break;
    case FailureKind::internalServerError:
    case FailureKind::notFound:
    case FailureKind::forbidden:
    case FailureKind::unauthorized:
    case FailureKind::badRequest:
    case FailureKind::transport:
      shouldRetry(failure);
      handleTransportError(failure, kind);
      break;
    case FailureKind::httpProtocol:
    case FailureKind::timeout:
      handleHttpException();
      break;
    case FailureKind::unknown:
      handleUnknownError();
      break;
  }
}

// An empty result means the failure is not about one unreadable element, or that there was none,
// and the caller has to deal with it otherwise. A recognised one is already logged here: as
// information when the record is merely too large, as a warning when it could not be read.
std::optional<ZQClientCallMixin::Unreadable> ZQClientCallMixin::takeUnreadable(const std::string& description,
                                                                               const std::exception_ptr& failure) {
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const engine::rpc::UnreadableElementError& e) {
    // The size error sits inside the element error as its cause. A missing cause counts as not too
    // large, so such a record is reported as unreadable.
    if (isTooLarge(e.cause())) {
      clientCallMixinLogger().info(description + ": a record too large to be read is left out (" + e.what() + ")");
      return Unreadable::tooLarge;
    }
    clientCallMixinLogger().warning(description + ": a record could not be read and is left out (" + e.what() + ")");
    return Unreadable::unreadable;
  } catch (...) {
  }
  return std::nullopt;
}

// Accepts a null pointer, unlike classify.
bool ZQClientCallMixin::isTooLarge(const std::exception_ptr& failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const engine::rpc::MessageTooLargeError&) {
    return true;
  } catch (...) {
  }
  return false;
}

void ZQClientCallMixin::logError(const std::string& description, std::exception_ptr failure) {
  ZQTracerMixin::static_trace(clientCallMixinLogger(), std::string(kFailureTag) + " " + description + " → " + engine::async::errorText(failure));
}

// Does nothing for other exception types, which the last handler swallows.
void ZQClientCallMixin::handleSerializableException(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TavrixServiceException& e) {
    const std::string type(toString(e.errorType()));
    // Without a message from the service, the user text falls back to the error type's name.
    const std::string text = e.message() ? *e.message() : type + " → (no message)";
    showUserMessage(text);
    ZQTracerMixin::static_trace(clientCallMixinLogger(), "[TavrixException] " + type + " → " + e.message().value_or("null"));
  } catch (...) {
  }
}

// Relies on the kind already found by classify. Kinds without a text of their own get the network
// message.
void ZQClientCallMixin::handleTransportError(std::exception_ptr failure, FailureKind kind) {
  switch (kind) {
    case FailureKind::internalServerError:
      showUserMessage("The server encountered an internal error. Please try again later.");
      break;
    case FailureKind::notFound:
      showUserMessage("The requested resource could not be found.");
      break;
    case FailureKind::forbidden:
      showUserMessage("You do not have permission to perform this action.");
      break;
    case FailureKind::unauthorized:
      showUserMessage("You are not authorized. Please sign in again.");
      break;
    case FailureKind::badRequest:
      showUserMessage("The request was invalid. Please check your input and try again.");
      break;
    default:
      showUserMessage("A network error occurred.");
      break;
  }
  ZQTracerMixin::static_trace(clientCallMixinLogger(), engine::async::errorText(failure));
}

void ZQClientCallMixin::handleHttpException() { showUserMessage("An unexpected http exception occurred."); }

void ZQClientCallMixin::handleUnknownError() { showUserMessage("An unexpected error occurred."); }

// The handlers above all send their user texts through here, where they are written to the trace
// with a "[UserMessage]" tag.
void ZQClientCallMixin::showUserMessage(const std::string& text) {
  ZQTracerMixin::static_trace(clientCallMixinLogger(), "[UserMessage] " + text);
}

bool ZQClientCallMixin::shouldRetry(std::exception_ptr failure) {
  ZQTracerMixin::static_trace(clientCallMixinLogger(), engine::async::errorText(failure));
  return false;
}

}  // namespace tavrix

#include "protocol/client/tavrix_service_exception.h"

#include <nlohmann/json.hpp>

#include "protocol/client/service_protocol.h"
#include "protocol/client/wire_json.h"
#include "protocol/messages/tavrix_exception.h"

namespace tavrix {

std::string describe(const TavrixException& e) {
  return "TavrixException(message: " + e.message.value_or("null") + ", errorType: TavrixExceptionEnum." +
         std::string(toString(e.errorType)) + ", stackTrace: " + e.stackTrace.value_or("null") + ")";
}

TavrixServiceException::TavrixServiceException(std::shared_ptr<const TavrixException> exception)
    : exception_(std::move(exception)) {
  setWhat(describe(*exception_));
}

TavrixExceptionEnum TavrixServiceException::errorType() const { return exception_->errorType; }
const std::optional<std::string>& TavrixServiceException::message() const { return exception_->message; }
const std::optional<std::string>& TavrixServiceException::stackTrace() const { return exception_->stackTrace; }

const TavrixSerialization& TavrixSerialization::instance() {
  static const TavrixSerialization serialization;
  return serialization;
}

std::exception_ptr TavrixSerialization::decodeException(const nlohmann::ordered_json& envelope) const {
  Value decoded = ServiceProtocol::deserializeByClassName(fromWire(envelope));
  if (!decoded.isModel()) return nullptr;
  auto exception = std::dynamic_pointer_cast<const TavrixException>(decoded.asModel());
  if (!exception) return nullptr;
  return std::make_exception_ptr(TavrixServiceException(std::move(exception)));
}

}  // namespace tavrix

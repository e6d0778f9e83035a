#include "engine/rpc/call_answer.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

#include "engine/rpc/json_reading.h"
#include "engine/rpc/rpc_errors.h"
#include "engine/rpc/serialization.h"

namespace engine::rpc {

namespace {

// The failure of an answer with a status other than 200: the service's
// exception when the body carries one, else the status failure.
std::exception_ptr answerFailure(unsigned status, std::string_view body, const SerializationManager* serialization) {
  if (serialization && !body.empty()) {
    auto json = parseJson(body, false);
    if (!json.is_discarded() && json.is_object() && json.contains("className")) {
      try {
        if (auto error = serialization->decodeException(json)) return error;
      } catch (...) {
        // An envelope that does not decode falls through to the status.
      }
    }
  }
  switch (status) {
    case 400:
      return std::make_exception_ptr(BadRequestError(std::string(body)));
    case 401:
      return std::make_exception_ptr(UnauthorizedError());
    case 403:
      return std::make_exception_ptr(ForbiddenError());
    case 404:
      return std::make_exception_ptr(NotFoundError());
    case 500:
      return std::make_exception_ptr(InternalServerError());
    default:
      return std::make_exception_ptr(ClientError("Unknown error, data: " + std::string(body), static_cast<int>(status)));
  }
}

}  // namespace

void checkCallAnswer(unsigned status, std::string_view body, const SerializationManager* serialization) {
  if (status != 200) std::rethrow_exception(answerFailure(status, body, serialization));
}

nlohmann::ordered_json readCallAnswer(unsigned status, std::string_view body,
                                      const SerializationManager* serialization, bool readResult) {
  checkCallAnswer(status, body, serialization);
  if (!readResult) return nullptr;
  return parseJson(body);
}

}  // namespace engine::rpc

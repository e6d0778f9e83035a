#pragma once

// The text of an error as futures and streams carry it (a
// std::exception_ptr), for logs and messages: what() of a std::exception,
// a thrown text as it is, "unknown error" for anything else (and for an
// empty what()), and an empty text for no error. The one error-text helper
// of the project.
//
//   work.catchError([](std::exception_ptr error) { logger().warning(errorText(error)); });

#include <exception>
#include <string>

namespace engine::async {

std::string errorText(std::exception_ptr error);

}  // namespace engine::async

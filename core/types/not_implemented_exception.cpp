/*
 * Builds the prefixed what() text first, then moves the bare message into its field.
 */
#include "core/types/not_implemented_exception.h"

namespace tavrix {

NotImplementedException::NotImplementedException(std::string message)
    : std::runtime_error("NotImplementedException: message=" + message), message_(std::move(message)) {}

}  // namespace tavrix

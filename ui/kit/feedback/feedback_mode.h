#pragma once

#include <string>

namespace tavrix {

// Using the application through the overlay, or drawing over it.
enum class FeedbackMode { navigate, draw };
// "FeedbackMode.draw".
std::string toString(FeedbackMode mode);

}  // namespace tavrix

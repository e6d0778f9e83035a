#pragma once

// The user-facing text of each kind of service exception, in English or Dutch.

#include <string_view>

#include "protocol/records/tavrix_exception_enum.h"

namespace tavrix {

class TavrixText;

class TavrixExceptionEnumExtension {
 public:
  // The Dutch text when the translations are Dutch (TavrixTextNl), else the
  // English one.
  static std::string_view getMessage(TavrixExceptionEnum kind, const TavrixText& texts);
};

}  // namespace tavrix

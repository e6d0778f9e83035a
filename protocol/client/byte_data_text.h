#pragma once

// Byte data on the service's wire: the text "decode('" + base64 + "', 'base64')".

#include <string>
#include <string_view>

#include "core/values/value.h"

namespace tavrix {

std::string encodeByteDataText(const ByteData& bytes);

// Throws FormatException when the frame is missing or wrong, or when the
// inner text is no base64.
ByteData decodeByteDataText(std::string_view text);

}  // namespace tavrix

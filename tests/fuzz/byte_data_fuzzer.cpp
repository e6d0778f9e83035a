// The byte-data frame "decode('<base64>', 'base64')": a text reads or fails
// with FormatException, and the bytes it gives are written as a frame that
// reads to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/values/errors.h"
#include "protocol/client/byte_data_text.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteData bytes;
  try {
    bytes = decodeByteDataText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const FormatException&) {
    return 0;
  }
  const ByteData again = decodeByteDataText(encodeByteDataText(bytes));
  if (again.size() != bytes.size() || (bytes.size() > 0 && *again.bytes != *bytes.bytes)) std::abort();
  return 0;
}

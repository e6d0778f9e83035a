// The JSON text reader: any text either reads or fails with FormatException
// (JsonObjectV2 never fails), and what reads is written back as text that
// reads to the same text again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  JsonObjectV2::fromJsonString(text)->toString();
  Value value;
  try {
    value = jsonDecode(text);
  } catch (const FormatException&) {
    if (isJsonText(text)) std::abort();
    return 0;
  }
  if (!isJsonText(text)) std::abort();
  const std::string written = jsonEncode(value);
  if (jsonEncode(jsonDecode(written)) != written) std::abort();
  jsonEncode(value, 2);
  return 0;
}

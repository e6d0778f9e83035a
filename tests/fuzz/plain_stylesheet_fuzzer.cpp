// The plain form of the back office's stylesheet: any JSON object reads or
// fails with TypeError, and what reads is written back as JSON that reads to
// the same stylesheet.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "protocol/backoffice/api/html_get_user_stylesheets_response.h"

using namespace tavrix;
using Stylesheet = backoffice_api::HtmlGetUserStylesheetsResponse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Value json;
  try {
    json = jsonDecode(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const FormatException&) {
    return 0;
  }
  Stylesheet stylesheet;
  try {
    stylesheet = Stylesheet::fromJson(json);
  } catch (const TypeError&) {
    return 0;
  }
  const std::string written = jsonEncode(stylesheet.toJson());
  if (jsonEncode(Stylesheet::fromJson(jsonDecode(written)).toJson()) != written) std::abort();
  return 0;
}

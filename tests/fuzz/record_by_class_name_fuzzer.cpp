// Decoding by class name, as every stream element, push message and failed
// call's body is decoded: an envelope {"className", "data"} gives its value or
// one of the protocol's four failures (format, type, type not found,
// argument). A decoded record writes itself back as JSON that decodes again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"
#include "protocol/client/service_protocol.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Value envelope;
  try {
    envelope = jsonDecode(text);
  } catch (const FormatException&) {
    return 0;
  }
  Value decoded;
  try {
    decoded = ServiceProtocol::deserializeByClassName(envelope);
  } catch (const FormatException&) {
    return 0;
  } catch (const TypeError&) {
    return 0;
  } catch (const TypeNotFoundError&) {
    return 0;
  } catch (const ArgumentError&) {
    return 0;
  }
  if (!decoded.isModel()) return 0;
  const std::string written = jsonEncode(Value(decoded.asModel()->toJson()));
  const Value again = ServiceProtocol::deserializeAny(jsonDecode(written));
  if (!again.isModel() || jsonEncode(Value(again.asModel()->toJson())) != written) std::abort();
  return 0;
}

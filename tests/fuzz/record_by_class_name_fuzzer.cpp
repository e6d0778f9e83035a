// Decoding by class name, as every stream element, push message and failed
// call's body is decoded: an envelope {"className", "data"} gives its value or
// one of the protocol's four failures (format, type, type not found,
// argument). A decoded record writes itself back as JSON that decodes again.
// An input whose first byte is below the number of registered classes gives
// the data of an envelope that names that class; any other input is the
// whole envelope's text.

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
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto classNames = ServiceProtocol::classNames();
  const bool named = size > 0 && data[0] < classNames.size();
  if (named) text.remove_prefix(1);
  Value envelope;
  try {
    envelope = jsonDecode(text);
  } catch (const FormatException&) {
    return 0;
  }
  if (named) envelope = Value::map({{"className", std::string(classNames[data[0]])}, {"data", envelope}});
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

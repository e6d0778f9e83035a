// The wire reader: a service answer parses (or is refused as a parse error),
// converts to values and back to the same tree, and decodes as the answer
// types of the endpoints or fails with one of the protocol's failures.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/errors.h"
#include "engine/rpc/json_reading.h"
#include "protocol/client/wire_json.h"
#include "protocol/client/wire_json_decode.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

using namespace tavrix;
using Json = nlohmann::ordered_json;

namespace {

void expectDocumentedFailure(const std::function<void()>& decode) {
  try {
    decode();
  } catch (const FormatException&) {
  } catch (const TypeError&) {
  } catch (const TypeNotFoundError&) {
  } catch (const ArgumentError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Json json = engine::rpc::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), false);
  if (json.is_discarded()) return 0;
  const Json tree = toWire(fromWire(json));
  if (toWire(fromWire(tree)) != tree) std::abort();
  expectDocumentedFailure([&] { WireJson<std::vector<std::shared_ptr<TavrixFile>>>::decode(json); });
  expectDocumentedFailure([&] { WireJson<std::shared_ptr<TavrixFolder>>::decode(json); });
  expectDocumentedFailure([&] { WireJson<std::vector<std::int64_t>>::decode(json); });
  expectDocumentedFailure([&] { WireJson<std::map<std::string, std::string>>::decode(json); });
  expectDocumentedFailure([&] { WireJson<std::vector<Duration>>::decode(json); });
  expectDocumentedFailure([&] { WireJson<std::vector<DateTime>>::decode(json); });
  expectDocumentedFailure([&] { WireJson<std::optional<ByteData>>::decode(json); });
  expectDocumentedFailure([&] { WireJson<bool>::decode(json); });
  expectDocumentedFailure([&] { WireJson<AnyValue>::decode(json); });
  return 0;
}

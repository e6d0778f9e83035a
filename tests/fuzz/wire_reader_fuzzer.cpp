// The wire reader: a service answer parses (or is refused as a parse error),
// converts to values and back to the same tree, and decodes as the answer
// types of the endpoints or fails with one of the protocol's failures; an
// answer of records read straight from its text gives the records (or the
// failure) that its tree gives.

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

#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "engine/rpc/json_reading.h"
#include "protocol/client/wire_json.h"
#include "protocol/client/wire_json_decode.h"
#include "protocol/client/wire_text.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

using namespace tavrix;
using Json = nlohmann::ordered_json;

namespace {

// A decoded answer as text, or the failure's type and text: the parser's
// failure or one of the protocol's (anything else escapes).
template <class T>
std::string describe(const T& result) {
  if constexpr (requires { result.size(); result.begin(); }) {
    std::string out = "[";
    for (const auto& element : result) out += describe(element) + ",";
    return out + "]";
  } else {
    return result ? jsonEncode(Value(result)) : std::string("null");
  }
}

template <class Decode>
std::string outcome(Decode decode) {
  try {
    return describe(decode());
  } catch (const nlohmann::json::exception& e) {
    return std::string("json: ") + e.what();
  } catch (const FormatException& e) {
    return std::string("FormatException: ") + e.what();
  } catch (const TypeError& e) {
    return std::string("TypeError: ") + e.what();
  } catch (const TypeNotFoundError& e) {
    return std::string("TypeNotFoundError: ") + e.what();
  } catch (const ArgumentError& e) {
    return std::string("ArgumentError: ") + e.what();
  }
}

// An answer's text read in one pass gives what its tree gives.
template <class T>
void expectSameAsTree(std::string_view text) {
  const std::string straight = outcome([&] { return WireText<T>::decode(text); });
  const std::string throughTree = outcome([&] { return WireJson<T>::decode(engine::rpc::parseJson(text)); });
  if (straight != throughTree) std::abort();
}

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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  expectSameAsTree<std::vector<std::shared_ptr<TavrixFile>>>(text);
  expectSameAsTree<Nullable<TavrixFolder>>(text);
  expectSameAsTree<std::shared_ptr<TavrixFile>>(text);
  const Json json = engine::rpc::parseJson(text, false);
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

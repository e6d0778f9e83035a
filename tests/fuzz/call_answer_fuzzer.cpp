// The remote-call answer reader with its headers: the input is an answer as
// "status\n", header lines "Name: value\n", an empty line and the body. The
// headers read as libsoup reads them, the body is counted against the
// announced length and a limit, and the answer gives the result's JSON or
// fails with one of the reader's documented failures: a body over the limit
// or cut short, a status failure, the service's exception decoded from the
// body, or a body that is no JSON (or holds a number beyond its range).

#include <libsoup/soup.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/rpc/body_limit.h"
#include "engine/rpc/call_answer.h"
#include "engine/rpc/rpc_errors.h"
#include "protocol/client/tavrix_service_exception.h"

namespace {

constexpr std::uint64_t kLimit = 4096;

// The next line of text, without its end; the text moves past it.
std::string_view nextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  unsigned status = 0;
  const std::string_view statusLine = nextLine(input);
  std::from_chars(statusLine.data(), statusLine.data() + statusLine.size(), status);

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (std::string_view line = nextLine(input); !line.empty(); line = nextLine(input)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) continue;
    std::string name(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (name.find('\0') != std::string::npos) continue;
    const std::string valueText(value.substr(0, value.find('\0')));
    soup_message_headers_append(headers, name.c_str(), valueText.c_str());
  }
  const std::string_view body = input;

  try {
    engine::rpc::BodyLimit limit(headers, kLimit, "the answer");
    // The body arrives in pieces, as it does from the network.
    for (std::size_t at = 0; at < body.size(); at += 1000) limit.add(std::min<std::size_t>(1000, body.size() - at));
    limit.end();
    const auto result = engine::rpc::readCallAnswer(status, body, &tavrix::TavrixSerialization::instance());
    if (status != 200) std::abort();  // only a 200 answer gives a result
    if (result.dump().empty()) std::abort();
  } catch (const engine::rpc::RpcError&) {
  } catch (const engine::rpc::SerializableException&) {
  } catch (const nlohmann::json::parse_error&) {
  } catch (const nlohmann::json::out_of_range&) {  // a number beyond the range of its type
  }
  soup_message_headers_unref(headers);
  return 0;
}

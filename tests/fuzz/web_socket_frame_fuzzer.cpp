// The WebSocket readers of what the other side sends: the frame headers of
// a run of frames, read as the service's and as a client's (each reads,
// waits for more, or names what breaks the protocol; a header never claims
// more than the bytes hold before they have arrived, and a client's carries
// the masking key that follows its length), the handshake's answer (opens
// or says why not), and the UTF-8 check, which agrees with GLib's check run
// past each NUL.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <glib.h>

#include "engine/rpc/web_socket_protocol.h"

namespace ws = engine::rpc::ws;

namespace {

// GLib's check, which stops at a NUL: carried on past each one.
bool utf8ByGLib(std::string_view bytes) {
  while (!bytes.empty()) {
    const gchar* end = nullptr;
    if (g_utf8_validate_len(bytes.data(), bytes.size(), &end)) return true;
    if (*end != '\0') return false;
    bytes.remove_prefix(static_cast<std::size_t>(end - bytes.data()) + 1);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  for (const ws::Sender sender : {ws::Sender::service, ws::Sender::client}) {
    const std::size_t keyBytes = sender == ws::Sender::client ? 4 : 0;
    std::string_view rest = bytes;
    while (true) {
      std::string problem;
      const auto header = ws::readFrameHeader(rest, problem, sender);
      if (!header || !problem.empty()) break;
      if (header->headerLength < 2 + keyBytes || header->headerLength > 10 + keyBytes ||
          header->headerLength > rest.size()) {
        std::abort();
      }
      if (keyBytes && rest.substr(header->headerLength - 4, 4) !=
                          std::string_view(reinterpret_cast<const char*>(header->mask.data()), 4)) {
        std::abort();
      }
      const bool control = static_cast<unsigned>(header->opcode) >= 0x8;
      if (control && (!header->fin || header->payloadLength > 125)) std::abort();
      if (rest.size() - header->headerLength < header->payloadLength) break;
      rest.remove_prefix(header->headerLength + static_cast<std::size_t>(header->payloadLength));
    }
  }

  if (const auto end = ws::handshakeAnswerEnd(bytes)) {
    if (*end > bytes.size() || bytes.substr(*end - 4, 4) != "\r\n\r\n") std::abort();
    const std::string key = "dGhlIHNhbXBsZSBub25jZQ==";
    (void)ws::checkHandshakeAnswer(bytes.substr(0, *end), key);
  }

  if (ws::isUtf8(bytes) != utf8ByGLib(bytes)) std::abort();
  return 0;
}

#pragma once

// The WebSocket protocol (RFC 6455) without any I/O: the opening
// handshake's request and the check of its answer, the frame headers of what
// either side sends (the service's plain, the client's masked), the frames
// each side writes, and the UTF-8 check of a whole text message.
// GioWebSocketConnector drives the client's side over a socket connection;
// the fake service speaks the service's side with the same pieces.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::rpc::ws {

enum class Opcode : std::uint8_t {
  continuation = 0x0,
  text = 0x1,
  binary = 0x2,
  close = 0x8,
  ping = 0x9,
  pong = 0xA,
};

// Close codes the client sends.
inline constexpr std::uint16_t kCloseNormal = 1000;
inline constexpr std::uint16_t kCloseProtocolError = 1002;
inline constexpr std::uint16_t kCloseBadData = 1007;

// A random key for the handshake: 16 bytes in base64.
std::string newHandshakeKey();
// What the service must answer to that key in Sec-WebSocket-Accept.
std::string acceptFor(std::string_view key);

// The opening request for path (with its query) on host. hostHeader is the
// host as the Host header names it (with the port when it is not the
// scheme's own).
std::string handshakeRequest(std::string_view hostHeader, std::string_view path, std::string_view key);

// The end of the answer's header (just past the empty line), once it has all
// arrived; nullopt while more is to come.
std::optional<std::size_t> handshakeAnswerEnd(std::string_view received);

// Checks the service's answer (its status line and headers, up to the empty
// line) to the request made with key: empty when it opened the WebSocket,
// else why not.
std::string checkHandshakeAnswer(std::string_view answer, std::string_view key);

// Who sent a frame: a client masks every frame, the service none.
enum class Sender : std::uint8_t { service, client };

// The header of a frame.
struct FrameHeader {
  bool fin = false;
  Opcode opcode = Opcode::continuation;
  std::uint64_t payloadLength = 0;
  // With the masking key, when there is one.
  std::size_t headerLength = 0;
  // The masking key of a client's frame.
  std::array<unsigned char, 4> mask{};
};

// Reads a frame header of the sender at the start of bytes: nullopt while it
// has not all arrived; a header, or in problem what breaks the protocol
// (reserved bits, an unknown opcode, a masked frame of the service or an
// unmasked one of a client, a control frame that is fragmented or longer
// than 125 bytes, a length beyond 63 bits).
std::optional<FrameHeader> readFrameHeader(std::string_view bytes, std::string& problem,
                                           Sender sender = Sender::service);

// Unmasks (or masks) a payload in place with the key of its frame.
void applyMask(char* data, std::size_t size, const std::array<unsigned char, 4>& mask);

// Appends one final frame of the client to out, masked with a fresh key.
void appendClientFrame(std::string& out, Opcode opcode, std::string_view payload);
// Appends the header of one final, unmasked frame of the service that
// announces payloadLength bytes; appendServiceFrame the frame with its
// payload.
void appendServiceFrameHeader(std::string& out, Opcode opcode, std::uint64_t payloadLength);
void appendServiceFrame(std::string& out, Opcode opcode, std::string_view payload);
// The payload of a close frame: the code and the reason.
std::string closePayload(std::uint16_t code, std::string_view reason = {});

// Whether bytes are UTF-8 (U+0000 included, as the protocol wants it).
bool isUtf8(std::string_view bytes);

}  // namespace engine::rpc::ws

/*
 * Builds and parses both halves of the WebSocket exchange on plain strings, so the caller does the
 * reading and writing and keeps the buffers. The opening goes through newHandshakeKey,
 * handshakeRequest, handshakeAnswerEnd and checkHandshakeAnswer, and the same key must be passed
 * to the request and to the check. After that, readFrameHeader is called at the start of each
 * frame, and applyMask uncovers a client's payload. The functions share no state except a pool of
 * random bytes per thread, which feeds handshake keys and frame masks.
 */
#include "engine/rpc/web_socket_protocol.h"

#include <glib.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace engine::rpc::ws {

namespace {

// The suffix that the accept key hashes with the request's key.
constexpr std::string_view kAcceptSuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Random bytes from the kernel's generator, taken a block at a time.
void randomBytes(unsigned char* out, std::size_t count) {
  // Each thread has its own pool, so no lock is needed. used starts at the pool's size, which
  // means "empty" and makes the first call fill it.
  thread_local std::array<unsigned char, 256> pool;
  thread_local std::size_t used = pool.size();
  while (count > 0) {
    if (used == pool.size()) {
      std::size_t filled = 0;
      while (filled < pool.size()) {
        // getrandom may give fewer bytes than asked, or -1 when a signal interrupts it; only a
        // positive count moves filled on, and the loop asks for the remainder.
        const ssize_t n = ::getrandom(pool.data() + filled, pool.size() - filled, 0);
        if (n > 0) filled += static_cast<std::size_t>(n);
      }
      used = 0;
    }
    // A request may straddle two fills: with 254 bytes used and 4 wanted, 2 come from the old
    // block and 2 from the next.
    const std::size_t take = std::min(count, pool.size() - used);
    std::memcpy(out, pool.data() + used, take);
    used += take;
    out += take;
    count -= take;
  }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because the views need not end in a NUL, and a prefix would
  // otherwise pass as equal. GLib's ASCII comparison does not depend on the locale.
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whether a comma-separated header value holds the token.
bool holdsToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    // At the last item comma is npos, and substr then takes all that is left. "keep-alive,
    // Upgrade" yields "keep-alive", then "Upgrade" once its leading space is trimmed.
    if (equalsIgnoringCase(trimmed(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

std::string newHandshakeKey() {
  unsigned char bytes[16];
  randomBytes(bytes, sizeof bytes);
  // GLib allocates the text, so it is copied and freed with g_free; 16 bytes become 24 characters,
  // padding included.
  gchar* encoded = g_base64_encode(bytes, sizeof bytes);
  std::string key = encoded;
  g_free(encoded);
  return key;
}

std::string acceptFor(std::string_view key) {
  GChecksum* sha1 = g_checksum_new(G_CHECKSUM_SHA1);
  // The key is hashed as the base64 text that was sent, not as the 16 bytes it encodes.
  g_checksum_update(sha1, reinterpret_cast<const guchar*>(key.data()), static_cast<gssize>(key.size()));
  g_checksum_update(sha1, reinterpret_cast<const guchar*>(kAcceptSuffix.data()),
                    static_cast<gssize>(kAcceptSuffix.size()));
  guint8 digest[20];
  // Goes in as the room in digest and comes back as the bytes written: 20 for SHA-1, which make 28
  // characters of base64.
  gsize length = sizeof digest;
  g_checksum_get_digest(sha1, digest, &length);
  g_checksum_free(sha1);
  gchar* encoded = g_base64_encode(digest, length);
  std::string accept = encoded;
  g_free(encoded);
  return accept;
}

std::string handshakeRequest(std::string_view hostHeader, std::string_view path, std::string_view key) {
  std::string request;
  // A request line needs a target, so an empty path asks for the root. The path, host and key go
  // in verbatim; the caller has to pass them already encoded.
  request.append("GET ").append(path.empty() ? "/" : path).append(" HTTP/1.1\r\n");
  request.append("Host: ").append(hostHeader).append("\r\n");
  request.append("Upgrade: websocket\r\nConnection: Upgrade\r\n");
  request.append("Sec-WebSocket-Key: ").append(key).append("\r\n");
  request.append("Sec-WebSocket-Version: 13\r\n\r\n");
  return request;
}

std::optional<std::size_t> handshakeAnswerEnd(std::string_view received) {
  const std::size_t end = received.find("\r\n\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  // Counts the four bytes of the separator too. Whatever lies beyond this offset already belongs
  // to the first frames and must be kept for readFrameHeader.
  return end + 4;
}

std::string checkHandshakeAnswer(std::string_view answer, std::string_view key) {
  std::size_t lineEnd = answer.find("\r\n");
  const std::string_view statusLine = answer.substr(0, lineEnd);
  // "HTTP/1.1 101 Switching Protocols"
  const std::size_t space = statusLine.find(' ');
  const std::string_view status = space == std::string_view::npos ? std::string_view{} : statusLine.substr(space + 1, 3);
  if (!statusLine.starts_with("HTTP/1.1 ") || status != "101") {
    // The refused status line is quoted for diagnosis, cut to 200 bytes so that a peer's long line
    // does not swell the message.
    return "The service did not open the WebSocket (" + std::string(statusLine.substr(0, 200)) + ")";
  }
  bool upgrade = false;
  bool connection = false;
  bool accepted = false;
  // Computed once, before the headers are walked, since they may come in any order; the missing
  // ones can only be judged after the loop.
  const std::string expected = acceptFor(key);
  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view{} : answer.substr(lineEnd + 2);
  while (!rest.empty()) {
    lineEnd = rest.find("\r\n");
    const std::string_view line = rest.substr(0, lineEnd);
    rest = lineEnd == std::string_view::npos ? std::string_view{} : rest.substr(lineEnd + 2);
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return "The service's WebSocket answer has a malformed header";
    const std::string_view name = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Upgrade")) {
      upgrade = equalsIgnoringCase(value, "websocket");
    } else if (equalsIgnoringCase(name, "Connection")) {
      // Connection may list several options, so the token is looked for among them, whereas
      // Upgrade above must be the one value.
      connection = holdsToken(value, "upgrade");
    } else if (equalsIgnoringCase(name, "Sec-WebSocket-Accept")) {
      // Base64 distinguishes upper and lower case, so this comparison is exact, unlike those of
      // the names.
      accepted = value == expected;
      if (!accepted) return "The service answered the WebSocket handshake with the wrong accept key";
    } else if (equalsIgnoringCase(name, "Sec-WebSocket-Extensions") ||
               equalsIgnoringCase(name, "Sec-WebSocket-Protocol")) {
      // The client asks for neither.
      if (!value.empty()) return "The service chose a WebSocket extension or subprotocol that the client did not offer";
    }
  }
  if (!upgrade || !connection) return "The service's answer does not upgrade the connection to a WebSocket";
  if (!accepted) return "The service answered the WebSocket handshake without an accept key";
  return {};
}

// problem is written only when a rule is broken, and the header returned with it is a blank one
// whose headerLength is 0. The caller therefore passes problem empty and looks at it before using
// the header. On nullopt nothing is consumed: call again with the same bytes and more behind them.
std::optional<FrameHeader> readFrameHeader(std::string_view bytes, std::string& problem, Sender sender) {
  if (bytes.size() < 2) return std::nullopt;
  const auto first = static_cast<unsigned char>(bytes[0]);
  const auto second = static_cast<unsigned char>(bytes[1]);
  FrameHeader header;
  header.fin = (first & 0x80) != 0;
  const unsigned opcode = first & 0x0F;
  // The checks that need just the first two bytes come before the wait for the rest, so a bad
  // frame is reported without waiting for bytes that may not come.
  if ((first & 0x70) != 0) {
    problem = "a frame with reserved bits set";
    return FrameHeader{};
  }
  if (opcode > 0xA || (opcode > 0x2 && opcode < 0x8)) {
    problem = "a frame of the unknown opcode " + std::to_string(opcode);
    return FrameHeader{};
  }
  header.opcode = static_cast<Opcode>(opcode);
  const bool masked = (second & 0x80) != 0;
  if (masked != (sender == Sender::client)) {
    problem = masked ? "a masked frame" : "an unmasked frame";
    return FrameHeader{};
  }
  // Up to 125 this is the length itself; 126 and 127 announce a length in the next 2 or 8 bytes.
  std::uint64_t length = second & 0x7F;
  std::size_t lengthBytes = 0;
  if (length == 126) {
    lengthBytes = 2;
  } else if (length == 127) {
    lengthBytes = 8;
  }
  const std::size_t maskBytes = masked ? 4 : 0;
  if (bytes.size() < 2 + lengthBytes + maskBytes) return std::nullopt;
  if (lengthBytes > 0) {
    length = 0;
    // The length is sent high byte first: after a 126, the bytes 0x01 0x00 give 256.
    for (std::size_t i = 0; i < lengthBytes; ++i) length = (length << 8) | static_cast<unsigned char>(bytes[2 + i]);
    if (length >> 63) {
      problem = "a frame longer than 63 bits can count";
      return FrameHeader{};
    }
  }
  // Tested after the extended length is read, so that length is the real one here and not the
  // marker.
  if (opcode >= 0x8 && (!header.fin || length > 125)) {
    problem = "a fragmented or long control frame";
    return FrameHeader{};
  }
  header.payloadLength = length;
  header.headerLength = 2 + lengthBytes + maskBytes;
  if (masked) std::memcpy(header.mask.data(), bytes.data() + 2 + lengthBytes, 4);
  return header;
}

void applyMask(char* data, std::size_t size, const std::array<unsigned char, 4>& mask) {
  // Eight bytes at a time, with the key repeated, then the rest.
  std::uint64_t wideMask = 0;
  // Key byte i lands in bits 8*i and up, which is where a little-endian machine's memcpy puts byte
  // i of the data.
  for (int i = 0; i < 8; ++i) wideMask |= static_cast<std::uint64_t>(mask[i % 4]) << (8 * i);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    // memcpy, because data may start at any address and a direct 64-bit access would need
    // alignment.
    std::memcpy(&word, data + i, 8);
    word ^= wideMask;
    std::memcpy(data + i, &word, 8);
  }
  // i is a multiple of 8 when this loop starts, so the key goes on in step. The key is counted
  // from data[0]: a payload handled in pieces must be split at multiples of 4.
  for (; i < size; ++i) data[i] = static_cast<char>(data[i] ^ mask[i % 4]);
}

// payload must not point into out, since appending the header can move out's storage.
void appendClientFrame(std::string& out, Opcode opcode, std::string_view payload) {
  // Room for the longest header: 2 bytes, 8 of length and 4 of mask.
  unsigned char header[14];
  std::size_t length = 0;
  header[length++] = static_cast<unsigned char>(0x80 | static_cast<unsigned>(opcode));
  const std::uint64_t size = payload.size();
  // The shortest form that fits is used: 125 takes no extra bytes, 126 is written as 0xFE 0x00
  // 0x7E, and 65536 needs the 8-byte form.
  if (size < 126) {
    header[length++] = static_cast<unsigned char>(0x80 | size);
  } else if (size <= 0xFFFF) {
    header[length++] = 0x80 | 126;
    header[length++] = static_cast<unsigned char>(size >> 8);
    header[length++] = static_cast<unsigned char>(size);
  } else {
    header[length++] = 0x80 | 127;
    for (int shift = 56; shift >= 0; shift -= 8) header[length++] = static_cast<unsigned char>(size >> shift);
  }
  std::array<unsigned char, 4> mask;
  randomBytes(mask.data(), mask.size());
  std::memcpy(header + length, mask.data(), 4);
  length += 4;
  out.append(reinterpret_cast<const char*>(header), length);

  // out may already hold earlier frames, so masking starts at this payload and leaves them alone.
  const std::size_t start = out.size();
  out.append(payload);
  applyMask(out.data() + start, payload.size(), mask);
}

void appendServiceFrameHeader(std::string& out, Opcode opcode, std::uint64_t payloadLength) {
  unsigned char header[10];
  std::size_t length = 0;
  // The high bit marks the frame as final. In the length byte that follows, the high bit stays
  // clear, which says that no mask is coming.
  header[length++] = static_cast<unsigned char>(0x80 | static_cast<unsigned>(opcode));
  if (payloadLength < 126) {
    header[length++] = static_cast<unsigned char>(payloadLength);
  } else if (payloadLength <= 0xFFFF) {
    header[length++] = 126;
    header[length++] = static_cast<unsigned char>(payloadLength >> 8);
    header[length++] = static_cast<unsigned char>(payloadLength);
  } else {
    header[length++] = 127;
    for (int shift = 56; shift >= 0; shift -= 8) header[length++] = static_cast<unsigned char>(payloadLength >> shift);
  }
  out.append(reinterpret_cast<const char*>(header), length);
}

void appendServiceFrame(std::string& out, Opcode opcode, std::string_view payload) {
  appendServiceFrameHeader(out, opcode, payload.size());
  out.append(payload);
}

std::string closePayload(std::uint16_t code, std::string_view reason) {
  std::string payload;
  // High byte first, as in frame lengths: 1000 becomes 0x03 0xE8.
  payload += static_cast<char>(code >> 8);
  payload += static_cast<char>(code & 0xFF);
  // A control frame carries at most 125 bytes and the code takes 2 of them.
  payload.append(reason.substr(0, 123));
  return payload;
}

bool isUtf8(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // ASCII, eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      // Some byte has its high bit set. p stays at the start of the block, and the bytewise loop
      // below finds which one.
      if (word & 0x8080808080808080ULL) break;
      p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    if (p == end) return true;
    // A run of bytes above ASCII holds whole characters when it is UTF-8, and
    // no NUL, which GLib's check would stop at.
    const char* run = p;
    while (p < end && static_cast<unsigned char>(*p) >= 0x80) ++p;
    // The run stops at the next ASCII byte or the end, so a character cut short there fails: 0xC3
    // 0xA9 passes, 0xC3 alone does not.
    if (!g_utf8_validate_len(run, static_cast<gsize>(p - run), nullptr)) return false;
  }
  return true;
}

}  // namespace engine::rpc::ws

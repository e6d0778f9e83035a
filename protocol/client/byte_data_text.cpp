/*
 * Writes bytes as base64 inside a fixed text frame and reads them back, refusing text with a
 * broken frame, length or character.
 */
#include "protocol/client/byte_data_text.h"

#include <glib.h>

#include <cstdint>
#include <vector>

#include "core/values/errors.h"

namespace tavrix {
namespace {

constexpr std::string_view kPrefix = "decode('";
constexpr std::string_view kSuffix = "', 'base64')";

bool isBase64Digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string encodeByteDataText(const ByteData& bytes) {
  std::string out(kPrefix);
  if (bytes.size() > 0) {
    gchar* text = g_base64_encode(bytes.bytes->data(), bytes.bytes->size());
    out += text;
    g_free(text);
  }
  out += kSuffix;
  return out;
}

ByteData decodeByteDataText(std::string_view text) {
  // The length is tested too because prefix and suffix could share a quote: "decode(', 'base64')"
  // has 19 characters and passes both other tests, but a prefix of 8 and a suffix of 12 need 20.
  if (text.size() < kPrefix.size() + kSuffix.size() || !text.starts_with(kPrefix) || !text.ends_with(kSuffix)) {
    throw FormatException("Byte data is not framed as decode('...', 'base64')");
  }
  std::string_view body = text.substr(kPrefix.size(), text.size() - kPrefix.size() - kSuffix.size());
  // GLib's decoder skips characters it does not know; check the alphabet and
  // the padding here so that damaged text is refused.
  std::size_t end = body.size();
  std::size_t padding = 0;
  // For "AQI=" one mark is stripped and three digits are left to check; a third mark would stay in
  // the checked range and be refused.
  while (end > 0 && body[end - 1] == '=' && padding < 2) {
    --end;
    ++padding;
  }
  if (body.size() % 4 != 0) throw FormatException("Invalid base64 length");
  for (std::size_t i = 0; i < end; ++i) {
    if (!isBase64Digit(body[i])) throw FormatException("Invalid base64 character (at character " + std::to_string(i + 1) + ")");
  }
  // GLib reads up to a terminating zero, which a view into the frame does not have.
  std::string copy(body);
  gsize length = 0;
  guchar* data = g_base64_decode(copy.c_str(), &length);
  std::vector<std::uint8_t> out(data, data + length);
  g_free(data);
  return ByteData::of(std::move(out));
}

}  // namespace tavrix

#pragma once

// Scanning JSON text written compactly, as the service's own readers of
// stored records and of the client's messages do before they take a short
// cut.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavrix::fake {

// Where the run of bytes from `at` that a JSON string holds as they are ends:
// at a quote, a backslash or a control character (or the end); with
// stopBeyondAscii, at a byte beyond ASCII too. Eight bytes are looked at a
// time (on a little-endian machine): the lowest byte flagged in a word is the
// first such byte (a byte can be flagged wrongly only above one flagged
// rightly).
template <bool stopBeyondAscii = false>
inline std::size_t plainRunEnd(std::string_view text, std::size_t at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  for (; std::endian::native == std::endian::little && at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    const std::uint64_t quotes = word ^ (kOnes * '"');
    const std::uint64_t backslashes = word ^ (kOnes * '\\');
    std::uint64_t flagged =
        ((word - kOnes * 0x20) & ~word) | ((quotes - kOnes) & ~quotes) | ((backslashes - kOnes) & ~backslashes);
    if (stopBeyondAscii) flagged |= word;
    flagged &= kHighs;
    if (flagged != 0) return at + static_cast<std::size_t>(std::countr_zero(flagged)) / 8;
  }
  for (; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x20 || c == '"' || c == '\\' || (stopBeyondAscii && c >= 0x80)) break;
  }
  return at;
}

}  // namespace tavrix::fake

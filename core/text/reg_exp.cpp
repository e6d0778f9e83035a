/*
 * Compiles ECMAScript patterns with PCRE2 and runs them on UTF-8 subjects. A pattern first has its
 * \s and \S rewritten, then is compiled once into a Compiled object that copies of a RegExp share
 * and that matching doesn't modify. The search methods create match data per call, run
 * Compiled::match, and those that report positions turn the offsets into RegExpMatch objects.
 * Replacement builds on these matches by copying the text between them.
 */
#include "core/text/reg_exp.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace tavrix::text {

namespace {

// ECMAScript's \s: the Unicode white space and the byte order mark. PCRE2 in
// ASCII mode (which keeps \d, \w and \b as ECMAScript has them) knows only
// the ASCII white space, so \s is written out.
constexpr std::string_view kSpaceClass =
    "\\t\\n\\x0B\\f\\r \\u00A0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF";

// Matching bounds of user-given patterns.
constexpr uint32_t kUserMatchLimit = 1'000'000;
constexpr uint32_t kUserDepthLimit = 10'000;
// Counted in KiB, as pcre2_set_heap_limit expects, so this is 16 MiB.
constexpr uint32_t kUserHeapLimitKiB = 16 * 1024;

// Walks the pattern once, tracking whether it is inside a character class. An escape is consumed
// as a pair, so in \\s the second backslash doesn't start a new escape and the s stays a letter. A
// lone backslash at the end is copied as it is, which PCRE2 then rejects.
std::string translate(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size() + 16);
  bool inClass = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      const char next = pattern[++i];
      if (next == 's') {
        // Inside a class the members are added without brackets: [\s,] must stay one class, and a
        // nested "[" would be a literal member.
        if (inClass) {
          out += kSpaceClass;
        } else {
          out += '[';
          out += kSpaceClass;
          out += ']';
        }
      } else if (next == 'S' && !inClass) {
        out += "[^";
        out += kSpaceClass;
        out += ']';
      } else {
        out += c;
        out += next;
      }
      continue;
    }
    if (!inClass && c == '[') {
      inClass = true;
      out += c;
      // With empty classes allowed, a "]" right after "[" or "[^" closes the class.
      if (i + 1 < pattern.size() && pattern[i + 1] == '^') {
        out += '^';
        ++i;
      }
      continue;
    }
    if (inClass && c == ']') inClass = false;
    out += c;
  }
  return out;
}

std::string errorText(int code) {
  PCRE2_UCHAR buffer[256];
  pcre2_get_error_message(code, buffer, sizeof buffer);
  return reinterpret_cast<const char*>(buffer);
}

struct MatchDataDeleter {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

}  // namespace

// Owns the PCRE2 objects. Copying is deleted because two destructors would free the same pointers.
struct RegExp::Compiled {
  std::string pattern;
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;

  Compiled() = default;
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
  // Either pointer may be null here, as after a failed compilation or without match limits; both
  // PCRE2 functions accept null.
  ~Compiled() {
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }

  // Runs one match; returns false when there is none, throws when matching failed.
  bool match(std::string_view subject, std::size_t from, uint32_t options, pcre2_match_data* data) const {
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), from, options,
                               data, context);
    // "No match" is a negative code too, so it must be told apart before the general error test. A
    // match that exceeds a limit ends in the throw below.
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc < 0) throw RegExpError("Regular expression failed: " + errorText(rc));
    return true;
  }

  RegExpMatch toMatch(std::string_view subject, pcre2_match_data* data) const {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    // Sized by the pattern's groups, not by those that matched: (a)|(b) on "a" gives 0-1 for
    // groups 0 and 1, an empty optional for group 2, and a groupCount() of 2.
    std::vector<std::optional<std::pair<std::size_t, std::size_t>>> groups(captures + 1);
    for (uint32_t i = 0; i <= captures; ++i) {
      if (ovector[2 * i] != PCRE2_UNSET) groups[i] = std::pair{ovector[2 * i], ovector[2 * i + 1]};
    }
    return RegExpMatch(subject, std::move(groups));
  }

  std::unique_ptr<pcre2_match_data, MatchDataDeleter> newMatchData() const {
    return std::unique_ptr<pcre2_match_data, MatchDataDeleter>(pcre2_match_data_create_from_pattern(code, nullptr));
  }
};

// Keeps only a view of the subject. Group 0 must be present, since start() and end() read it
// unchecked.
RegExpMatch::RegExpMatch(std::string_view subject,
                         std::vector<std::optional<std::pair<std::size_t, std::size_t>>> groups)
    : subject_(subject), groups_(std::move(groups)) {}

std::optional<std::string> RegExpMatch::group(std::size_t index) const {
  if (index >= groups_.size() || !groups_[index]) return std::nullopt;
  return std::string(subject_.substr(groups_[index]->first, groups_[index]->second - groups_[index]->first));
}

RegExp::RegExp(std::string_view pattern, RegExpOptions options) {
  auto compiled = std::make_shared<Compiled>();
  compiled->pattern = std::string(pattern);
  uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                   PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY;
  if (!options.caseSensitive) flags |= PCRE2_CASELESS;
  if (options.multiLine) flags |= PCRE2_MULTILINE;
  if (options.dotAll) flags |= PCRE2_DOTALL;

  pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(compileContext, PCRE2_NEWLINE_ANYCRLF);
  pcre2_set_compile_extra_options(compileContext, PCRE2_EXTRA_ALT_BSUX);
  const std::string translated = translate(pattern);
  int error = 0;
  PCRE2_SIZE offset = 0;
  compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), flags, &error,
                                 &offset, compileContext);
  pcre2_compile_context_free(compileContext);
  if (compiled->code == nullptr) {
    throw RegExpError("Invalid regular expression: " + errorText(error));
  }
  // Without a user pattern the context stays null, and PCRE2 applies its default limits.
  if (options.userPattern) {
    compiled->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(compiled->context, kUserMatchLimit);
    pcre2_set_depth_limit(compiled->context, kUserDepthLimit);
    pcre2_set_heap_limit(compiled->context, kUserHeapLimitKiB);
  }
  compiled_ = std::move(compiled);
}

const std::string& RegExp::pattern() const { return compiled_->pattern; }

bool RegExp::hasMatch(std::string_view subject) const {
  auto data = compiled_->newMatchData();
  return compiled_->match(subject, 0, 0, data.get());
}

std::optional<RegExpMatch> RegExp::firstMatch(std::string_view subject, std::size_t from) const {
  // An offset equal to the size is allowed, since an empty match such as $ can lie there; PCRE2
  // reports a larger one as an error.
  if (from > subject.size()) return std::nullopt;
  auto data = compiled_->newMatchData();
  if (!compiled_->match(subject, from, 0, data.get())) return std::nullopt;
  return compiled_->toMatch(subject, data.get());
}

bool RegExp::matchesWhole(std::string_view subject) const {
  auto data = compiled_->newMatchData();
  // Anchoring both ends makes the matcher backtrack until the end is reached: a|ab matches the
  // whole of "ab", though its first alternative stops after "a".
  return compiled_->match(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED, data.get());
}

std::vector<RegExpMatch> RegExp::allMatches(std::string_view subject) const {
  std::vector<RegExpMatch> matches;
  auto data = compiled_->newMatchData();
  std::size_t from = 0;
  // The whole subject is passed with an offset, not a shortened view, so lookbehinds and ^ still
  // see the text before it.
  while (from <= subject.size() && compiled_->match(subject, from, 0, data.get())) {
    // Copies the offsets out, because the next round overwrites the shared match data.
    RegExpMatch m = compiled_->toMatch(subject, data.get());
    from = m.end();
    if (m.end() == m.start()) {
      // An empty match: go on after the next character.
      if (from >= subject.size()) {
        matches.push_back(std::move(m));
        break;
      }
      // Steps over a whole UTF-8 sequence, so that no search starts inside a character. For x* on
      // "aé" (3 bytes) the empty matches lie at 0, 1 and 3.
      ++from;
      while (from < subject.size() && (static_cast<unsigned char>(subject[from]) & 0xC0) == 0x80) ++from;
    }
    matches.push_back(std::move(m));
  }
  return matches;
}

std::string RegExp::replaceAllMapped(std::string_view subject,
                                     const std::function<std::string(const RegExpMatch&)>& replace) const {
  std::string out;
  std::size_t copied = 0;
  // All matches are found before the first callback runs. With \d replaced by "#", "a1b2" is built
  // from "a", "#", "b", "#" and an empty rest; without a match the rest is the whole subject.
  for (const RegExpMatch& m : allMatches(subject)) {
    out.append(subject.substr(copied, m.start() - copied));
    out += replace(m);
    copied = m.end();
  }
  out.append(subject.substr(copied));
  return out;
}

std::string RegExp::replaceAll(std::string_view subject, std::string_view replacement) const {
  return replaceAllMapped(subject, [replacement](const RegExpMatch&) { return std::string(replacement); });
}

std::string RegExp::replaceFirst(std::string_view subject, std::string_view replacement) const {
  auto m = firstMatch(subject);
  if (!m) return std::string(subject);
  std::string out(subject.substr(0, m->start()));
  out += replacement;
  out.append(subject.substr(m->end()));
  return out;
}

}  // namespace tavrix::text

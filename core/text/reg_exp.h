#pragma once

// Regular expressions with the syntax and meaning of ECMAScript patterns, on
// UTF-8 texts. Match positions are UTF-8 byte offsets (text::utf16Index gives
// the UTF-16 position).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::text {

struct RegExpOptions {
  bool caseSensitive = true;
  bool multiLine = false;
  bool dotAll = false;
  // A pattern that a user typed: matching it is bounded in steps and memory,
  // and a match that runs over the bounds fails with RegExpError.
  bool userPattern = false;
};

// A pattern that does not compile, or a match that ran over its bounds.
class RegExpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RegExpMatch {
 public:
  RegExpMatch(std::string_view subject, std::vector<std::optional<std::pair<std::size_t, std::size_t>>> groups);

  // Byte range of the whole match in the subject.
  std::size_t start() const { return groups_[0]->first; }
  std::size_t end() const { return groups_[0]->second; }
  // Number of capturing groups (group 0, the whole match, not counted).
  std::size_t groupCount() const { return groups_.size() - 1; }
  // The text of a group; absent when the group did not take part or does not exist.
  std::optional<std::string> group(std::size_t index) const;
  std::string text() const { return *group(0); }

 private:
  std::string_view subject_;
  std::vector<std::optional<std::pair<std::size_t, std::size_t>>> groups_;
};

class RegExp {
 public:
  explicit RegExp(std::string_view pattern, RegExpOptions options = {});

  const std::string& pattern() const;

  bool hasMatch(std::string_view subject) const;
  // The first match at or after the byte offset `from`. The match refers to
  // the subject: keep the subject alive while using it.
  std::optional<RegExpMatch> firstMatch(std::string_view subject, std::size_t from = 0) const;
  std::vector<RegExpMatch> allMatches(std::string_view subject) const;
  // True when the whole subject matches.
  bool matchesWhole(std::string_view subject) const;

  // Replaces every match by the replacement taken literally.
  std::string replaceAll(std::string_view subject, std::string_view replacement) const;
  std::string replaceAllMapped(std::string_view subject,
                               const std::function<std::string(const RegExpMatch&)>& replace) const;
  std::string replaceFirst(std::string_view subject, std::string_view replacement) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace tavrix::text

#pragma once

// The translations object of the user interface, one subclass per language.
// Callers tell the language by the object's class.

#include <string_view>

namespace tavrix {

class TavrixText {
 public:
  virtual ~TavrixText() = default;
  // The locale code of the translations ("en_US", "nl_NL").
  virtual std::string_view localeName() const = 0;
};

class TavrixTextEn : public TavrixText {
 public:
  std::string_view localeName() const override { return "en_US"; }
};

class TavrixTextNl : public TavrixText {
 public:
  std::string_view localeName() const override { return "nl_NL"; }
};

}  // namespace tavrix

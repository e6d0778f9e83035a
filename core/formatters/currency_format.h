#pragma once

// Amounts in a locale's currency pattern with two decimals and without a
// currency symbol or name ("1.234,50" for "nl_NL", "1,234.50" for "en_US").
// One formatter per locale, made on first use and kept: formatting many
// amounts makes no formatter.

#include <memory>
#include <string>
#include <string_view>

namespace tavrix {

class CurrencyFormat {
 public:
  // The formatter of the locale ("nl_NL"); lives as long as the program.
  static const CurrencyFormat& forLocale(std::string_view locale);

  explicit CurrencyFormat(std::string_view locale);
  CurrencyFormat(CurrencyFormat&&) noexcept;
  ~CurrencyFormat();

  std::string format(double amount) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tavrix

#include "core/formatters/currency_format.h"

#include <map>
#include <mutex>

#include "core/extensions/number_extension.h"
#include "core/text/icu_calls.h"
#include "core/text/text.h"

namespace tavrix {

struct CurrencyFormat::Impl {
  std::unique_ptr<icu::NumberFormatter> formatter;
};

CurrencyFormat::CurrencyFormat(std::string_view locale) : impl_(std::make_unique<Impl>()) {
  impl_->formatter = icu::calls().currencyFormat(locale, true);
}

CurrencyFormat::CurrencyFormat(CurrencyFormat&&) noexcept = default;
CurrencyFormat::~CurrencyFormat() = default;

const CurrencyFormat& CurrencyFormat::forLocale(std::string_view locale) {
  static std::mutex mutex;
  static std::map<std::string, CurrencyFormat, std::less<>> formats;
  std::lock_guard lock(mutex);
  auto it = formats.find(locale);
  if (it == formats.end()) it = formats.emplace(std::string(locale), CurrencyFormat(locale)).first;
  return it->second;
}

std::string CurrencyFormat::format(double amount) const {
  if (!impl_->formatter) return formatDouble(amount);
  // The pattern's space beside the symbol that is left out.
  return text::trim(impl_->formatter->format(amount));
}

}  // namespace tavrix

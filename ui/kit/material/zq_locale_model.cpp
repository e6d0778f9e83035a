/*
 * Formats amounts for the locale last applied, or the initial one before that.
 */
#include "ui/kit/material/zq_locale_model.h"

#include "core/formatters/currency_format.h"

namespace tavrix::material {

std::string ZQLocaleModel::formatCurrency(double amount) const {
  return CurrencyFormat::forLocale(currencyLocale_).format(amount);
}

}  // namespace tavrix::material

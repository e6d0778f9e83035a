/*
 * Holds the table of texts and puts the right row of it over a subtree. FeedbackLocalization asks
 * for the system's locale, has the delegate reduce it to a language and look it up, and wraps its
 * child in a scope that refers to the row found. FeedbackLocalizations::of then reads the nearest
 * scope. Nothing is copied on the way: the scopes and callers share references into one static
 * table.
 */
#include "ui/kit/feedback/feedback_localizations.h"

#include <stdexcept>

#include "core/translations/text_locale.h"
#include "engine/log/logger.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

namespace {

const engine::log::Logger& feedbackLocalizationsLogger() { return engine::log::Logger::get("GlobalFeedbackLocalizationsDelegate"); }

// The language of a locale name, in its current code.
std::string languageOf(std::string_view locale) { return canonicalLanguageCode(locale); }

const FeedbackLocalizations* find(std::string_view language) {
  // The binding refers to the table's own entry, so the address returned stays valid after the
  // loop and after the language string is gone.
  for (const auto& [code, texts] : GlobalFeedbackLocalizationsDelegate::translations()) {
    if (code == language) return &texts;
  }
  return nullptr;
}

class FeedbackLocalizationScope final : public engine::view::InheritedView {
 public:
  FeedbackLocalizationScope(const FeedbackLocalizations& texts, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), texts(texts) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    // Each language's texts exist once, in the table, so comparing addresses is enough to notice a
    // change of language.
    return &static_cast<const FeedbackLocalizationScope&>(old).texts != &texts;
  }
  // Only a reference: the texts must outlive the scope, which rows of the static table do.
  const FeedbackLocalizations& texts;
};

}  // namespace

const std::vector<std::pair<std::string_view, FeedbackLocalizations>>& GlobalFeedbackLocalizationsDelegate::translations() {
  // Built on the first call and kept until the program ends. English has to stay first, because
  // load falls back to the front entry.
  static const std::vector<std::pair<std::string_view, FeedbackLocalizations>> table = {
      {"en", {"Draw", "Navigate", "What's wrong?", "Submit"}},
      {"de", {"Malen", "Navigieren", "Was können wir besser machen?", "Abschicken"}},
      {"fr", {"Dessiner", "Naviguer", "Expliquez-nous votre problème", "Envoyer"}},
      {"ar", {"ارسم", "إنتقال", "ما هي مشكلتك؟", "إرسال"}},
      {"ru", {"Рисование", "Навигация", "Опишите проблему", "Отправить"}},
      {"sv", {"Rita", "Navigera", "Vad är fel?", "Skicka"}},
      {"uk", {"Малювання", "Навігація", "Опишіть проблему", "Відправити"}},
      {"tr", {"Çiz", "Gezin", "Sorun nedir?", "Gönder"}},
      {"zh", {"涂鸦", "导航", "敬请留下您宝贵的意见和建议：", "提交"}},
      {"pl", {"Rysuj", "Nawiguj", "Co poszło nie tak?", "Wyślij"}},
      {"pt", {"Desenhar", "Navegar", "Qual o problema?", "Enviar"}},
      {"ja", {"描く", "ナビゲート", "何がありましたか？", "送信"}},
      {"el", {"Σχεδίαση", "Πλοήγηση", "Τι πρόβλημα υπάρχει;", "Υποβολή"}},
      {"bg", {"Нарисувай", "Навигиране", "текст на описанието", "Подчинение"}},
      {"nl", {"Tekenen", "Navigeren", "Wat is er mis?", "Verzenden"}},
      {"es", {"Dibujar", "Navegar", "¿Cuál es el problema?", "Enviar"}},
      {"fa", {"رسم", "پیمایش", "چه مشکلی پیش آمده ؟", "تایید"}},
      {"bn", {"আঁকুন", "নেভিগেট", "সমস্যার বিস্তারিত লিখুন", "জমা দিন"}},
      {"he", {"ציור", "ניווט", "מה הבעיה?", "שליחה"}},
  };
  return table;
}

bool GlobalFeedbackLocalizationsDelegate::isSupported(std::string_view locale) const {
  if (!find(languageOf(locale))) {
    feedbackLocalizationsLogger().info("The locale " + std::string(locale) + " is not supported, falling back to english translations");
  }
  return true;
}

const FeedbackLocalizations& GlobalFeedbackLocalizationsDelegate::load(std::string_view locale) const {
  // A locale such as de_AT is looked up by its language alone and finds the row for de.
  const FeedbackLocalizations* texts = find(languageOf(locale));
  return texts ? *texts : translations().front().second;
}

std::string GlobalFeedbackLocalizationsDelegate::toString() const { return "DefaultFeedbackLocalizations.delegate(en_EN)"; }

const FeedbackLocalizations& FeedbackLocalizations::of(engine::view::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<FeedbackLocalizationScope>();
  // A missing scope is a mistake in how the views are nested, so it throws instead of quietly
  // showing English.
  if (!scope) throw std::logic_error("FeedbackLocalizations.of() called with a context that has no FeedbackLocalization above it");
  return scope->texts;
}

engine::view::ViewPtr FeedbackLocalization::build(engine::view::BuildContext&) const {
  std::string locale = DefaultLocale::systemLocale();
  // An empty system locale is replaced before the lookup, so it does not lead to the log line
  // about an unsupported locale.
  if (locale.empty()) locale = "en";
  const GlobalFeedbackLocalizationsDelegate delegate;
  // Called for its log line only; the answer is true for every locale.
  delegate.isSupported(locale);
  return std::make_shared<FeedbackLocalizationScope>(delegate.load(locale), params.child);
}

}  // namespace tavrix

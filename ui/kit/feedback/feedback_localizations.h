#pragma once

// The feedback overlay's four texts in nineteen languages. Unlike the rest of
// the interface they follow the operating system's language, not the one
// chosen in the application; a language without texts gets the English ones.
//
//   FeedbackLocalization({.child = overlay})              // the texts for the system's language
//   FeedbackLocalizations::of(context).submitButtonText   // "Submit", "Verzenden", ...

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/view/view.h"

namespace tavrix {

struct FeedbackLocalizations {
  std::string_view draw{};
  std::string_view navigate{};
  std::string_view feedbackDescriptionText{};
  std::string_view submitButtonText{};

  // The texts of the nearest localisation scope; fails with
  // std::logic_error when there is none.
  static const FeedbackLocalizations& of(engine::view::BuildContext& context);
};

class GlobalFeedbackLocalizationsDelegate {
 public:
  // By language code: en, de, fr, ar, ru, sv, uk, tr, zh, pl, pt, ja, el,
  // bg, nl, es, fa, bn, he.
  static const std::vector<std::pair<std::string_view, FeedbackLocalizations>>& translations();

  // Always true; a locale without texts of its own is told to the log first.
  bool isSupported(std::string_view locale) const;
  // The texts of the locale's language, its outdated codes read as the
  // current ones (iw as he); country and script do not count.
  const FeedbackLocalizations& load(std::string_view locale) const;
  bool shouldReload() const { return false; }
  // "DefaultFeedbackLocalizations.delegate(en_EN)".
  std::string toString() const;
};

// Puts the texts of the system's language (English when it is not known)
// over its child.
struct FeedbackLocalizationParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
};
class FeedbackLocalization final : public engine::view::StatelessView {
 public:
  explicit FeedbackLocalization(FeedbackLocalizationParams p) : StatelessView(p.key), params(std::move(p)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const FeedbackLocalizationParams params;
};

}  // namespace tavrix

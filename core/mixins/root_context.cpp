#include "core/mixins/root_context.h"

#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"

namespace tavrix {

std::shared_ptr<EventBus> rootEventBus() {
  auto* context = navigatorKey()->currentContext();
  return context ? ZQProvider<EventBus>::maybeOf(*context) : nullptr;
}

const TavrixText* rootTexts() {
  auto* context = navigatorKey()->currentContext();
  if (!context || !context->getInheritedViewOfExactType<TavrixTextScope>()) return nullptr;
  return &TavrixText::of(*context);
}

bool isDutch(const TavrixText* texts) { return dynamic_cast<const TavrixTextNl*>(texts) != nullptr; }

bool rootIsDutch() { return isDutch(rootTexts()); }

const TavrixText& rootTextsOr(bool dutch) {
  const TavrixText* texts = rootTexts();
  return texts ? TavrixText::in(texts->language()) : TavrixText::in(dutch);
}

}  // namespace tavrix

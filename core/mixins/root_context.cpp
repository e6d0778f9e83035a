/*
 * Looks up the navigator's current context on each call and falls back when there is none: to null
 * for the bus, to the given catalogue for the texts.
 */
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

const TavrixText& rootTexts(const TavrixText& outside) {
  auto* context = navigatorKey()->currentContext();
  // TavrixText::of is reached only once a scope is known to exist.
  if (!context || !context->getInheritedViewOfExactType<TavrixTextScope>()) return outside;
  return TavrixText::of(*context);
}

}  // namespace tavrix

#include "core/mixins/root_context.h"

#include "app/text/tavrix_text.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"

namespace tavrix {

std::shared_ptr<EventBus> rootEventBus() {
  auto* context = navigatorKey()->currentContext();
  return context ? ZQProvider<EventBus>::maybeOf(*context) : nullptr;
}

std::shared_ptr<TavrixText> rootTexts() {
  auto* context = navigatorKey()->currentContext();
  return context ? ZQProvider<TavrixText>::maybeOf(*context) : nullptr;
}

bool isDutch(const TavrixText* texts) { return dynamic_cast<const TavrixTextNl*>(texts) != nullptr; }

bool rootIsDutch() { return isDutch(rootTexts().get()); }

}  // namespace tavrix

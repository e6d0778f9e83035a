#include "engine/view/clipboard.h"

#include "engine/view/backend.h"
#include "engine/view/build_owner.h"

namespace engine::view {

// Finds a context's clipboard through its owner's back end, whose default here creates one
// MemoryClipboard on first use and keeps it.
Clipboard& Clipboard::of(const BuildContext& context) { return context.owner().backend().clipboard(); }

Clipboard& Backend::clipboard() {
  if (!memoryClipboard_) memoryClipboard_ = std::make_shared<MemoryClipboard>();
  return *memoryClipboard_;
}

}  // namespace engine::view

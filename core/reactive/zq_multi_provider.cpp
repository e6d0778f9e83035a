/*
 * Reduces its parameters to a provider list and one child at construction, then wraps that child
 * anew on each build.
 */
#include "core/reactive/zq_multi_provider.h"

namespace tavrix {

ZQMultiProvider::ZQMultiProvider(ZQMultiProviderParams params)
    : StatelessView(std::move(params.key)), providers_(std::move(params.providers)) {
  if (providers_.empty()) {
    providers_.push_back(ZQProvider<NullProvider>::make({
        .create = [](BuildContext&) { return std::make_shared<NullProvider>(); },
        .disposeValue = true,
    }));
  }
  if (params.builder) {
    child_ = engine::view::Builder(
        {.builder = [builder = std::move(params.builder), child = std::move(params.child)](BuildContext& context) {
          return builder(context, child);
        }});
  } else {
    child_ = std::move(params.child);
  }
}

ViewPtr ZQMultiProvider::build(BuildContext&) const {
  ViewPtr nested = child_;
  // Wraps from the inside out: for providers A, B the child goes into B, and the result into A.
  // Null entries are skipped.
  for (auto it = providers_.rbegin(); it != providers_.rend(); ++it) {
    if (*it) nested = (*it)->withChild(std::move(nested));
  }
  return nested;
}

}  // namespace tavrix

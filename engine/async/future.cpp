#include "engine/async/future.h"

namespace engine::async {

Future<void> waitAll(std::vector<Future<void>> futures) {
  if (futures.empty()) return Future<void>::value();
  struct Join {
    Completer<void> completer;
    std::exception_ptr firstError;
    std::size_t remaining;
  };
  auto join = std::make_shared<Join>();
  join->remaining = futures.size();
  for (auto& f : futures) {
    const auto& state = detail::Access::state(f);
    auto* raw = state.get();
    state->whenDone([join, raw] {
      if (raw->error && !join->firstError) join->firstError = raw->error;
      if (--join->remaining > 0) return;
      if (join->firstError) {
        join->completer.completeError(join->firstError);
      } else {
        join->completer.complete();
      }
    });
  }
  return join->completer.future();
}

}  // namespace engine::async

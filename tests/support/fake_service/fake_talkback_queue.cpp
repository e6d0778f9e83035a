/*
 * Pushes steps to a notifier, either at once or from a GLib timer per send call, whose state frees
 * itself when the timer ends.
 */
#include "tests/support/fake_service/fake_talkback_queue.h"

#include <glib.h>

#include <algorithm>

namespace tavrix::fake {

FakeTalkbackQueue::~FakeTalkbackQueue() {
  // Iterates over a copy, because removing a source runs its destroy callback, which erases the id
  // from sources_.
  for (unsigned source : std::vector<unsigned>(sources_)) g_source_remove(source);
}

void FakeTalkbackQueue::send(std::vector<Json> steps, unsigned stepMillis) {
  if (stepMillis == 0) {
    for (const auto& step : steps) service_.pushNotification(notifier_, step);
    return;
  }
  struct Pending {
    FakeTalkbackQueue* self;
    std::vector<Json> steps;
    std::size_t next = 0;
    unsigned source = 0;
  };
  auto* pending = new Pending{this, std::move(steps)};
  pending->source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, stepMillis,
      +[](gpointer data) -> gboolean {
        auto* p = static_cast<Pending*>(data);
        if (p->next >= p->steps.size()) return G_SOURCE_REMOVE;
        p->self->service_.pushNotification(p->self->notifier_, p->steps[p->next++]);
        // Ends with the last step instead of waiting another interval: three steps at 50 ms arrive
        // after about 50, 100 and 150 ms.
        return p->next < p->steps.size() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      pending,
      +[](gpointer data) {
        auto* p = static_cast<Pending*>(data);
        std::erase(p->self->sources_, p->source);
        delete p;
      });
  sources_.push_back(pending->source);
}

}  // namespace tavrix::fake

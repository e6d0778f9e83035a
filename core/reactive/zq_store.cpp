/*
 * Passes each trigger from an input stream through the optional transformer to the output stream
 * that listeners see. The two are linked only while the output is listened to.
 */
#include "core/reactive/zq_store.h"

namespace tavrix {

ZQStore::ZQStore() : ZQStore(Transformer{}) {}

ZQStore::ZQStore(Transformer transformer)
    : transformer_(std::move(transformer)),
      input_(engine::async::StreamController<ZQStore*>::broadcast()),
      output_(engine::async::StreamController<ZQStore*>::broadcast()) {
  output_.setOnListen(guard_.bind([this] { ON_FirstListener(); }));
  output_.setOnCancel(guard_.bind([this] {
    upstream_.cancel();
    // Cleared so that a later listener links the streams again, through a fresh run of the
    // transformer.
    upstreamActive_ = false;
  }));
}

ZQStore::~ZQStore() {
  // Goes first, so that the bound callbacks are released before the streams they use.
  guard_.dispose();
  upstream_.cancel();
  output_.setOnListen({});
  output_.setOnCancel({});
  output_.close();
}

void ZQStore::ON_FirstListener() {
  if (upstreamActive_) return;
  upstreamActive_ = true;
  ChangeStream source = input_.stream();
  if (transformer_) source = transformer_(source);
  upstream_ = source.listen(guard_.bind([this](ZQStore* store) {
    if (!output_.isClosed()) output_.add(store);
  }));
}

void ZQStore::trigger() { input_.add(this); }

}  // namespace tavrix

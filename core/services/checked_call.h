#pragma once

// Service calls of the services that must fail when the call fails: the call
// runs through the client-call wrapper (which traces it under its
// description) and the wrapper's callback hands the failure on to the caller.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/mixins/zq_client_call_mixin.h"
#include "engine/async/future.h"
#include "engine/async/stream.h"

namespace tavrix {

template <class T>
engine::async::Future<T> checkedCall(std::function<engine::async::Future<T>()> call, std::string description) {
  using R = detail::CallResult<T>;
  ClientCallOptions<T> options{
      .description = std::move(description),
      .onError = [](std::exception_ptr failure, const std::string&) { return engine::async::Future<R>::error(failure); }};
  auto pending = ZQClientCallMixin::doClientCall<T>(std::move(call), std::move(options));
  if constexpr (std::is_void_v<T>) {
    co_await pending;
    co_return;
  } else {
    R result = co_await pending;
    co_return std::move(*result);
  }
}

// Every item of a stream, once it ended; fails with the stream's first error.
// An item that cannot be read is left out.
template <class T>
engine::async::Future<std::vector<T>> collectStream(engine::async::Stream<T> stream) {
  engine::async::Completer<std::vector<T>> done;
  auto items = std::make_shared<std::vector<T>>();
  auto ended = std::make_shared<bool>(false);
  stream.listen([items](const T& item) { items->push_back(item); },
                [done, ended](std::exception_ptr error) mutable {
                  if (ZQClientCallMixin::takeUnreadable("collecting a stream", error)) return;
                  if (*ended) return;
                  *ended = true;
                  done.completeError(error);
                },
                [done, ended, items]() mutable {
                  if (*ended) return;
                  *ended = true;
                  done.complete(std::move(*items));
                });
  return done.future();
}

}  // namespace tavrix

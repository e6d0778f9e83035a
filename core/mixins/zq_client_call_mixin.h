#pragma once

// The wrapper through which stores, shared models and components run a
// service call so that no failure escapes to them. A failure is traced under
// the caller's description with a user text chosen by its kind, handed to the
// caller's onError callback, and the callback's result (or nothing) is given
// instead. The wrapper never retries and shows nothing to the user.
//
// Trace lines (logger "ZQClientCallMixin", INFO), in order, for a transport
// failure: "[RpcError] <description> → <failure>", the retry decision with
// the failure, "[UserMessage] <text>", the failure again; for a service
// exception: "[RpcError] ...", "[UserMessage] <message>",
// "[TavrixException] <errorType> → <message>".

#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "engine/async/future.h"
#include "engine/async/stream.h"

namespace tavrix {

namespace detail {
template <class T>
using CallResult = std::conditional_t<std::is_void_v<T>, void, std::optional<T>>;
}  // namespace detail

// A stream's item handler that takes the items of one delivery together,
// onItems(std::span<const T>): no call per item (see doClientStream).
template <class F>
struct InBatches {
  F onItems;
};
template <class F>
InBatches<F> inBatches(F onItems) {
  return {std::move(onItems)};
}

namespace detail {
template <class F>
struct IsInBatches : std::false_type {};
template <class F>
struct IsInBatches<InBatches<F>> : std::true_type {};
}  // namespace detail

template <class T>
struct ClientCallOptions {
  std::string description{};
  // Given the failure and its stack trace text; its result is the call's
  // result. A failure of the callback itself reaches the caller.
  std::function<engine::async::Future<detail::CallResult<T>>(std::exception_ptr, const std::string&)> onError{};
};

// The options of a call whose failure is handed on, after the wrapper has
// traced it under the description: to the receiver, and the call then gives
// nothing; or, without a receiver, to the caller, whose future fails with it.
//   doClientCall<bool>(call, handingFailureOn<bool>("Finalize shop cart", report));
template <class T>
ClientCallOptions<T> handingFailureOn(std::string description, std::function<void(std::exception_ptr)> receiver = {}) {
  using R = detail::CallResult<T>;
  return {.description = std::move(description),
          .onError = [receiver = std::move(receiver)](std::exception_ptr failure, const std::string&) {
            if (!receiver) return engine::async::Future<R>::error(failure);
            receiver(failure);
            if constexpr (std::is_void_v<T>) {
              return engine::async::Future<R>::value();
            } else {
              return engine::async::Future<R>::value(std::nullopt);
            }
          }};
}

class ZQClientCallMixin {
 public:
  // The failure kinds, in the order in which they are tested.
  enum class FailureKind {
    serviceException,
    internalServerError,
    notFound,
    forbidden,
    unauthorized,
    badRequest,
    transport,
    httpProtocol,
    timeout,
    unknown,
  };
  static FailureKind classify(std::exception_ptr failure);
  // Why a stream's item (or a stream's whole answer) was left out: it did not
  // read, or it was larger than the stream connection takes.
  enum class Unreadable { unreadable, tooLarge };

  template <class T>
  static engine::async::Future<detail::CallResult<T>> doClientCall(std::function<engine::async::Future<T>()> call,
                                                                  ClientCallOptions<T> options = {});

  // Hands every item of the stream to onItem; completes after the stream
  // ended or failed (the failure is traced, never thrown). Items that arrive
  // after a failure are still handed over. onItem(const T&) gives a
  // Future<void> (an asynchronous handler, not waited for) or nothing (a
  // handler that is done when it returns: no future per item); its failure
  // is dropped either way. inBatches(onItems) takes the items that arrived
  // together (a stream's batch of one loop turn) in one call, in order.
  // onEnding, when given, runs once: as soon as the service has closed the
  // stream without an error (its last items may still be on their way), and
  // else at the latest before the returned future completes, after a
  // failure has been traced. An item that cannot be read at all ends
  // nothing: it is logged at WARNING (one too large to be read was logged
  // so where it was passed over), onUnreadable (when given) is called with
  // why, and the stream goes on; a stream whose end was too large to be read
  // fails, and onUnreadable hears of that too. call() gives the stream, or
  // a future of it.
  template <class T, class Call, class OnItem>
  static engine::async::Future<void> doClientStream(Call call, std::string description, OnItem onItem,
                                                    std::function<void()> onEnding = {},
                                                    std::function<void(Unreadable)> onUnreadable = {});

  // The trace steps; public so that the stream form and tests share them.
  static void handleFailure(const std::string& description, std::exception_ptr failure, bool fullKinds);
  // Whether the failure is a stream item that could not be read at all, and
  // why; if so it is logged under the description (at WARNING when it did
  // not read; one too large to be read was logged where it was passed over).
  static std::optional<Unreadable> takeUnreadable(const std::string& description, const std::exception_ptr& failure);
  // Whether the failure is a message too large to be read.
  static bool isTooLarge(const std::exception_ptr& failure);

 private:
  // Listens to the stream; completes when it ends or fails. Only the
  // listener holds the completer.
  template <class T, class OnItem>
  static engine::async::Future<void> listenUntilEnd(engine::async::Stream<T> stream, std::string description,
                                                    OnItem onItem, std::function<void()> onEnding,
                                                    std::function<void(Unreadable)> onUnreadable);
  static void logError(const std::string& description, std::exception_ptr failure);
  static void handleSerializableException(std::exception_ptr failure);
  static void handleTransportError(std::exception_ptr failure, FailureKind kind);
  static void handleHttpException();
  static void handleUnknownError();
  static void showUserMessage(const std::string& text);
  static bool shouldRetry(std::exception_ptr failure);
};

template <class T>
engine::async::Future<detail::CallResult<T>> ZQClientCallMixin::doClientCall(std::function<engine::async::Future<T>()> call,
                                                                            ClientCallOptions<T> options) {
  using R = detail::CallResult<T>;
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await call();
      co_return;
    } else {
      T value = co_await call();
      co_return R(std::move(value));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  handleFailure(options.description, failure, true);
  if (options.onError) {
    engine::async::Future<R> handled = options.onError(failure, std::string());
    if constexpr (std::is_void_v<T>) {
      co_await handled;
      co_return;
    } else {
      co_return co_await handled;
    }
  }
  if constexpr (!std::is_void_v<T>) co_return std::nullopt;
}

template <class T, class Call, class OnItem>
engine::async::Future<void> ZQClientCallMixin::doClientStream(Call call, std::string description, OnItem onItem,
                                                              std::function<void()> onEnding,
                                                              std::function<void(Unreadable)> onUnreadable) {
  // Shared with the listener, which may hear of the ending first; none
  // without a callback.
  auto ending = onEnding ? std::make_shared<std::function<void()>>(std::move(onEnding)) : nullptr;
  auto endNow = [ending] {
    if (!ending) return;
    if (auto fn = std::exchange(*ending, nullptr)) fn();
  };
  std::exception_ptr failure;
  try {
    // Across the wait the frame holds only the future of the end, neither
    // the stream nor its completer: when the stream goes away without ending
    // (its connection closed with the client), its listener and with it the
    // completer go too, and this coroutine ends instead of waiting for ever.
    engine::async::Future<void> ended;
    if constexpr (std::is_same_v<std::invoke_result_t<Call&>, engine::async::Stream<T>>) {
      ended = listenUntilEnd<T, OnItem>(call(), description, std::move(onItem),
                                        ending ? std::function<void()>(endNow) : std::function<void()>(),
                                        std::move(onUnreadable));
    } else {
      auto opening = call();
      auto stream = co_await opening;
      ended = listenUntilEnd<T, OnItem>(std::move(stream), description, std::move(onItem),
                                        ending ? std::function<void()>(endNow) : std::function<void()>(),
                                        std::move(onUnreadable));
    }
    co_await ended;
    endNow();
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  handleFailure(description, failure, false);
  endNow();
}

template <class T, class OnItem>
engine::async::Future<void> ZQClientCallMixin::listenUntilEnd(engine::async::Stream<T> stream, std::string description,
                                                              OnItem onItem, std::function<void()> onEnding,
                                                              std::function<void(Unreadable)> onUnreadable) {
  // What the listener's callbacks share, in one block: each callback holds
  // no more than the pointer to it.
  struct Listening {
    engine::async::Completer<void> done;
    bool ended = false;
    std::string description;
    OnItem onItem;
    std::function<void(Unreadable)> onUnreadable;
  };
  auto listening = std::make_shared<Listening>(
      Listening{{}, false, std::move(description), std::move(onItem), std::move(onUnreadable)});
  // The subscription stays open after a failure, so later items still
  // reach the handler; it ends with the stream. An unreadable item is no
  // failure of the stream.
  auto onError = [listening](std::exception_ptr error) {
    if (const auto unreadable = takeUnreadable(listening->description, error)) {
      if (listening->onUnreadable) listening->onUnreadable(*unreadable);
      return;
    }
    if (listening->ended) return;
    listening->ended = true;
    if (listening->onUnreadable && isTooLarge(error)) listening->onUnreadable(Unreadable::tooLarge);
    handleFailure(listening->description, error, false);
    listening->done.complete();
  };
  auto onDone = [listening] {
    if (listening->ended) return;
    listening->ended = true;
    listening->done.complete();
  };
  auto future = listening->done.future();
  if constexpr (detail::IsInBatches<OnItem>::value) {
    auto onItems = [listening](std::span<const T> items) {
      try {
        listening->onItem.onItems(items);
      } catch (...) {
      }
    };
    stream.listen(engine::async::detail::Listener<T>{
        [onItems](const T& item) { onItems(std::span<const T>(&item, 1)); }, std::move(onError), std::move(onDone),
        false, onItems, std::move(onEnding)});
  } else {
    stream.listen(engine::async::detail::Listener<T>{
        [listening](const T& item) {
          // Not awaited: items are handed over as they arrive. A failure of
          // the handler is dropped here.
          if constexpr (std::is_void_v<std::invoke_result_t<OnItem&, const T&>>) {
            try {
              listening->onItem(item);
            } catch (...) {
            }
          } else {
            listening->onItem(item).catchError([](std::exception_ptr) {});
          }
        },
        std::move(onError), std::move(onDone), false, {}, std::move(onEnding)});
  }
  return future;
}

}  // namespace tavrix

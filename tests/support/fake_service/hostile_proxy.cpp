/*
 * Relays each accepted connection to the target port through a Link with two pumps, one each way.
 * A pump has one operation under way at a time: a finished read starts a write, and a finished
 * write starts the next read. The limits are copied into the link when it is accepted, while
 * holding is looked up as data arrives. GIO callbacks carry a bare pointer to the link, so closing
 * only marks it and cancels its work; it is erased once its count of pending operations is back to
 * zero.
 */
#include "tests/support/fake_service/hostile_proxy.h"

#include <gio/gio.h>
#include <sys/socket.h>

#include <algorithm>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavrix::fake {

namespace {
// The most one read takes. As the next read waits for the write, it is also the most a link keeps
// in its own buffer each way.
constexpr std::size_t kChunk = 16 * 1024;
}  // namespace

// One relayed connection: the client's side, the service's side and a pump
// each way. It lives until it is closed and no operation of it is pending.
struct Link {
  HostileProxy::Impl* proxy = nullptr;
  GSocketConnection* client = nullptr;
  GSocketConnection* service = nullptr;
  GCancellable* cancel = g_cancellable_new();
  std::optional<std::size_t> limit;
  bool resetAtLimit = false;
  std::size_t passed = 0;
  std::optional<std::size_t> upLimit;
  std::size_t upPassed = 0;
  // Counts connecting, reads and writes that have yet to report back. Each start adds one before
  // the call, and each callback takes it off through done().
  int pending = 0;
  bool closed = false;
  // The pumps' buffers: client to service, service to client.
  std::vector<char> up = std::vector<char>(kChunk);
  std::vector<char> down = std::vector<char>(kChunk);
  // What the service sent while held, not yet passed on.
  std::size_t parked = 0;
  // Set when the write under way reaches the limit. The link is closed only after that write
  // finishes, so the bytes up to the limit do go out.
  bool cutAfterWrite = false;

  ~Link() {
    g_object_unref(cancel);
    if (client) g_object_unref(client);
    if (service) g_object_unref(service);
  }
};

struct HostileProxy::Impl {
  unsigned targetPort = 0;
  GSocketService* listener = nullptr;
  unsigned port = 0;
  std::optional<std::size_t> cutAfter;
  bool resetAtCut = false;
  std::optional<std::size_t> cutSendingAfter;
  bool held = false;
  std::size_t acceptedCount = 0;
  // A list, because pending operations hold pointers to its links: adding or erasing one leaves
  // the others where they are.
  std::list<Link> links;

  // Does nothing the second time and never erases the link, so callers may close links while they
  // walk the list.
  void close(Link& link) {
    if (link.closed) return;
    link.closed = true;
    g_cancellable_cancel(link.cancel);
    // Only a link that used up its limit is reset; one ended earlier, as by dropAll(), closes in
    // the ordinary way.
    if (link.client && link.resetAtLimit && link.limit && link.passed >= *link.limit) {
      // A linger of no time: closing sends a reset instead of an end.
      const linger now{.l_onoff = 1, .l_linger = 0};
      setsockopt(g_socket_get_fd(g_socket_connection_get_socket(link.client)), SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
    // The sockets themselves: a stream with an operation under way does not
    // close.
    if (link.client) g_socket_close(g_socket_connection_get_socket(link.client), nullptr);
    if (link.service) g_socket_close(g_socket_connection_get_socket(link.service), nullptr);
  }
  // Forgets the links that are closed and have nothing pending.
  void sweep() {
    links.remove_if([](const Link& l) { return l.closed && l.pending == 0; });
  }
  // Has to be the last use of the link in a callback, as the sweep may destroy it. A follow-up
  // operation is started before this call, so the count goes from 1 to 2 and back to 1 and the
  // link survives.
  void done(Link& link) {
    --link.pending;
    if (link.closed && link.pending == 0) sweep();
  }

  // ---- client to service ----
  void readUp(Link& link) {
    ++link.pending;
    g_input_stream_read_async(g_io_stream_get_input_stream(G_IO_STREAM(link.client)), link.up.data(), link.up.size(),
                              G_PRIORITY_DEFAULT, link.cancel, &Impl::onReadUp, &link);
  }
  static void onReadUp(GObject* source, GAsyncResult* result, gpointer data) { onRead(source, result, data, false); }
  static void onReadDown(GObject* source, GAsyncResult* result, gpointer data) { onRead(source, result, data, true); }
  // A read of either pump: nothing more (or a failure) closes the link.
  static void onRead(GObject* source, GAsyncResult* result, gpointer data, bool down) {
    auto& link = *static_cast<Link*>(data);
    auto& self = *link.proxy;
    const gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
    if (!link.closed) {
      // 0 is the end of the stream, a negative number a failure or a cancelled read.
      if (n <= 0) {
        self.close(link);
      } else if (down) {
        // What the service sent is parked first, held or not. While held no further read is
        // started, so the rest waits in the sockets until hold(false).
        link.parked = static_cast<std::size_t>(n);
        if (!self.held) self.writeDown(link);
      } else {
        auto count = static_cast<std::size_t>(n);
        // Cuts the read to what the limit leaves: with a limit of 100 and 80 passed, a read of 50
        // sends 20 and the other 30 are dropped. The inner min keeps the unsigned subtraction from
        // going below zero.
        if (link.upLimit) count = std::min(count, *link.upLimit - std::min(*link.upLimit, link.upPassed));
        link.upPassed += count;
        if (count == 0) {
          self.close(link);
        } else {
          ++link.pending;
          g_output_stream_write_all_async(g_io_stream_get_output_stream(G_IO_STREAM(link.service)), link.up.data(),
                                          count, G_PRIORITY_DEFAULT, link.cancel, &Impl::onWroteUp, &link);
        }
      }
    }
    self.done(link);
  }
  static void onWroteUp(GObject* source, GAsyncResult* result, gpointer data) {
    auto& link = *static_cast<Link*>(data);
    auto& self = *link.proxy;
    const bool ok = g_output_stream_write_all_finish(G_OUTPUT_STREAM(source), result, nullptr, nullptr);
    if (!link.closed) {
      // Past the limit the connection ends, both sides.
      if (ok && !(link.upLimit && link.upPassed >= *link.upLimit)) {
        self.readUp(link);
      } else {
        self.close(link);
      }
    }
    self.done(link);
  }

  // ---- service to client ----
  void readDown(Link& link) {
    ++link.pending;
    g_input_stream_read_async(g_io_stream_get_input_stream(G_IO_STREAM(link.service)), link.down.data(),
                              link.down.size(), G_PRIORITY_DEFAULT, link.cancel, &Impl::onReadDown, &link);
  }
  void writeDown(Link& link) {
    // Parked is emptied as the write starts, so a second hold(false) during that write does not
    // send the same bytes again.
    std::size_t n = std::exchange(link.parked, 0);
    if (link.limit) {
      n = std::min(n, *link.limit - std::min(*link.limit, link.passed));
      // With a limit of 100 and 70 passed, a read of 50 becomes 30 and the link is marked to
      // close. An answer of exactly 100 bytes is marked too.
      link.cutAfterWrite = link.passed + n >= *link.limit;
    }
    link.passed += n;
    // Nothing may pass, as with a limit of 0: the link closes when the service first sends
    // something, not when it is accepted.
    if (n == 0) {
      close(link);
      return;
    }
    ++link.pending;
    g_output_stream_write_all_async(g_io_stream_get_output_stream(G_IO_STREAM(link.client)), link.down.data(), n,
                                    G_PRIORITY_DEFAULT, link.cancel, &Impl::onWroteDown, &link);
  }
  static void onWroteDown(GObject* source, GAsyncResult* result, gpointer data) {
    auto& link = *static_cast<Link*>(data);
    auto& self = *link.proxy;
    const bool ok = g_output_stream_write_all_finish(G_OUTPUT_STREAM(source), result, nullptr, nullptr);
    if (!link.closed) {
      if (ok && !link.cutAfterWrite) {
        self.readDown(link);
      } else {
        self.close(link);
      }
    }
    self.done(link);
  }

  // ---- accepting ----
  static gboolean onIncoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data) {
    auto& self = *static_cast<Impl*>(data);
    ++self.acceptedCount;
    Link& link = self.links.emplace_back();
    link.proxy = &self;
    // The socket service keeps its own reference only for the duration of the signal, so the link
    // takes one.
    link.client = G_SOCKET_CONNECTION(g_object_ref(connection));
    link.limit = self.cutAfter;
    link.resetAtLimit = self.resetAtCut;
    link.upLimit = self.cutSendingAfter;
    GSocketClient* connector = g_socket_client_new();
    ++link.pending;
    g_socket_client_connect_to_host_async(connector, "127.0.0.1", static_cast<guint16>(self.targetPort), link.cancel,
                                          &Impl::onConnected, &link);
    // The running connect holds its own reference to the connector.
    g_object_unref(connector);
    return TRUE;
  }
  static void onConnected(GObject* source, GAsyncResult* result, gpointer data) {
    auto& link = *static_cast<Link*>(data);
    auto& self = *link.proxy;
    // Stored even if the link was closed in the meantime, so that ~Link() releases the connection.
    link.service = g_socket_client_connect_to_host_finish(G_SOCKET_CLIENT(source), result, nullptr);
    if (!link.closed) {
      if (!link.service) {
        self.close(link);
      } else {
        // Both pumps start only now; what the client sent before this waits in its socket.
        self.readUp(link);
        self.readDown(link);
      }
    }
    self.done(link);
  }
};

namespace {

// Listens on loopback at the port (0: a free one); the port it listens on.
unsigned listenOnLoopback(GSocketService* listener, unsigned port) {
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* wanted = g_inet_socket_address_new(loopback, static_cast<guint16>(port));
  GSocketAddress* bound = nullptr;
  GError* error = nullptr;
  const bool ok = g_socket_listener_add_address(G_SOCKET_LISTENER(listener), wanted, G_SOCKET_TYPE_STREAM,
                                                G_SOCKET_PROTOCOL_TCP, nullptr, &bound, &error);
  g_object_unref(wanted);
  g_object_unref(loopback);
  if (!ok) {
    const std::string why = error != nullptr ? error->message : "unknown";
    g_clear_error(&error);
    throw std::runtime_error("the proxy could not listen on loopback: " + why);
  }
  // With port 0 the system chooses, so the port is read from the address really bound.
  const unsigned boundPort = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
  g_object_unref(bound);
  return boundPort;
}

}  // namespace

HostileProxy::HostileProxy(unsigned targetPort) : impl_(std::make_unique<Impl>()) {
  impl_->targetPort = targetPort;
  start();
}

HostileProxy::~HostileProxy() {
  // Listening ends first, so that no new link turns up while the loop below waits for the old
  // ones. That wait is bounded by turns of the loop, not by time.
  stopListening();
  dropAll();
  // The cancelled operations report back on the loop; the links go with
  // the last of them.
  for (int turns = 0; !impl_->links.empty() && turns < 10000; ++turns) g_main_context_iteration(nullptr, TRUE);
}

std::string HostileProxy::address() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

void HostileProxy::cutAfter(std::optional<std::size_t> bytes) {
  // This and resetAfter() share one limit, so the later call decides both the number of bytes and
  // how the connection ends.
  impl_->cutAfter = bytes;
  impl_->resetAtCut = false;
}

void HostileProxy::resetAfter(std::optional<std::size_t> bytes) {
  impl_->cutAfter = bytes;
  impl_->resetAtCut = bytes.has_value();
}

void HostileProxy::cutSendingAfter(std::optional<std::size_t> bytes) { impl_->cutSendingAfter = bytes; }

void HostileProxy::hold(bool held) {
  impl_->held = held;
  if (held) return;
  // Links with nothing parked need no push: their read from the service or their write to the
  // client is still under way and carries on by itself.
  for (auto& link : impl_->links) {
    if (!link.closed && link.parked > 0) impl_->writeDown(link);
  }
}

void HostileProxy::dropAll() {
  for (auto& link : impl_->links) impl_->close(link);
  // Takes out the links with nothing pending; the others go when their cancelled operations report
  // back.
  impl_->sweep();
}

void HostileProxy::stopListening() {
  if (impl_->listener == nullptr) return;
  // Stopping the service only pauses accepting. It is closing the listener that frees the port and
  // makes connecting fail.
  g_socket_service_stop(impl_->listener);
  g_signal_handlers_disconnect_by_data(impl_->listener, impl_.get());
  g_socket_listener_close(G_SOCKET_LISTENER(impl_->listener));
  g_clear_object(&impl_->listener);
}

void HostileProxy::stop() {
  stopListening();
  dropAll();
}

// A closed listener takes no address again: each start listens anew, on the
// port of the first.
void HostileProxy::start() {
  if (impl_->listener != nullptr) return;
  impl_->listener = g_socket_service_new();
  // The first start passes 0 and stores the port it got; later starts ask for that same port,
  // which keeps address() valid across stop() and start().
  impl_->port = listenOnLoopback(impl_->listener, impl_->port);
  g_signal_connect(impl_->listener, "incoming", G_CALLBACK(&Impl::onIncoming), impl_.get());
  g_socket_service_start(impl_->listener);
}

std::size_t HostileProxy::accepted() const { return impl_->acceptedCount; }

std::size_t HostileProxy::open() const {
  // Closed links can stay in the list until their last callback, so the size of the list would
  // count too many.
  return static_cast<std::size_t>(
      std::count_if(impl_->links.begin(), impl_->links.end(), [](const Link& l) { return !l.closed; }));
}

}  // namespace tavrix::fake

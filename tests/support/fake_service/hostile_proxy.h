#pragma once

// A TCP relay on loopback between the client and a service (the fake
// service), which misbehaves as a hostile network or proxy does: it cuts
// what the service sends after a number of bytes, holds it back, or ends
// every connection at once. The client is pointed at address() instead of
// the service's; calls and the stream connection both pass through it.
// Runs on the GLib loop of the thread that made it.
//
//   fake::HostileProxy proxy(service.port());
//   Client client{proxy.address(), ...};
//   proxy.cutAfter(100);     // the next answers stop after 100 bytes
//   proxy.dropAll();          // a gap in the push streams
//   proxy.stop();             // a service that went away: connections refused
//   proxy.start();            // and back, at the same address

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace tavrix::fake {

class HostileProxy {
 public:
  explicit HostileProxy(unsigned targetPort);
  ~HostileProxy();
  HostileProxy(const HostileProxy&) = delete;
  HostileProxy& operator=(const HostileProxy&) = delete;

  // "http://127.0.0.1:<port>/"
  std::string address() const;

  // Each connection opened from now on passes at most this many bytes from
  // the service, then both of its sides are closed; none passes all.
  void cutAfter(std::optional<std::size_t> bytes);
  // As cutAfter, but the client's side is reset rather than closed: the
  // client reads "connection reset by peer" where the limit falls.
  void resetAfter(std::optional<std::size_t> bytes);
  // The same the other way: each connection opened from now on passes at
  // most this many bytes from the client (an upload reset halfway).
  void cutSendingAfter(std::optional<std::size_t> bytes);
  // While held, what the service sends is kept back; letting go passes it on.
  void hold(bool held);
  // Ends every open connection (both sides).
  void dropAll();
  // Ends every open connection and listens no more, so that connecting is
  // refused as it is where nothing serves; start() listens again on the
  // same port.
  void stop();
  void start();
  // Connections accepted so far, and those still open.
  std::size_t accepted() const;
  std::size_t open() const;

  struct Impl;

 private:
  void stopListening();
  std::unique_ptr<Impl> impl_;
};

}  // namespace tavrix::fake

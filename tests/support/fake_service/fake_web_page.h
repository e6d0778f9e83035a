#pragma once

// A web server on loopback that is no service: it answers every request
// with a page of HTML, under the status it is given (200: a site's page,
// 404: the page of a path it does not have). A client pointed at it finds an
// address that answers, but not as the service does. Runs on the GLib loop
// of the thread that made it.
//
//   fake::FakeWebPage site;
//   Client client{site.address(), ...};

#include <cstddef>
#include <string>

namespace tavrix::fake {

class FakeWebPage {
 public:
  explicit FakeWebPage(unsigned status = 200);
  ~FakeWebPage();
  FakeWebPage(const FakeWebPage&) = delete;
  FakeWebPage& operator=(const FakeWebPage&) = delete;

  // "http://127.0.0.1:<port>/"
  std::string address() const;
  // The requests answered so far.
  std::size_t requests() const { return requests_; }

 private:
  void* server_ = nullptr;
  unsigned port_ = 0;
  unsigned status_;
  std::size_t requests_ = 0;
};

}  // namespace tavrix::fake

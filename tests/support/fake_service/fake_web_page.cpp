/*
 * Answers each request with one fixed HTML page from a libsoup server on a free loopback port. The
 * constructor registers a catch-all handler and then listens, which is when the port that
 * address() reports becomes known. The handler counts each request and replies under the status
 * given at construction.
 */
#include "tests/support/fake_service/fake_web_page.h"

#include <libsoup/soup.h>

#include <stdexcept>
#include <string_view>

namespace tavrix::fake {

namespace {

constexpr std::string_view kPage =
    "<!DOCTYPE html>\n<html><head><title>Welcome</title></head><body><h1>Welcome</h1><p>This is a web site.</p></body></html>\n";

}  // namespace

FakeWebPage::FakeWebPage(unsigned status) : status_(status) {
  SoupServer* server = soup_server_new(nullptr, nullptr);
  server_ = server;
  soup_server_add_handler(
      server, nullptr,
      +[](SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer self) {
        auto* page = static_cast<FakeWebPage*>(self);
        ++page->requests_;
        soup_server_message_set_status(message, page->status_, nullptr);
        // SOUP_MEMORY_STATIC makes libsoup keep the pointer instead of copying the page, so the
        // body must outlive every response, as kPage does.
        soup_server_message_set_response(message, "text/html; charset=utf-8", SOUP_MEMORY_STATIC, kPage.data(), kPage.size());
      },
      this, nullptr);
  GError* error = nullptr;
  if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    const std::string message = error ? error->message : "unknown";
    if (error) g_error_free(error);
    throw std::runtime_error("The web page cannot listen: " + message);
  }
  // Listening on port 0 lets the system choose; only the server's own URI tells which port it got.
  GSList* uris = soup_server_get_uris(server);
  if (uris) port_ = static_cast<unsigned>(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

FakeWebPage::~FakeWebPage() {
  auto* server = static_cast<SoupServer*>(server_);
  soup_server_disconnect(server);
  g_object_unref(server);
}

std::string FakeWebPage::address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace tavrix::fake

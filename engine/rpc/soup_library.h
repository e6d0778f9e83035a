#pragma once

#include <libsoup/soup.h>

#include "engine/loading/library_calls.h"

namespace engine::rpc {

// The HTTP library's calls that the client's HTTP session makes, the library
// opened on the session's first exchange (engine/loading/library_calls.h):
// a start that calls nothing neither loads it nor the dozen libraries it
// brings (its cookie database, its compression, its authentication).
struct SoupLibrary {
  decltype(&soup_session_new_with_options) newSession = nullptr;
  decltype(&soup_session_set_timeout) setTimeout = nullptr;
  decltype(&soup_session_send_async) sendAsync = nullptr;
  decltype(&soup_session_send_finish) sendFinish = nullptr;
  decltype(&soup_message_new) newMessage = nullptr;
  decltype(&soup_message_add_flags) addFlags = nullptr;
  decltype(&soup_message_get_status) status = nullptr;
  decltype(&soup_message_get_connection_id) connectionId = nullptr;
  decltype(&soup_message_get_request_headers) requestHeaders = nullptr;
  decltype(&soup_message_get_response_headers) responseHeaders = nullptr;
  decltype(&soup_message_set_request_body) setRequestBody = nullptr;
  decltype(&soup_message_set_request_body_from_bytes) setRequestBytes = nullptr;
  decltype(&soup_message_headers_replace) replaceHeader = nullptr;
  decltype(&soup_message_headers_get_encoding) encoding = nullptr;
  decltype(&soup_message_headers_get_content_length) contentLength = nullptr;
};

// The library's calls, or null where it cannot be opened (logged once).
inline const SoupLibrary* soupLibrary() {
  static const SoupLibrary* const loaded = engine::loading::loadCalls<SoupLibrary>(
      "libsoup-3.0.so.0", "No HTTP exchange is possible", [](engine::loading::CallBinder& bind, SoupLibrary& calls) {
        bind("soup_session_new_with_options", calls.newSession);
        bind("soup_session_set_timeout", calls.setTimeout);
        bind("soup_session_send_async", calls.sendAsync);
        bind("soup_session_send_finish", calls.sendFinish);
        bind("soup_message_new", calls.newMessage);
        bind("soup_message_add_flags", calls.addFlags);
        bind("soup_message_get_status", calls.status);
        bind("soup_message_get_connection_id", calls.connectionId);
        bind("soup_message_get_request_headers", calls.requestHeaders);
        bind("soup_message_get_response_headers", calls.responseHeaders);
        bind("soup_message_set_request_body", calls.setRequestBody);
        bind("soup_message_set_request_body_from_bytes", calls.setRequestBytes);
        bind("soup_message_headers_replace", calls.replaceHeader);
        bind("soup_message_headers_get_encoding", calls.encoding);
        bind("soup_message_headers_get_content_length", calls.contentLength);
      });
  return loaded;
}

}  // namespace engine::rpc

/*
 * Fetches a version's stored content in two steps: a service request yields a link, and the
 * client's HTTP session reads it. Two coroutines run both steps and differ in whether the session
 * gives text or raw bytes; the third entry point takes a link already at hand and returns the
 * session's own future.
 */
#include "appkit/viewers/zq_text_content_download.h"

#include "core/services/download_services.h"
#include "engine/rpc/http_session.h"
#include "protocol/client/client.h"

namespace tavrix {

engine::async::Future<std::string> ZQTextContentDownload::download(Client& client, std::int64_t customerId,
                                                                   std::int64_t fileId, std::int64_t version) {
  auto linking = FileDownloadService::request(client, customerId, fileId, version);
  const auto link = co_await linking;
  // The client is held by reference across the wait for the link, so it has to live until this
  // coroutine ends.
  auto fetching = client.http().fetchText(link.value_or(""), engine::rpc::DownloadKind::content,
                                          {.receiveTimeout = kReceiveTimeout});
  co_return co_await fetching;
}

engine::async::Future<std::string> ZQTextContentDownload::downloadBytes(Client& client, std::int64_t customerId,
                                                                        std::int64_t fileId, std::int64_t version) {
  auto linking = FileDownloadService::request(client, customerId, fileId, version);
  const auto link = co_await linking;
  auto fetching = client.http().fetch(link.value_or(""), engine::rpc::DownloadKind::content,
                                      {.receiveTimeout = kReceiveTimeout});
  const std::vector<std::uint8_t> bytes = co_await fetching;
  // One char per byte: the string has the answer's size and may hold ill-formed UTF-8.
  co_return std::string(bytes.begin(), bytes.end());
}

engine::async::Future<std::vector<std::uint8_t>> ZQTextContentDownload::fetch(Client& client, std::string link,
                                                                              std::function<void(double)> progress) {
  engine::rpc::FetchOptions options{.receiveTimeout = kReceiveTimeout};
  if (progress) {
    options.progress = [progress](std::uint64_t received, std::optional<std::uint64_t> total) {
      // Without a known, nonzero total there is no share to report; 512 bytes of 2048 report 0.25.
      if (total && *total > 0) progress(static_cast<double>(received) / static_cast<double>(*total));
    };
  }
  return client.http().fetch(std::move(link), engine::rpc::DownloadKind::content, std::move(options));
}

}  // namespace tavrix

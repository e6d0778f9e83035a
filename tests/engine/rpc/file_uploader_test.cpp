// Uploads of file bodies to the fake service.

#include "engine/rpc/file_uploader.h"

#include "engine/rpc/rpc_client.h"
#include "tests/engine/rpc/rpc_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace engine::rpc {
namespace {

using tavrix::fake::awaitFuture;
using tavrix::fake::FakeService;
using tavrix::fake::RawRequest;

// The url is put into the JSON unescaped, so it must not contain quotes or backslashes.
std::string binaryDescription(const std::string& url) {
  return R"({"type":"binary","url":")" + url + R"("})";
}

using testing::failureText;
TEST(UploadDescriptionTest, AcceptsBinaryAndMultipartAndRefusesTheRest) {
  EXPECT_EQ(UploadDescription::parse(binaryDescription("http://h/u")).url, "http://h/u");
  // Parsing accepts multipart, with a null file-name as well; it is the upload that refuses this
  // type later.
  EXPECT_EQ(UploadDescription::parse(
                R"({"type":"multipart","url":"http://h/u","field":"file","file-name":null,"request-fields":{}})")
                .type,
            UploadType::multipart);
  // Pairs of a description and the exact message it is refused with. An unknown type and an absent
  // one share their message.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {R"({"type":"ftp","url":"http://h/u"})", "Missing type, can be binary or multipart"},
      {R"({"url":"http://h/u"})", "Missing type, can be binary or multipart"},
      {R"({"type":"binary","url":5})", "The upload description's url is not a text"},
      {R"([1,2])", "Upload description is not a JSON object"},
      {R"({"type":"multipart","url":"u","field":3,"request-fields":{}})",
       "The upload description's field and file-name must be texts"},
      {R"({"type":"multipart","url":"u","field":"f","request-fields":[]})",
       "The upload description's request-fields must be an object"},
  };
  for (const auto& [text, message] : refused) {
    SCOPED_TRACE(text);
    // The constructor parses, so a bad description fails before any upload. The braces matter:
    // with parentheses this statement would declare a new variable called `text`.
    EXPECT_THROW(TavrixFileUploader{text}, UploadFormatError);
    EXPECT_EQ(failureText([&] { TavrixFileUploader uploader(text); }), message);
  }
}

TEST(UploadDescriptionTest, PercentageIsTruncatedAndSafeForAnEmptyBody) {
  // 3 of 8 is 37.5 percent, cut to 37. An empty body has nothing left to send and counts as 100
  // instead of dividing by zero.
  EXPECT_EQ(uploadPercentage(3, 8), 37);
  EXPECT_EQ(uploadPercentage(8, 8), 100);
  EXPECT_EQ(uploadPercentage(0, 0), 100);
}

class FileUploaderTest : public ::testing::Test {
 protected:
  FileUploaderTest() {
    // The handler reads `status_` when a request arrives, so a test can set the answer after the
    // fixture has been built.
    service_.handleRaw("/upload/7", [this](const RawRequest& request) {
      received_.push_back(request);
      return status_;
    });
  }

  FakeService service_;
  RpcClient client_{service_.address(), nullptr, nullptr};
  std::vector<RawRequest> received_;
  unsigned status_ = 200;
  // The service's address already ends in a slash, hence the path without a leading one.
  std::string url_ = service_.address() + "upload/7";
};

TEST_F(FileUploaderTest, SendsTheBytesWithItsHeadersAndReportsProgress) {
  TavrixFileUploader uploader(binaryDescription(url_));
  std::vector<std::tuple<int, std::uint64_t, std::uint64_t>> reports;
  // Includes a zero byte and 255, so a body treated as a C string or as text would not arrive
  // intact.
  std::vector<std::uint8_t> bytes = {'%', 'P', 'D', 'F', 0, 1, 2, 255};
  bool ok = awaitFuture(uploader.upload(client_, bytes, [&](int percentage, std::uint64_t sent, std::uint64_t total) {
    reports.emplace_back(percentage, sent, total);
  }));
  EXPECT_TRUE(ok);
  ASSERT_EQ(received_.size(), 1u);
  const auto& request = received_[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(request.header("Content-Length"), "8");
  EXPECT_EQ(request.header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(request.header("Accept"), "*/*");
  EXPECT_EQ(request.header("authorization"), "") << "sent empty without a key";
  ASSERT_FALSE(reports.empty());
  // Only the last report is compared, because how many come before it depends on how the body is
  // split up.
  EXPECT_EQ(reports.back(), std::make_tuple(100, 8u, 8u));
  EXPECT_TRUE(service_.calls().empty()) << "no remote call is made";
}

TEST_F(FileUploaderTest, CarriesTheStoredKey) {
  client_.setAuthenticationKeyManager(std::make_shared<testing::MemoryKeyManager>("3:abc"));
  TavrixFileUploader uploader(binaryDescription(url_));
  EXPECT_TRUE(awaitFuture(uploader.upload(client_, {1, 2, 3})));
  ASSERT_EQ(received_.size(), 1u);
  // An upload carries the stored key in the same form of header as a remote call does.
  EXPECT_EQ(received_[0].header("authorization"), basicAuthorization("3:abc"));
}

TEST_F(FileUploaderTest, KeepsTheKeyFromOtherHosts) {
  client_.setAuthenticationKeyManager(std::make_shared<testing::MemoryKeyManager>("3:abc"));
  FakeService other;
  std::vector<RawRequest> elsewhere;
  other.handleRaw("/upload/7", [&](const RawRequest& request) {
    elsewhere.push_back(request);
    return 200u;
  });
  // Another port of the same host is another origin; so is another host name.
  EXPECT_TRUE(awaitFuture(TavrixFileUploader(binaryDescription(other.address() + "upload/7")).upload(client_, {1})));
  ASSERT_EQ(elsewhere.size(), 1u);
  EXPECT_EQ(elsewhere[0].header("authorization"), "");
  // The same port under another host name: the key is withheld because the name differs from the
  // one in the client's address.
  std::string byName = "http://localhost:" + std::to_string(service_.port()) + "/upload/7";
  awaitFuture(TavrixFileUploader(binaryDescription(byName)).upload(client_, {1}));
  for (const auto& request : received_) EXPECT_EQ(request.header("authorization"), "");
}

TEST_F(FileUploaderTest, OtherStatusesAndTransportFailuresGiveFalse) {
  // 201 is a success in HTTP terms, yet the upload reports false for it.
  status_ = 201;
  EXPECT_FALSE(awaitFuture(TavrixFileUploader(binaryDescription(url_)).upload(client_, {1})));
  unsigned port = 0;
  {
    // Started only to learn a port number; once the scope has ended nobody listens there, so the
    // connection is refused. That too comes back as false, not as an exception.
    FakeService gone;
    port = gone.port();
  }
  std::string refused = "http://127.0.0.1:" + std::to_string(port) + "/upload/7";
  EXPECT_FALSE(awaitFuture(TavrixFileUploader(binaryDescription(refused)).upload(client_, {1})));
}

TEST_F(FileUploaderTest, UploadsOnceAndRefusesMultipart) {
  TavrixFileUploader uploader(binaryDescription(url_));
  // A failed attempt also uses the uploader up: the second call is refused although the first one
  // got a 500.
  status_ = 500;
  EXPECT_FALSE(awaitFuture(uploader.upload(client_, {1})));
  EXPECT_EQ(failureText([&] { awaitFuture(uploader.upload(client_, {1})); }),
            "Data has already been uploaded using this FileUploader.");
  EXPECT_EQ(received_.size(), 1u) << "the second call sends nothing";

  TavrixFileUploader multipart(R"({"type":"multipart","url":")" + url_ + R"(","request-fields":{}})");
  EXPECT_EQ(failureText([&] { awaitFuture(multipart.upload(client_, {1})); }),
            "Multipart upload is not implemented yet.");
  // "u" is no full address, but the refusal of multipart comes before the address matters.
  EXPECT_THROW(awaitFuture(TavrixFileUploader(R"({"type":"multipart","url":"u","request-fields":{}})")
                               .upload(client_, {1})),
               UploadNotImplementedError);
}

}  // namespace
}  // namespace engine::rpc

/*
 * Checks the font classes, the download links and the upload helpers through their public calls.
 * The font tests count a model's notifications and feed real font bytes to the shared registry,
 * which writes below a temporary directory that the test removes. The link test puts its own
 * handlers behind three storage methods and awaits one request at a time, so the kept arguments
 * stay in call order. The upload helpers are static calls that need no service.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/labels/label_translations.h"
#include "core/services/download_services.h"
#include "core/services/font_loading.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fixture_fonts.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

TEST(FontLoading, AvailabilitySetsStayDisjoint) {
  ZQFontAvailabilityModel model;
  int notified = 0;
  model.addListener([&] { ++notified; });
  // Listeners hear of changes, not of calls: the count is 0 after this clear, 1 after missing, 2
  // after the move to available, still 2 after the repeat, and 3 once a filled model is cleared.
  model.clear();
  EXPECT_EQ(notified, 0) << "clearing an empty model says nothing";
  model.markMissing("Brand.otf");
  model.markAvailable("Brand.otf");
  model.markAvailable("Brand.otf");
  EXPECT_EQ(model.getAvailable(), std::vector<std::string>{"Brand.otf"});
  EXPECT_TRUE(model.getMissing().empty());
  EXPECT_EQ(notified, 2);
  model.clear();
  EXPECT_EQ(notified, 3);
}

TEST(FontLoading, VariantsOfStyleAndWeight) {
  ZQDynamicFont bold(1, "ab", 10, "Brand", 7, "normal", "bold");
  // Bold maps to weight 500 here, not to the 700 known from CSS.
  EXPECT_EQ(bold.variant, (FontVariant{500, false}));
  ZQDynamicFont italic(1, "ab", 10, "Brand", 8, "italic", "normal");
  EXPECT_EQ(italic.variant, (FontVariant{400, true}));
  EXPECT_THROW(ZQDynamicFont(1, "ab", 10, "Brand", 9, "oblique", "normal"), std::invalid_argument);
  EXPECT_THROW(ZQDynamicFont(1, "ab", 10, "Brand", 9, "bold", "normal"), std::invalid_argument);
  EXPECT_THROW(ZQDynamicFont(1, "ab", 10, "Brand", 9, "normal", "900"), std::invalid_argument);
}

TEST(FontLoading, OnlyFilesOfTheAnnouncedLengthAndDigestAreUsed) {
  std::ifstream in(fixture_fonts::path(), std::ios::binary);
  ASSERT_TRUE(in) << "the fixture font is made by the build";
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size());
  std::string sha(digest);
  g_free(digest);
  const auto length = static_cast<std::int64_t>(bytes.size());
  const fs::path dir = fs::temp_directory_path() / ("fonts-" + std::to_string(g_random_int()));
  auto& registry = FontRegistry::instance();
  // Right digest with a wrong length; the tampered bytes below have the right length with a wrong
  // digest, so each check is proved alone.
  EXPECT_FALSE(registry.addVerifiedFont(dir.string(), "x.ttf", bytes, length - 1, sha));
  auto tampered = bytes;
  tampered[100] ^= 0xFF;
  EXPECT_FALSE(registry.addVerifiedFont(dir.string(), "x.ttf", tampered, length, sha));
  EXPECT_FALSE(fs::exists(dir / "x.ttf")) << "nothing is written for a mismatch";
  // The directory part of the name is dropped, so the file lands inside dir. The test never
  // creates dir; a successful add does.
  EXPECT_TRUE(registry.addVerifiedFont(dir.string(), "../Serif.ttf", bytes, length, sha));
  EXPECT_TRUE(fs::exists(dir / "Serif.ttf"));
  fs::remove_all(dir);
}

TEST(DownloadServices, LinksAreAskedOfTheStorageEndpoint) {
  fake::FakeService service;
  std::vector<fake::Json> seen;
  for (auto method : {"getFileLink", "getPreviewLink", "getFontLink"}) {
    // method is copied because the loop variable ends with each pass; seen is shared by the three
    // handlers.
    service.handle("tavrixStorage", method, [&seen, method](const fake::CallRequest& request) -> fake::Json {
      seen.push_back(request.arguments);
      return std::string("http://files/") + method;
    });
  }
  Client client(service.address(), {});
  EXPECT_EQ(fake::awaitFuture(FileDownloadService::request(client, 3, 44, 2)), "http://files/getFileLink");
  EXPECT_EQ(fake::awaitFuture(PreviewDownloadService::request(client, 3, 44, 2)), "http://files/getPreviewLink");
  EXPECT_EQ(fake::awaitFuture(FontDownloadService::request(client, 3, 45)), "http://files/getFontLink");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0]["host"], client.host());
  EXPECT_EQ(seen[0]["fileId"], 44);
  EXPECT_EQ(seen[1]["index"], 0);
  EXPECT_EQ(seen[1]["storageId"], 0) << "persistent";
}

}  // namespace
}  // namespace tavrix

#include "core/services/upload_service.h"
#include "core/values/pdf_rect.h"

namespace tavrix {
namespace {

TEST(UploadService, TrimBoxFolderNamesAndSizeLimit) {
  // Points become millimetres by 25.4 / 72, so 595.28 gives 210. The next box starts at 10: its
  // width is 420.9 points, or 148.48 mm, written as 148.5.
  EXPECT_EQ(UploadService::trimBoxFolderName(PdfRect(0, 0, 595.28, 841.89)), "210x297");
  EXPECT_EQ(UploadService::trimBoxFolderName(PdfRect(10, 10, 430.9, 605.28)), "148.5x210");
  EXPECT_NO_THROW(UploadService::checkSize(1000, 1000, appTextEN()));
  try {
    UploadService::checkSize(1001, 1000, appTextEN());
    FAIL() << "one byte more is too large";
  } catch (const std::invalid_argument& e) {
    // Both sizes round to 1.0 KB, so the message shows equal numbers although the file is one byte
    // over.
    EXPECT_STREQ(e.what(), "File too large (1.0 KB). Maximum size is 1.0 KB");
  }
}

}  // namespace
}  // namespace tavrix

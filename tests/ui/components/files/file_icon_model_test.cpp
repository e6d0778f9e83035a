/*
 * Checks what a file icon's model finds out about its record: whether the file is active, whether
 * its content is stored, which type its extension maps to, and which record a press opens. The
 * fixture answers the content question from a set of ids, so a test can have a file record without
 * content. Tests seed a file, make an icon, let its calls finish and compare. The icons share one
 * cache, which is how a second icon for the same file can start with the first one's answers.
 */
#include <gtest/gtest.h>

#include "core/models/shared/app_helpers.h"
#include "tests/core/user/user_fixture.h"
#include "tests/ui/components/files/file_test_ids.h"
#include "ui/components/files/zq_file_icon_model.h"

namespace tavrix {
namespace {

using testing::kCustomer;
using testing::kFolder;

class FileIconTest : public testing::UserModelFixture {
 protected:
  void SetUp() override {
    seedCustomer(kCustomer, "Bakery");
    // Answers from the set at the time of the call, so a test can add or remove content between
    // two questions.
    service.handle("tavrixFilePersister", "existsById", [this](const fake::CallRequest& r) -> fake::Json {
      return stored.contains(r.arguments["id"].get<std::int64_t>());
    });
    make();
    const auto authId = signIn("anna", "anna@bakery.test");
    start(userRecord(70, kCustomer, authId));
  }
  // The icons hold the fixture's client without owning it, so they are disposed before the fixture
  // goes.
  void TearDown() override {
    for (auto& m : icons) m->dispose();
    UserModelFixture::TearDown();
  }
  // Keeps the model in icons for TearDown(). The returned reference stays valid when more icons
  // are added, since the vector moves only its shared pointers and not the models.
  ZQFileIconModel& icon(std::int64_t id, ZQFileIconKind kind = ZQFileIconKind::content) {
    icons.push_back(std::make_shared<ZQFileIconModel>(ZQFileIconModel::Params{
        .kind = kind,
        .client = std::shared_ptr<Client>(&client, [](Client*) {}),
        .user = model,
        .files = files,
        .definitions = definitions,
        .cache = cache,
        .recordId = id}));
    return *icons.back();
  }
  // Events on the bus go first, because a delivered change can start new work in the model; only
  // then is that work waited for.
  void settleIcon(ZQFileIconModel& m) {
    deliver();
    settle(m.settled());
    settleCalls();
  }
  // One line to compare, such as "active missing ''" for an active file without content or a known
  // type.
  std::string state(const ZQFileIconModel& m) {
    return std::string(m.active() ? "active" : "inactive") + " " + (m.exists() ? "stored" : "missing") + " '" +
           m.fileType() + "'";
  }

  std::shared_ptr<SimpleCaching> cache = std::make_shared<SimpleCaching>(bus);
  std::set<std::int64_t> stored;
  std::vector<std::shared_ptr<ZQFileIconModel>> icons;
};

TEST_F(FileIconTest, StateByActiveStoredContentAndExtension) {
  const std::string pdfType = FilesWithPreview::getMappedType("pdf");
  // With an empty type for pdf, the cases below could not tell a known extension from an unknown
  // one.
  ASSERT_FALSE(pdfType.empty());
  struct Case {
    std::string name;
    bool active;
    bool stored;
    std::string expected;
  };
  // The extension counts whatever its case, and the type does not depend on the file being active
  // or stored. A name without an extension and one with an unknown extension both give an empty
  // type.
  const std::vector<Case> cases = {
      {"Poster.PDF", true, true, "active stored '" + pdfType + "'"},
      {"Poster.pdf", false, true, "inactive stored '" + pdfType + "'"},
      {"Poster.pdf", true, false, "active missing '" + pdfType + "'"},
      {"README", true, true, "active stored ''"},
      {"archive.unknownkind", true, true, "active stored ''"},
  };
  // A fresh id for each case, from 100 to 104, keeps the shared cache from answering with an
  // earlier case's result.
  std::int64_t id = 100;
  for (const auto& c : cases) {
    seedFile(shopFile(id, kCustomer, kFolder, c.name, c.active));
    if (c.stored) stored.insert(id);
    auto& m = icon(id);
    settleIcon(m);
    EXPECT_EQ(state(m), c.expected) << c.name;
    EXPECT_EQ(m.pressedId(), id);
    ++id;
  }
}

TEST_F(FileIconTest, ASecondIconStartsFromTheSharedCacheAndAChangeResolvesAgain) {
  seedFile(shopFile(100, kCustomer, kFolder, "a.pdf"));
  stored.insert(100);
  auto& first = icon(100);
  settleIcon(first);
  EXPECT_TRUE(first.exists());
  // Not settled on purpose: what it knows at this point can only come from the cache.
  auto& second = icon(100);
  EXPECT_TRUE(second.exists()) << "before any call";
  EXPECT_EQ(second.fileType(), first.fileType());
  EXPECT_FALSE(icon(100, ZQFileIconKind::download).exists()) << "the download icon has keys of its own";

  // The content disappears first, then the newer record is fetched. The change that follows makes
  // the icon ask again and get the new answer in place of the cached one.
  stored.erase(100);
  auto changed = shopFile(100, kCustomer, kFolder, "a.pdf");
  changed->version = 2;
  records.seed("TavrixFile", json(*changed));
  settle(files->fetchById(Value(100), {.ifNotPresent = false, .silent = false}));
  settleIcon(first);
  EXPECT_FALSE(first.exists()) << "the store's change re-resolves";
}

TEST_F(FileIconTest, BelongsToLinksEndInACycle) {
  // The files point at each other: 100 to 101 and 101 back to 100. Starting from 100, the model
  // stops at 101, because the next step would return to a file it has already seen.
  auto a = shopFile(100, kCustomer, kFolder, "a.pdf");
  a->belongsToId = 101;
  a->belongsToClass = "TavrixFile";
  auto b = shopFile(101, kCustomer, kFolder, "b.png");
  b->belongsToId = 100;
  b->belongsToClass = "TavrixFile";
  seedFile(a);
  seedFile(b);
  // Only 101 has content, so exists() can be true only when the question was asked for the linked
  // file.
  stored.insert(101);
  auto& m = icon(100);
  settleIcon(m);
  EXPECT_EQ(m.pressedId(), 101) << "the file it belongs to, where the cycle closes";
  EXPECT_TRUE(m.exists());
  EXPECT_EQ(m.fileType(), FilesWithPreview::getMappedType("png"));
}

}  // namespace
}  // namespace tavrix

// The link viewers against the fake service: the readable paths of files,
// print templates and folders, the texts left where the record list's
// filter finds them, the DNA links resolved from the stores without a call,
// and the user links from the user store.

#include <gmock/gmock.h>

#include "core/values/record_ids.h"
#include "metadata/input_types/viewers/zq_dna_link_model.h"
#include "metadata/input_types/viewers/zq_link_path_model.h"
#include "metadata/input_types/viewers/zq_metadata_user_link_viewer.h"
#include "protocol/messages/tavrix_file_stack_result.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_user.h"
#include "tests/metadata/input_types/viewers/loading_viewer_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The folder gets a name but no id or parent. That is enough for the path functions, which take
// the folders in the order given and don't look up parents.
std::shared_ptr<TavrixFolder> folderNamed(const std::string& name) {
  auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  folder->name = name;
  return folder;
}

TEST(MetadataLinkPathTest, APathNamesTheFoldersFromTheTopAndTheFile) {
  auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  file->name = "summer.pdf";
  // The file is captured by reference, so a field set on it later shows in the stacks built after
  // that. The folders are made anew on each call.
  auto stack = [&](std::vector<std::string> names) {
    std::vector<std::shared_ptr<TavrixFolder>> folders;
    for (const auto& name : names) folders.push_back(folderNamed(name));
    return TavrixFileStackResult::create({.file = file, .folders = folders});
  };
  // The second argument names the file's field whose value follows the path after a comma. It
  // isn't set yet, so the path stands alone; with "Utrecht" in it the same call gives
  // "Shop/Posters/summer.pdf, Utrecht".
  EXPECT_EQ(ZQLinkPathModel::filePath(*stack({"Shop", "Posters"}), "filiaalnaam"), "Shop/Posters/summer.pdf");
  EXPECT_EQ(ZQLinkPathModel::filePath(*stack({}), "filiaalnaam"), "summer.pdf");
  // A folder of empty name adds nothing, its separator stays.
  EXPECT_EQ(ZQLinkPathModel::filePath(*stack({"Shop", "", "Posters"}), "filiaalnaam"), "Shop//Posters/summer.pdf");
  file->setField("filiaalnaam", Value("Utrecht"));
  EXPECT_EQ(ZQLinkPathModel::filePath(*stack({"Shop", "Posters"}), "filiaalnaam"), "Shop/Posters/summer.pdf, Utrecht");
  // The flag asks for a closing separator. An empty folder list gives an empty text even with the
  // flag set, not a lone "/".
  EXPECT_EQ(ZQLinkPathModel::folderPath({folderNamed("Shop"), folderNamed("Posters")}, true), "Shop/Posters/");
  EXPECT_EQ(ZQLinkPathModel::folderPath({folderNamed("Shop"), folderNamed("Posters")}, false), "Shop/Posters");
  EXPECT_EQ(ZQLinkPathModel::folderPath({}, true), "");
}

TEST(MetadataLinkPathTest, TheCustomerAskedForIsTheRecordsOwnOrTheCustomersId) {
  auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  file->customerId = 9;
  EXPECT_EQ(ZQLinkPathModel::customerOf(*file, nullptr), 9);
  auto customer = IDatabaseObject::forClass<TavrixCustomer>(EntityClass::TavrixCustomer);
  customer->id = 7;
  customer->customerId = 0;
  // A customer record whose customerId is 0 falls back on its own id, here 7. The fallback is for
  // customers: a file with customerId 0 gives 0 below.
  EXPECT_EQ(ZQLinkPathModel::customerOf(*customer, nullptr), 7);
  file->customerId = 0;
  EXPECT_EQ(ZQLinkPathModel::customerOf(*file, nullptr), 0);
  // The key is made of class name and id without the field, so two links of one record write to
  // the same cache entry.
  EXPECT_EQ(ZQLinkPathModel::cacheKey(*customer), "TavrixCustomer_7");
}

class MetadataLinkViewersTest : public LoadingViewerFixture {
 public:
  void SetUp() override {
    // The base starts the session before anything is seeded. The seeds go to the fake service and
    // not into the session's stores; a test that needs them there has to fetch them with inStores.
    LoadingViewerFixture::SetUp();
    seedFolder(400, std::nullopt, "Shop");
    seedFolder(401, 400, "Posters");
    seedFolder(402, 400, "");
    // There are two ways down to a folder named Posters: 401 lies directly under Shop, while 403
    // lies under the nameless 402. File 501 therefore gets "Shop/Posters/" and file 502 gets
    // "Shop//Posters/".
    seedFolder(403, 402, "Posters");
    seedFolder(300, std::nullopt, "DNA");
    auto branch = file(501, {}, 401);
    branch->name = "summer.pdf";
    // Files 501 and 412 carry a branch name and files 502 and 57 don't, so the tests can show a
    // path with and without it.
    branch->setField("filiaalnaam", Value("Utrecht"));
    records.seed("TavrixFile", json(*branch));
    auto plain = file(502, {}, 403);
    plain->name = "summer.pdf";
    records.seed("TavrixFile", json(*plain));
    auto shop = file(412, {}, 300);
    shop->name = "0412.json";
    shop->setField("filiaalnaam", Value("Utrecht Centrum"));
    records.seed("TavrixFile", json(*shop));
    auto other = file(57, {}, 300);
    other->name = "0057.json";
    records.seed("TavrixFile", json(*other));
  }

  std::shared_ptr<TavrixFile> shown(const std::string& field, const Value& value) {
    // The record always has id 12, whichever field is asked for, which is why the tests look for
    // the path under "TavrixFile_12".
    auto record = file(12, {});
    record->setField(field, value);
    return record;
  }
  // The stores hold the file and the folders.
  void inStores(std::int64_t fileId, std::vector<std::int64_t> folderIds) {
    // settle waits until the fetch is done, so a viewer mounted afterwards finds the record in its
    // first frame.
    settle(files->fetchById(Value(fileId)));
    for (auto id : folderIds) settle(folders->fetchById(Value(id)));
  }
  // Counts the path requests the service received. Zero after settleCalls means that a link was
  // resolved locally or not at all.
  std::size_t fileStacks() const { return calls("tavrixFilePersister", "getFileStack"); }
};

// The path goes to the cache; the record shown keeps its fields as they are.
TEST_F(MetadataLinkViewersTest, AFileLinkShowsThePathAndLeavesItInTheCacheNotInTheRecord) {
  auto record = shown("template", Value(501));
  showViewer("zq-metadata-viewer-file-link", viewerParameters(record, viewerDefinition("template")));
  // Until the answer there is nothing to show.
  EXPECT_THAT(texts(), ElementsAre("--"));
  showsSoon("Shop/Posters/summer.pdf, Utrecht");
  // The tooltip is the path with a full stop added, so it isn't equal to the text shown.
  EXPECT_THAT(tooltips(), Contains("Shop/Posters/summer.pdf, Utrecht."));
  EXPECT_TRUE(record->getField("__template").isNull());
  // The printed record is searched as well, because getField gives null both for a field that is
  // absent and for one that holds null.
  EXPECT_EQ(record->toString().find("__template"), std::string::npos) << record->toString();
  EXPECT_EQ(cache->get("TavrixFile_12"), std::optional<Value>(Value("Shop/Posters/summer.pdf, Utrecht")));
}

TEST_F(MetadataLinkViewersTest, ATemplateLinkAndAFolderLinkShowTheirPaths) {
  // The id is given as text here and resolves just as the number 501 does in the test above.
  auto record = shown("template", Value("502"));
  showViewer("zq-metadata-viewer-pdflib-blocks-template-link", viewerParameters(record, viewerDefinition("template")));
  showsSoon("Shop//Posters/summer.pdf");
  EXPECT_TRUE(record->getField("__template").isNull());

  auto folderRecord = shown("folder", Value(401));
  showViewer("zq-metadata-viewer-folder-link", viewerParameters(folderRecord, viewerDefinition("folder")));
  showsSoon("Shop/Posters/");
  // A folder link leaves the cache entry only.
  EXPECT_TRUE(folderRecord->getField("__folder").isNull());
  // The folder's record has id 12 too, so its path has replaced the template's path in the entry.
  EXPECT_EQ(cache->get("TavrixFile_12"), std::optional<Value>(Value("Shop/Posters/")));
}

TEST_F(MetadataLinkViewersTest, AValueThatIsNoIdAsksNothing) {
  // An id has to be a positive number, so zero, a negative number and plain words all lead to the
  // same result: the viewer shows "--" and sends no request.
  for (const Value& value : {Value("--"), Value("0"), Value("poster"), Value(-4)}) {
    show(engine::view::Empty());
    showViewer("zq-metadata-viewer-file-link", viewerParameters(shown("template", value), viewerDefinition("template")));
    // The texts are read after outstanding calls have ended; a request sent by mistake would then
    // have had time to change them.
    settleCalls();
    frame();
    EXPECT_THAT(texts(), ElementsAre("--")) << value.toString();
  }
  EXPECT_EQ(fileStacks(), 0u);
}

TEST_F(MetadataLinkViewersTest, TheFormOffersADownloadOnlyWhenTheDefinitionAllowsIt) {
  struct Case {
    const char* settings;
    Value value;
    ViewType viewType;
    bool button;
  } cases[] = {
      {R"({"downloadAllowed":true})", Value(501), ViewType::form, true},
      {R"({"downloadAllowed":true})", Value(501), ViewType::table, false},
      {R"({"downloadAllowed":true})", Value(501), ViewType::tile, false},
      {R"({"downloadAllowed":false})", Value(501), ViewType::form, false},
      {"{}", Value(501), ViewType::form, false},
      {R"({"downloadAllowed":true})", Value("--"), ViewType::form, false},
  };
  for (const auto& c : cases) {
    showViewer("zq-metadata-viewer-file-link",
               viewerParameters(shown("template", c.value), viewerDefinition("template", c.settings), c.viewType));
    // The tooltips are read before the path has come, so the button must not wait for the answer.
    // It needs three things together: the setting is true, the view is a form and the value is an
    // id.
    const auto shownTooltips = tooltips();
    EXPECT_EQ(std::find(shownTooltips.begin(), shownTooltips.end(), "Download") != shownTooltips.end(), c.button)
        << c.settings << " " << name(c.viewType);
    // Lets this case's request finish before the next viewer is mounted, so that its answer can't
    // fall into the next case.
    settleCalls();
  }
  auto viewer = viewerOf("zq-metadata-viewer-folder-link", MetadataViewerParameters());
  EXPECT_FALSE(asMetadataViewer(viewer)->hasComponentForViewType(ViewType::shop));
  EXPECT_TRUE(asMetadataViewer(viewer)->hasComponentForViewType(ViewType::table));
}

TEST_F(MetadataLinkViewersTest, AnAnswerAfterTheViewerWentTouchesNothing) {
  auto record = shown("template", Value(501));
  showViewer("zq-metadata-viewer-file-link", viewerParameters(record, viewerDefinition("template")));
  // The viewer is taken away between request and answer. The request still reaches the service,
  // hence the count of 1, but its answer must not write to the cache any more.
  show(engine::view::Empty());
  settleCalls();
  EXPECT_EQ(fileStacks(), 1u);
  EXPECT_TRUE(record->getField("__template").isNull());
  EXPECT_FALSE(cache->get("TavrixFile_12"));
}

TEST_F(MetadataLinkViewersTest, ANewValueShowsRawUntilItsPathComes) {
  auto parameters = [&](const Value& value) {
    return viewerParameters(shown("template", value), viewerDefinition("template"));
  };
  // The viewers share one key, so the mounted one is updated with new parameters instead of being
  // replaced. That is what lets it notice that a value is the same as before.
  auto key = engine::view::key("link");
  auto viewer = [&](const Value& value) {
    return ZQWidgetFactory().create("zq-metadata-viewer-file-link", key, parameters(value).map());
  };
  showView(viewer(Value(501)));
  showsSoon("Shop/Posters/summer.pdf, Utrecht");
  showView(viewer(Value(502)));
  // On a change the raw id stands in until the path comes, whereas a newly mounted link starts
  // with "--". The old path must not stay, as it belongs to file 501.
  EXPECT_THAT(texts(), ElementsAre("502"));
  showsSoon("Shop//Posters/summer.pdf");
  // The same value again asks nothing.
  showView(viewer(Value(502)));
  settleCalls();
  // One request for 501 and one for 502; the repeated 502 adds none.
  EXPECT_EQ(fileStacks(), 2u);
}

// ---- DNA links ----

TEST_F(MetadataLinkViewersTest, ADnaLinkIsResolvedFromTheStoresWithoutACall) {
  inStores(412, {300});
  auto record = shown("shop", Value(412));
  showViewer("zq-metadata-viewer-dna-link", viewerParameters(record, viewerDefinition("shop")));
  // The first frame shows it.
  EXPECT_THAT(texts(), ElementsAre("DNA/0412.json, Utrecht Centrum"));
  EXPECT_EQ(cache->get("TavrixFile_12"), std::optional<Value>(Value("DNA/0412.json, Utrecht Centrum")));
  settleCalls();
  // Counted after settleCalls, so that a request sent behind the text already shown would be seen
  // too.
  EXPECT_EQ(fileStacks(), 0u);
  // The link given as a DNA link text, and a file without a branch name.
  inStores(57, {});
  show(engine::view::Empty());
  showViewer("zq-metadata-viewer-dna-link", viewerParameters(shown("shop", Value("#dna:57;")), viewerDefinition("shop")));
  // Folder 300 is still in the store from the first half, so file 57 needed only itself. A missing
  // branch name is written as "--" in a DNA link, where a file link leaves it out.
  EXPECT_THAT(texts(), ElementsAre("DNA/0057.json, --"));
}

TEST_F(MetadataLinkViewersTest, ADnaLinkTheStoresCannotResolveIsAskedOfTheService) {
  // The folder is not cached.
  inStores(412, {});
  showViewer("zq-metadata-viewer-dna-link", viewerParameters(shown("shop", Value(412)), viewerDefinition("shop")));
  EXPECT_THAT(texts(), ElementsAre("--"));
  showsSoon("DNA/0412.json, Utrecht Centrum");
  EXPECT_EQ(fileStacks(), 1u);
}

TEST_F(MetadataLinkViewersTest, CachedFolderChainsEndAtTheRootAndNotInALoop) {
  seedFolder(600, 601, "A");
  seedFolder(601, 600, "B");
  inStores(412, {300, 400, 401, 600, 601});
  // The chain is walked upwards from the given folder but returned from the top down: 401 leads to
  // its parent 400, and the result is Shop, Posters.
  auto chain = ZQDnaLinkModel::cachedFolderChain(*folders, 401);
  ASSERT_TRUE(chain);
  std::vector<std::string> names;
  for (const auto& folder : *chain) names.push_back(folder->name);
  EXPECT_THAT(names, ElementsAre("Shop", "Posters"));
  // Folders 600 and 601 name each other as parent, so no root is ever reached. The walk has to
  // notice this and give no chain.
  EXPECT_FALSE(ZQDnaLinkModel::cachedFolderChain(*folders, 600));
  // Parent 0: no folder, never local.
  EXPECT_FALSE(ZQDnaLinkModel::cachedFolderChain(*folders, 0));
  // Folder 403 is known to the service but was not fetched, and a chain with a gap counts as no
  // chain.
  EXPECT_FALSE(ZQDnaLinkModel::cachedFolderChain(*folders, 403));
}

TEST_F(MetadataLinkViewersTest, AnInactiveLinkedFileDimsTheLinkAndEmptyValuesShowNothing) {
  auto inactive = file(58, {}, 300);
  inactive->name = "0058.json";
  inactive->active = false;
  records.seed("TavrixFile", json(*inactive));
  inStores(58, {300});
  ZQDnaLinkModel model({.files = files, .folders = folders}, false);
  model.resolve(shown("shop", Value(58)), "58");
  EXPECT_EQ(model.value(), "DNA/0058.json, --");
  // The path is still composed for an inactive file; only the flag tells the viewer to dim it.
  EXPECT_FALSE(model.active());
  for (const char* raw : {"0", "--", "x", "#dna:x;"}) {
    // The same model is used again on purpose of the check: after the inactive file, a value
    // without an id must replace the old path with the raw text and set active back to true.
    model.resolve(shown("shop", Value(raw)), raw);
    EXPECT_EQ(model.value(), raw);
    EXPECT_TRUE(model.active());
  }
  EXPECT_EQ(ZQDnaLinkModel::linkedId("#dna:412;"), 412);
  EXPECT_EQ(ZQDnaLinkModel::linkedId(" 412 "), 412);
  // The whole text has to be a number once the spaces around it are gone. "41.2" gives 0, meaning
  // no link, and is not cut down to 41.
  EXPECT_EQ(ZQDnaLinkModel::linkedId("41.2"), 0);
}

// A one-shop field that holds a list or an object names no single shop: it
// shows as empty, never in the raw form of what it holds.
TEST_F(MetadataLinkViewersTest, AOneShopLinkHoldingAListOrAnObjectShowsNoShop) {
  // File 412 can be resolved locally, so a viewer that picked the first list element or the map's
  // id would show its path at once and fail the test.
  inStores(412, {300});
  auto map = ValueMap::make({{"id", Value(412)}});
  for (const Value& value : {Value::intList({412, 57}), Value(map)}) {
    showViewer("zq-metadata-viewer-dna-link", viewerParameters(shown("shop", value), viewerDefinition("shop")));
    EXPECT_THAT(texts(), ElementsAre("--")) << value.toString();
    settleCalls();
    EXPECT_THAT(texts(), ElementsAre("--")) << value.toString();
  }
  EXPECT_EQ(fileStacks(), 0u);
}

TEST_F(MetadataLinkViewersTest, AListOfDnaLinksStacksItsLinksOrNamesThemInATable) {
  inStores(412, {300});
  inStores(57, {});
  auto links = shown("shops", Value());
  // The list mixes numbers and a text, so it is set together with the type name "List<dynamic>".
  links->setField("shops", Value::list({Value(412), Value(57), Value("x")}), std::string("List<dynamic>"));
  showViewer("zq-metadata-viewer-dna-links", viewerParameters(links, viewerDefinition("shops")));
  EXPECT_THAT(texts(), ElementsAre("DNA/0412.json, Utrecht Centrum", "DNA/0057.json, --", "x"));
  showViewer("zq-metadata-viewer-dna-links", viewerParameters(links, viewerDefinition("shops"), ViewType::table));
  // In a table the links shrink to file names without folder or branch, and the commas between
  // them are texts of their own. An entry that is no link, "x", stays as it is in both views.
  EXPECT_THAT(texts(), ElementsAre("0412.json", ", ", "0057.json", ", ", "x"));
  for (const Value& value : {Value("[]"), Value("--"), Value("no list")}) {
    showViewer("zq-metadata-viewer-dna-links", viewerParameters(shown("shops", value), viewerDefinition("shops")));
    EXPECT_THAT(texts(), ElementsAre("--")) << value.toString();
  }
  settleCalls();
  EXPECT_EQ(fileStacks(), 0u);
}

// ---- User links ----

TEST_F(MetadataLinkViewersTest, AUserLinkShowsTheCachedUsersNameAfterTheFirstTurn) {
  // An ordinary user's store holds the user alone.
  records.seed("TavrixUser", json(*userRecord(kUser, kCustomer, std::nullopt)));
  settle(users->fetchById(Value(kUser)));
  // The cases depend on this user being in the store; without it "user 70" could not be shown,
  // since the viewer doesn't fetch.
  ASSERT_TRUE(users->findById(kUser));
  struct Case {
    Value value;
    const char* shown;
  } cases[] = {
      {Value("#user:70;"), "user 70"},
      {Value(kUser), "user 70"},
      // Not cached: never asked for.
      {Value("#user:99;"), "--"},
      {Value("99"), "--"},
      {Value("Anna"), "Anna"},
  };
  for (const auto& c : cases) {
    show(engine::view::Empty());
    showViewer("zq-metadata-viewer-user-link", viewerParameters(shown("owner", c.value), viewerDefinition("owner")));
    // The name comes one turn of the loop after mounting, unlike the DNA link, which has its text
    // in the first frame. Without this turn and the frame after it the texts would be read too
    // early.
    advance(0);
    frame();
    EXPECT_THAT(texts(), ElementsAre(c.shown)) << c.value.toString();
  }
  // The one fetch above; the viewers ask nothing.
  EXPECT_EQ(calls("tavrixUserPersister", "findById"), 1u);
}

}  // namespace
}  // namespace tavrix::testing

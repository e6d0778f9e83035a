// A file link that offers the linked file's content (the setting
// "withFileContentViewer", as the order processor's template file has it),
// in a form under a signed-in session of the fake service with the system's
// editors: a stored file gives the content icon; no file, a file id that
// names nothing and a value of the wrong kind give none, and the form gives
// the record back with the link as stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/view/element.h"
#include "engine/view/key.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_file.h"
#include "tests/metadata/input_types/viewers/loading_viewer_fixture.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix::testing {
namespace {

class FileLinkContentTest : public LoadingViewerFixture {
 public:
  void SetUp() override {
    service.handle("tavrixFilePersister", "existsById", [this](const fake::CallRequest& r) -> fake::Json {
      return storage.files.contains(storage.filePath(kCustomer, r.arguments["id"].get<std::int64_t>()));
    });
    LoadingViewerFixture::SetUp();
    for (const char* tag : {"zq-metadata-editor-file-link", "zq-metadata-viewer-file-link"}) {
      registry->add(tag, *ZQWidgetFactory().factory(tag));
    }
    seedFolder(900, std::nullopt, "Imposition");
    auto poster = file(501, {}, 900);
    poster->name = "Poster A4 2x2.pdf";
    seedFile(poster);
    storage.files[storage.filePath(kCustomer, 501)] = "%PDF-1.4";
    link->setField("withFileContentViewer", Value(true));
  }

  // The form over a record whose link holds the value (none: no key).
  void showForm(const Value& stored) {
    record = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
    if (!stored.isNull()) record->setField("templateLink", stored);
    auto s = settingsFor(record, ZQMetadataContainerMode::edit);
    s.fakeMetadataDefinitions = {link};
    showView(ZQMetadataContainer::make(
        {.key = key, .settings = std::make_shared<const ZQMetadataSettings>(std::move(s))}));
    for (int i = 0; i < 6; ++i) {
      settleCalls();
      frame();
    }
  }
  // The tooltips of the content icons drawn.
  std::vector<std::string> contentTooltips() {
    std::vector<std::string> out;
    for (const auto& t : tooltips()) {
      if (t == "Display file content" || t == "File content not available") out.push_back(t);
    }
    return out;
  }

  std::shared_ptr<TavrixMetadataDefinition> link = fakeDefinition("templateLink", "FileLink");
  std::shared_ptr<engine::view::GlobalKey> key = std::make_shared<engine::view::GlobalKey>();
  std::shared_ptr<TavrixDummyRecord> record;
};

TEST_F(FileLinkContentTest, AStoredFileOffersItsContent) {
  files->fetch(Value(900));
  showForm(Value(501));
  EXPECT_EQ(contentTooltips(), std::vector<std::string>{"Display file content"});
}

TEST_F(FileLinkContentTest, OddStoredValuesOfferNoContentAndComeBackAsStored) {
  struct Case {
    const char* what;
    Value stored;
  };
  const Case cases[] = {
      {"no file", Value()},
      {"emptied", Value(-1)},
      {"a file id that names nothing", Value(777)},
      {"a text", Value("Poster A4 2x2.pdf")},
      {"an object", Value::map({{"id", Value(501)}})},
      {"a flag", Value(true)},
      {"twenty digits", Value("12345678901234567890")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    showForm(c.stored);
    EXPECT_TRUE(contentTooltips().empty()) << contentTooltips().size();
    auto* state = key->currentState<ZQMetadataContainerState>();
    ASSERT_NE(state, nullptr);
    // A field without a value is given the empty link; any other value is
    // left as stored.
    auto expected = record->clone();
    if (c.stored.isNull()) expected->setField("templateLink", Value(-1));
    EXPECT_EQ(state->fetchData()->toString(), expected->toString()) << "the form left the link as stored";
  }
}

}  // namespace
}  // namespace tavrix::testing

#pragma once

// The demo content of a customer, which the development service and the
// demonstration pages show: the groups "dev" and "admin", the metadata
// definitions of a shop record, the folder "DNA" with the shop record 0412
// of the region "noord" (its values filled in), the label document that
// divides its form into DNA key tabs (also stored as dna_labels.json in the
// folder), and the record's media folder with three files and their bytes;
// a second shop record 0057; in the folder "Demo" a record with a field of
// every input type that has a viewer and the system fields (its links
// pointing at the records above, a print template with its blocks, reviews
// by the customer's first user, stock history), beside a record with the same
// definitions and no values; and for the metadata editors the folder
// "Formulieren" with the print template "alle-velden.pdf", a record with a
// field of every input type that has an editor, whose named blocks the PDF
// service reads.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_store/fake_viewer_examples.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

struct FakeDemoContent {
  std::int64_t dnaFolderId = 0;
  std::int64_t shopFileId = 0;
  std::int64_t mediaFolderId = 0;
  // The shop record's definitions, in the record's order.
  std::vector<std::int64_t> definitionIds;
  // The folder "Formulieren" and its record with a field of every input type.
  std::int64_t showcaseFolderId = 0;
  std::int64_t showcaseFileId = 0;
  std::vector<std::int64_t> showcaseDefinitionIds;
  // The files of every kind that the content viewers show.
  FakeViewerExamples viewerExamples;
  std::int64_t secondShopFileId = 0;
  std::int64_t demoFolderId = 0;
  std::int64_t everyTypeFileId = 0;
  std::int64_t emptyFileId = 0;
  // The every-type record's field names in their order, then a definition
  // that the record does not carry.
  std::vector<std::string> everyTypeFields;
  // The label document of the folder "DNA" (JSON).
  static const char* dnaLabels();
};

FakeDemoContent seedDemoContent(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId);
// The definitions of a record's name and active flag, which every customer
// has and the record lists add to the records they show (seedDemoContent
// does this too).
void seedStandardDefinitions(FakeRecordStore& records, std::int64_t customerId);
// The folder "Formulieren" and its record of every input type, beside the
// content's DNA records (seedDemoContent does this too).
void seedEditorShowcase(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                        FakeDemoContent& content);

// The folder tree the file system application shows, beside the demo
// content: "Beeldbank" with pictures, "Shop" with a sub-folder and files of
// the template kinds (blocks, Lettrix, e-mail, imposition) and of every
// viewer kind with their bytes, "Help" with a help text, and two more shops
// in "DNA". The ids of the roots, by name.
struct FakeFileSystemTree {
  std::int64_t beeldbank = 0, shop = 0, posters = 0, help = 0;
};
FakeFileSystemTree seedFileSystemDemoTree(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                                          const FakeDemoContent& content);

}  // namespace tavrix::fake

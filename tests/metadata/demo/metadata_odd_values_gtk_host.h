#pragma once

// The demonstration's edit page over odd stored values: every editor of the
// form is made over a record that holds one odd value in every field, the
// form reads back, and after a typed title the choosing editors give back
// what was stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/metadata/demo/metadata_editors_gtk_host.h"

namespace tavrix {

inline const char* const kOddChoosingFields[] = {
    "fileType", "omschrijving", "contact", "in_winkel", "deadline", "papier", "formaten", "gelamineerd", "dubbelzijdig",
    "bestelmap", "eigen_bestelling", "winkel", "winkels", "bijlage", "map", "sjabloon", "workflow", "beoordeling"};

// Every field of the template but the title.
inline const char* const kOddEveryStoredField[] = {
    "fileType", "omschrijving", "contact", "onderschrift", "toelichting", "groep", "drukopties", "papier_kort",
    "importcode", "oplage", "breedte", "prijs", "in_winkel", "deadline", "papier", "formaten", "gelamineerd",
    "dubbelzijdig", "merken", "voorraad", "bestelmap", "eigen_bestelling", "winkel", "winkels", "bijlage", "map",
    "sjabloon", "veldvertaling", "workflow", "beoordeling"};

class MetadataOddValuesGtkHost : public MetadataEditorsGtkTest {
 protected:
  struct Row {
    std::string what;
    std::vector<std::pair<std::string, Value>> stored;
    const char* shown = nullptr;
  };

  // The value in every field; the record's own file type holds texts only.
  static Row everyField(std::string what, const Value& value) {
    Row row{std::move(what), {}, nullptr};
    for (const char* name : kOddEveryStoredField) {
      if (std::string_view(name) != "fileType" || value.isString()) row.stored.emplace_back(name, value);
    }
    return row;
  }

  // Opens the form over the row, types at the end of the title and reads the
  // form back: what it gives, or null.
  std::shared_ptr<IDatabaseObject> editAndRead(const Row& row) {
    ::demo::showcaseStoredValues() = row.stored;
    open(page("metadata-edit-stored"));
    EXPECT_TRUE(pumpUntil([&] { return entry("Poster spring campaign") && editor("titel") && editor("fileType"); }));
    if (!entry("Poster spring campaign")) return nullptr;
    frame();
    if (row.shown) {
      EXPECT_TRUE(label(row.shown)) << "the file type as stored";
    }
    for (const char* name : kOddEveryStoredField) EXPECT_TRUE(editor(name)) << name;
    auto* title = entry("Poster spring campaign");
    clickAt(*title);
    pressKey(*title, GDK_KEY_End);
    typeText(*title, "!");
    EXPECT_TRUE(pumpUntil([&] { return valueOf("titel") == "Poster spring campaign!"; })) << valueOf("titel");
    auto saved = container()->fetchData();
    EXPECT_TRUE(saved);
    if (saved) {
      for (const char* name : kOddChoosingFields) {
        const auto stored =
            std::find_if(row.stored.begin(), row.stored.end(), [&](const auto& s) { return s.first == name; });
        if (stored == row.stored.end()) continue;
        const std::string was = stored->second.toString(), now = saved->getField(name).toString();
        EXPECT_TRUE(now == was) << name << ": " << now.substr(0, 80) << " instead of " << was.substr(0, 80);
      }
    }
    return saved;
  }

  void close() {
    host.setView(engine::view::Empty());
    pumpPending();
    ::demo::showcaseStoredValues().clear();
  }
};

}  // namespace tavrix

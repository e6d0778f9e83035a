#pragma once

// The default labels of records as the customer editions give them: a
// metadata definition named like "<doc>_<a>_<b>_<c>_<x>" whose first part
// names a loaded label document is labelled with the texts of the label
// tree's nodes a, a/b and a/b/c followed by its own label.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class IDatabaseObject;
class JsonObjectV2;
class MetadataDefinitionsStore;
class TavrixText;
class ZQCustomerConfiguration;

// The label documents of the signed-in customer: the names of the documents
// loaded (lower-case top-level folder names) and the tree merged from them.
struct ZQLabelDocuments {
  std::shared_ptr<const JsonObjectV2> labels{};
  std::vector<std::string> names{};
};

namespace ZQDefaultLabels {

// The record's "label" for the locale; for a metadata definition whose name
// has five "_"-separated parts, the first a loaded document name, the texts
// of the tree's chain of nodes and the label for the default locale, joined
// with ", ". Any missing piece gives the plain label; never fails.
std::string label(const IDatabaseObject& record, std::string_view locale, const ZQLabelDocuments& documents,
                  std::string_view defaultLocale);

// The record's "label" for the default locale; when empty, the default label.
std::string shortLabel(const IDatabaseObject& record, std::string_view locale, const ZQLabelDocuments& documents,
                       std::string_view defaultLocale);

// The record's "help" for the locale; when empty, the default label.
std::string tooltip(const IDatabaseObject& record, std::string_view locale, const ZQLabelDocuments& documents,
                    std::string_view defaultLocale);

// The tab caption of a file record: "Shop '<name>'" for a shop record (one
// that carries the shop-name field), else "File '<name>'"; the name followed
// by " / " and the shop name and by " / " and the region in upper case when
// the record carries them with a value. Without an identifier the bare word.
// Dutch: "Winkel", "Bestand".
std::string fileRecordCaption(const IDatabaseObject& record, const MetadataDefinitionsStore* definitions,
                              const ZQCustomerConfiguration& configuration, const TavrixText& texts);

}  // namespace ZQDefaultLabels

}  // namespace tavrix

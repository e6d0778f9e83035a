/*
 * Composes the texts shown for a record from its own fields and the customer's label documents.
 * label() is the base case: it walks the documents for a metadata definition with a five-part name
 * and otherwise returns the translated label; shortLabel() and tooltip() fall back to it when
 * their own text is empty. The file caption is separate and draws on metadata definitions and the
 * configuration. No state is kept between calls.
 */
#include "editions/configuration/zq_default_labels.h"

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/text/text.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/translations/tavrix_text.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix::ZQDefaultLabels {

namespace {

// Empty parts are kept, so "a__b" gives "a", "" and "b". The result has at least one part, even
// for an empty text.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// The child object of a node, or null.
JsonObjectPtr child(const JsonObjectV2& node, const std::string& key) {
  if (!node.containsKey(key)) return nullptr;
  auto value = node.getField(key);
  // A key that holds something other than a map, such as a plain text, counts as missing.
  if (!value.isMapLike()) return nullptr;
  return JsonObjectV2::fromMap(value);
}

std::string nodeText(const JsonObjectV2& node, std::string_view locale) {
  auto text = node.getField("_text");
  // A plain string serves every locale; another value is translated for the requested one.
  if (text.isString()) return text.asString();
  return translationFromJsonString(text, locale);
}

}  // namespace

std::string label(const IDatabaseObject& record, std::string_view locale, const ZQLabelDocuments& documents,
                  std::string_view defaultLocale) {
  const std::string text = translationFromJsonString(record.getField("label"), locale);
  if (std::string_view(record.modelDesc().className) != "TavrixMetadataDefinition") return text;
  if (documents.labels == nullptr || documents.labels->isEmpty()) return text;
  const auto parts = split(record.name, '_');
  // The name needs exactly four underscores. For "a_b_c_d_e" the loop below looks up b, then c
  // inside it, then d inside that; a must be among the customer's names, and e is not looked up.
  if (record.name.find('_') == std::string::npos || parts.size() != 5) return text;
  if (std::find(documents.names.begin(), documents.names.end(), parts[0]) == documents.names.end()) return text;

  std::vector<std::string> result;
  const JsonObjectV2& root = *documents.labels;
  JsonObjectPtr cursor;
  for (std::size_t i = 1; i <= 3; ++i) {
    JsonObjectPtr next = child(i == 1 ? root : *cursor, parts[i]);
    if (!next && i == 1) {
      // Only the first level has a second key: for "a_b_c_d_e" without "b" it tries "ba", and the
      // label then begins with "A".
      next = child(root, parts[1] + parts[0]);
      if (next) result.push_back(text::toUpper(parts[0]));
    }
    // One missing level discards the texts gathered so far, so a partial path is never shown.
    if (!next) return text;
    result.push_back(nodeText(*next, locale));
    cursor = std::move(next);
  }
  // The record's own label closes the path in the default locale, while the node texts follow the
  // requested one.
  result.push_back(translationFromJsonString(record.getField("label"), defaultLocale));
  std::string joined;
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += result[i];
  }
  return joined;
}

std::string shortLabel(const IDatabaseObject& record, std::string_view locale, const ZQLabelDocuments& documents,
                       std::string_view defaultLocale) {
  // The default locale comes first here; the requested locale counts only through the fallback to
  // label().
  auto text = translationFromJsonString(record.getField("label"), defaultLocale);
  return text.empty() ? label(record, locale, documents, defaultLocale) : text;
}

std::string tooltip(const IDatabaseObject& record, std::string_view locale, const ZQLabelDocuments& documents,
                    std::string_view defaultLocale) {
  auto text = translationFromJsonString(record.getField("help"), locale);
  return text.empty() ? label(record, locale, documents, defaultLocale) : text;
}

std::string fileRecordCaption(const IDatabaseObject& record, const MetadataDefinitionsStore* definitions,
                              const ZQCustomerConfiguration& configuration, const TavrixText& texts) {
  std::string name = record.name;
  bool shop = false;
  const std::vector<std::int64_t> ids = record.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  // The value of a field whose definition exists and that the record carries.
  auto carried = [&](const std::string& field) -> std::optional<std::string> {
    if (definitions == nullptr || field.empty()) return std::nullopt;
    auto definition = definitions->findByName(field);
    if (!definition || !definition->id) return std::nullopt;
    // A field counts only when its definition's id is listed on the record, so a record without
    // ids gets no suffix and the file word.
    if (std::find(ids.begin(), ids.end(), *definition->id) == ids.end()) return std::nullopt;
    return record.getString(field);
  };
  if (auto shopName = carried(configuration.metaDnaFiliaalnaam())) {
    // A carried but blank shop name still selects the shop word; it only adds no suffix.
    shop = true;
    if (!text::trim(*shopName).empty()) name += " / " + *shopName;
  }
  if (auto region = carried(configuration.metaDnaRegio()); region && !text::trim(*region).empty()) {
    name += " / " + text::toUpper(*region);
  }
  const std::string word = shop ? (std::string(texts.shop())) : (std::string(texts.file()));
  // A missing, zero or negative id gives the bare word. Otherwise a record "plan" with shop
  // "North" and region "nl" gives the shop word followed by 'plan / North / NL'.
  if (!record.id || *record.id <= 0) return word;
  return word + " '" + name + "'";
}

}  // namespace tavrix::ZQDefaultLabels

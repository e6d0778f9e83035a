#pragma once

// What the metadata definitions application does with definitions besides
// the administration frame's steps, without a screen: the fields a new
// definition carries (name, input type, batch-editable, sort key), the
// joker definition "*" whose connected field definitions hand their values
// to every new definition, the definition named "active" that carries no
// active field of its own, and the JSON export, which writes references by
// name and the defaults of link fields as readable paths.
//
//   auto record = zqNewAdminRecord(context);                    // the frame's new record
//   ZQMetadataDefinitionsRules::attachAddDefinitions(*record, store);
//   ZQMetadataDefinitionsRules::mergeJoker(*record, store);

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::log {
class Logger;
}

namespace tavrix {

class IDatabaseObject;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;

namespace ZQMetadataDefinitionsRules {

// The definitions that lay out a new definition's own fields.
const std::vector<std::string>& addDefinitionNames();
// Every key of a definition, in the order the joker is read.
const std::vector<std::string>& definitionKeys();

// Appends the add definitions' ids that the record lacks and sets their
// fields from the record; a name without a definition is skipped.
void attachAddDefinitions(IDatabaseObject& record, const MetadataDefinitionsStore& store);
// With a joker definition "*": each field whose definition the joker is
// connected to takes the joker's value, the user groups become the
// joker's, the name empty and the definition active. Without one nothing
// changes.
void mergeJoker(IDatabaseObject& record, const MetadataDefinitionsStore& store);
// The definition named "active" loses the active field from its own list.
void applyActiveRule(IDatabaseObject& record, const MetadataDefinitionsStore& store, const engine::log::Logger& log);

// The link input types whose defaults the export writes as file paths, and
// the one written as a folder path.
const std::vector<std::string>& fileLinkInputTypes();
inline constexpr const char* kFolderLinkInputType = "FolderLink";
// The defaults (record ids) of the active definitions of the input type, in
// the store's sorted order, each once.
std::vector<std::int64_t> linkDefaults(const MetadataDefinitionsStore& store, const std::string& inputType);

struct ExportNames {
  std::map<std::int64_t, std::string> definitions;
  std::map<std::int64_t, std::string> userGroups;
  std::map<std::int64_t, std::string> filePaths;
  std::map<std::int64_t, std::string> folderPaths;
};
// The export document: one object per definition, in the order given,
// without ids, versions, customer and editors, with "@class", names for
// the definition and user-group ids and paths for link defaults (null for
// a default whose path is not known); a JSON array with two-blank indents.
std::string exportDocument(const std::vector<std::shared_ptr<IDatabaseObject>>& definitions, const ExportNames& names);

}  // namespace ZQMetadataDefinitionsRules
}  // namespace tavrix

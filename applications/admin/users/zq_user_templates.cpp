/*
 * Finds template users by the leading "*" of their names and copies one into a new user.
 * mergeTemplate first joins the definition ids, then copies the fields those definitions cover,
 * and last sets the values a new user must have whatever was copied.
 */
#include "applications/admin/users/zq_user_templates.h"

#include <algorithm>

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/text/text.h"
#include "protocol/records/i_metadata_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

namespace ZQUserTemplates {

std::vector<std::string> templateNames(const UsersStore& users) {
  std::vector<std::string> names;
  for (const auto& user : users.findAll()) {
    // The star must be the very first character: " * Shop" is no template.
    if (user && user->name.starts_with('*')) names.push_back(user->name);
  }
  return names;
}

std::string displayName(std::string_view name) {
  // Cuts at the first star wherever it stands, so "A*B" gives "B"; a name without one is just
  // trimmed.
  const auto star = name.find('*');
  if (star == std::string_view::npos) return text::trim(name);
  return text::trim(name.substr(star + 1));
}

void mergeTemplate(IDatabaseObject& user, const std::string& templateName, const UsersStore& users,
                   const MetadataDefinitionsStore& definitions) {
  auto ids = user.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  // Set before the lookup, so the user has a list, perhaps empty, even when no template is found.
  user.metadataDefinitionIds = ids;
  auto found = users.findByName(templateName);
  if (!found) return;
  const auto& model = *found;
  const auto templateIds = model.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const auto id : templateIds) {
    // The user's own ids come first and none is added twice: 1, 2 with a template's 2, 3 gives 1,
    // 2, 3.
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
  }
  user.metadataDefinitionIds = ids;
  // A field passes when the template carries the definition of its name.
  auto covered = [&](const std::string& name) {
    auto definition = definitions.findByName(name);
    return definition && definition->id && std::ranges::find(templateIds, *definition->id) != templateIds.end();
  };
  for (const char* key : {"active", "copyOfId", "createdAt", "createdBy", "customerId", "loginAt", "metadata",
                          "metadataDefinitionIds", "name", "parentId", "sortKey", "updatedAt", "updatedBy",
                          "userGroupIds", "userIds", "userInfo", "version"}) {
    if (covered(key)) user.setField(key, model.getField(key));
  }
  for (const auto& row : model.metadata.value_or(IDatabaseObject::Rows{})) {
    if (row && covered(row->key)) user.setField(row->key, model.getField(row->key));
  }
  // From here on the values overwrite what the loops above may have copied, so these lines must
  // stay after them.
  user.userGroupIds = model.userGroupIds;
  if (auto* u = dynamic_cast<TavrixUser*>(&user)) u->userInfo.reset();
  user.name = "";
  user.active = true;
}

}  // namespace ZQUserTemplates
}  // namespace tavrix

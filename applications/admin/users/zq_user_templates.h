#pragma once

// Template users: users whose name begins with "*". A new user made from
// one carries the template's definitions, the values of the template's
// fields that those definitions cover, and the template's user groups, and
// has no name and no sign-in account.
//
//   ZQUserTemplates::templateNames(users);        // {"* Shop", "*Office"}
//   ZQUserTemplates::displayName("* Shop");       // "Shop"
//   ZQUserTemplates::mergeTemplate(*user, "* Shop", users, definitions);

#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class IDatabaseObject;
class MetadataDefinitionsStore;
class UsersStore;

namespace ZQUserTemplates {

// The names of the cached template users, in the store's order.
std::vector<std::string> templateNames(const UsersStore& users);
// The part of the name after the first "*", trimmed.
std::string displayName(std::string_view name);
// Copies the template of this name into the new user ("*" or an unknown
// name copies nothing).
void mergeTemplate(IDatabaseObject& user, const std::string& templateName, const UsersStore& users,
                   const MetadataDefinitionsStore& definitions);

}  // namespace ZQUserTemplates
}  // namespace tavrix

#pragma once

// The JSON export document of files or folders: each record's wire JSON
// without its own id, customer, parent, version, dates and creator, with
// metadata definitions and user groups by name and linked files and folders
// by their folder path, as a list written with two-blank indentation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class Client;
class CustomersStore;
class IDatabaseObject;
class MetadataDefinitionsStore;
class UserGroupsStore;
class ValueMap;

struct JsonExportContext {
  Client* client = nullptr;
  // Of the folder and file stacks of linked records.
  std::int64_t customerId = 0;
  std::shared_ptr<CustomersStore> customers;
  std::shared_ptr<UserGroupsStore> userGroups;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
};

// Fails when a service call fails.
engine::async::Future<std::string> buildJsonExport(std::vector<std::shared_ptr<IDatabaseObject>> records,
                                                   std::string className, JsonExportContext context);

// A metadata row's link value as a readable path, by the definition's input
// type: a folder link as its folder path, a file, DNA or template link as
// the file's folder path and name, a list of DNA links as a list of paths
// (ids the service cannot place left out). A link the service cannot place
// keeps its value; other types are left alone. Fails when a call fails.
engine::async::Future<void> rewriteLinkValue(Client& client, std::int64_t customerId, const std::string& inputType,
                                             ValueMap& row);

// The id a link value names: an integer, a decimal number cut to an
// integer, a byte size text, else 0.
std::int64_t linkedIdOf(const std::string& text);

}  // namespace tavrix

#pragma once

// How the file system application opens what its commands and rows open:
// the description of a slide-out, an application or a viewer (a new id,
// the application as parent for a slide-out), the record handed to it (a
// copy carrying the definitions "active", "name" and "sortKey"), and the
// launch itself.
//
//   launches.launch(launches.describe(tag, launches.transform(*file)->toString()));

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "applications/zq_file_system_app/zq_file_system_services.h"

namespace tavrix {

class IDatabaseObject;

class FileSystemLaunches {
 public:
  FileSystemLaunches(const ZQFileSystemAppServices& services, std::string applicationId);

  const std::string& applicationId() const { return applicationId_; }
  const ZQFileSystemAppTags& tags() const { return services_.tags; }

  ZQApplicationInfoPtr describe(std::string tag, std::string payload, bool asSlideout = true, bool fullWidth = false,
                                bool requestEditNext = false, std::string pushValue = {}) const;
  // A record viewer or content viewer in the slide-out area, not modal.
  ZQApplicationInfoPtr describeViewer(std::string tag, std::string payload, std::string pushValue = {}) const;
  void launch(const ZQApplicationInfoPtr& info) const;
  std::string newUuid() const;

  // A copy of the record carrying the definitions "active", "name" and
  // "sortKey"; the record given never changes.
  std::shared_ptr<IDatabaseObject> transform(const IDatabaseObject& record) const;
  // Fills a new record from the joker ("*") above its parent.
  void mergeJokerFields(IDatabaseObject& record, bool onFolders) const;
  // "Demo_files_2025-03-07_14-05-09-123456.json"
  std::string exportFileName(const std::string& kind) const;

 private:
  const ZQFileSystemAppServices& services_;
  std::string applicationId_;
};

// A copy of a record of any class, as the service would send it.
std::shared_ptr<IDatabaseObject> copyOfRecord(const IDatabaseObject& record);

}  // namespace tavrix

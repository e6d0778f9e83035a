#pragma once

// The metadata-form context that a component provides to the metadata forms
// below it: a context name, four switches and a list of field names. Made
// with its values and never changed.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrix {

class ZQLettrixMetadataFormContext {
 public:
  ZQLettrixMetadataFormContext(std::string contextName, bool flag1, bool flag2, bool flag3, bool flag4,
                               std::vector<std::string> fieldNames = {})
      : contextName(std::move(contextName)),
        flag1(flag1),
        flag2(flag2),
        flag3(flag3),
        flag4(flag4),
        fieldNames(std::move(fieldNames)) {}

  // The context of the whole interface: "root", every switch on, no fields.
  static std::shared_ptr<ZQLettrixMetadataFormContext> root();

  const std::string contextName;
  // The first switch: render the file type for an administrator.
  const bool flag1;
  const bool flag2;
  const bool flag3;
  const bool flag4;
  const std::vector<std::string> fieldNames;
};

}  // namespace tavrix

#pragma once

// What the field selection dialog offers, without a screen: the metadata
// definitions of a record class that a list may show as columns (a
// registered input type with a viewer, active, not excluded), split into
// those still to choose, by name, and the chosen ones in column order.
//
//   ZQFieldSelectLists lists(store, "TavrixFile", {"name"}, {"description"});
//   lists.available();           // every other showable definition, by name
//   lists.setChosen(picked);     // the chooser's chosen items become the fields

#include <memory>
#include <string>
#include <vector>

namespace tavrix {

class IDatabaseObject;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;

class ZQFieldSelectLists {
 public:
  using Definition = std::shared_ptr<TavrixMetadataDefinition>;

  ZQFieldSelectLists(const MetadataDefinitionsStore& store, std::string className, std::vector<std::string> excluded,
                     std::vector<std::string> fields);

  // The chosen names, in column order; a name without a showable definition
  // stays until the next change.
  const std::vector<std::string>& fields() const { return fields_; }
  const std::vector<std::string>& originalFields() const { return originalFields_; }
  // The class's showable definitions that are not chosen, by name (code units).
  std::vector<Definition> available() const;
  // The showable definition of each chosen name, in order.
  std::vector<Definition> chosen() const;

  // The chooser's chosen items, in their order, become the fields.
  void setChosen(const std::vector<std::shared_ptr<IDatabaseObject>>& items);
  // A loaded set becomes the fields.
  void setFields(std::vector<std::string> fields) { fields_ = std::move(fields); }

 private:
  bool showable(const TavrixMetadataDefinition& definition) const;

  const MetadataDefinitionsStore& store_;
  std::string className_;
  std::vector<std::string> excluded_;
  std::vector<std::string> fields_;
  std::vector<std::string> originalFields_;
};

}  // namespace tavrix

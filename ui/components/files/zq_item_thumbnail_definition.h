#pragma once

// Which of a file's metadata definitions holds the item's thumbnail: the
// first, in the file's order, that is a file link whose settings say
// "useAsItemThumbnail": true. The file icon and the file picture both ask.

#include <memory>

namespace tavrix {

class MetadataDefinitionsStore;
class TavrixFile;
class TavrixMetadataDefinition;

// None when the file has no such definition (or none the store knows).
std::shared_ptr<TavrixMetadataDefinition> itemThumbnailDefinition(const TavrixFile& file,
                                                                  const MetadataDefinitionsStore& definitions);

}  // namespace tavrix

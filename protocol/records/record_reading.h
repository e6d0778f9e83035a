#pragma once

// A record (or a row) read from its JSON: whole where it can be; otherwise
// what reads is read and what does not is kept as it came (KeptEntries),
// onFailure hearing of each field or element that did not read. A message
// that does not read throws, as readModel does: a message read in part is no
// message.

#include <memory>

#include "protocol/records/model_desc.h"

namespace tavrix {

std::shared_ptr<DescribedModel> readRecord(const ModelDesc& desc, const Value& json, const UnreadListener& onFailure);

}  // namespace tavrix

#pragma once

// A service call of the campaigns through the client-call wrapper under its
// label, and the id of a folder that may be missing (0).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/mixins/zq_client_call_mixin.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix::campaign_calls {

template <class T>
engine::async::Future<detail::CallResult<T>> labelled(std::string label, std::function<engine::async::Future<T>()> call) {
  return ZQClientCallMixin::doClientCall<T>(std::move(call), {.description = std::move(label)});
}

inline std::int64_t idOf(const std::shared_ptr<TavrixFolder>& folder) { return folder && folder->id ? *folder->id : 0; }

}  // namespace tavrix::campaign_calls

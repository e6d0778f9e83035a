#pragma once

// Typed decoding straight from a parsed answer, as the endpoint stubs decode
// their results: the same as Wire<T>::decode(fromWire(json)), except that a
// list is decoded element by element, so that only one element at a time
// exists as a dynamic value instead of the whole answer at once. Include only
// where the full JSON header is wanted anyway.

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "protocol/client/wire_codec.h"
#include "protocol/client/wire_json.h"

namespace tavrix {

template <class T>
struct WireJson {
  static typename Wire<T>::Result decode(const nlohmann::ordered_json& json) { return Wire<T>::decode(fromWire(json)); }
};

template <class T>
struct WireJson<std::optional<T>> {
  static typename Wire<std::optional<T>>::Result decode(const nlohmann::ordered_json& json) {
    if (json.is_null()) return std::nullopt;
    return WireJson<T>::decode(json);
  }
};

template <class T>
struct WireJson<std::vector<T>> {
  static typename Wire<std::vector<T>>::Result decode(const nlohmann::ordered_json& json) {
    // Anything but an array fails as the dynamic decoder fails.
    if (!json.is_array()) return Wire<std::vector<T>>::decode(fromWire(json));
    typename Wire<std::vector<T>>::Result out;
    out.reserve(json.size());
    for (const auto& element : json) out.push_back(WireJson<T>::decode(element));
    return out;
  }
};

}  // namespace tavrix

#pragma once

// The description of everything the desktop opens: an application in a tab,
// a slide-out beside its parent application, or a modal dialog.
//
// A description is shared and mutable: the launcher, the applications
// store's entry and every event that carries it refer to one instance. The
// store writes childApp and componentRef; a caller that re-activates a
// running application may replace its payload; every other field is set when
// it is made.
//
//   auto info = ZQApplicationInfo::make({.componentId = uuid, .componentTag = "zq-file-system-app"});
//
// A component made for a description gets its map form (toMap) as its
// creation parameters and reads its own description back with fromMap.

#include <memory>
#include <optional>
#include <string>

#include "core/values/value.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQApplicationInfo;
using ZQApplicationInfoPtr = std::shared_ptr<ZQApplicationInfo>;

struct ZQApplicationInfoParams {
  // The slide-out open beside this application.
  ZQApplicationInfoPtr childApp{};
  // The application that owns this slide-out or dialog; none for a
  // top-level application.
  std::optional<std::string> parentId{};
  // The component built for this description; none when building failed.
  engine::view::ViewPtr componentRef{};
  // The id of this running instance, a fresh UUID at every launch site.
  std::string componentId{};
  // The registry tag of the component; one holding "-slideout" names a
  // slide-out.
  std::string componentTag{};
  // Tells apart instances of one tag that may run side by side.
  std::string componentUnique{};
  // JSON text the component starts from; empty for none.
  std::string payload{};
  // Text delivered to a running matching instance instead of starting a
  // second one; empty (or blank) for none.
  std::string pushValue{};
  // With a parent: a modal slide-out; without: a modal dialog.
  bool modal = false;
  // The slide-out takes the full width of the content area.
  bool fullWidth = false;
  // A running description with this set matches any payload.
  bool ignorePayload = false;
  // Read by the record editors: after saving, offer the next record.
  bool requestEditNext = false;
  // Read by the record editors: the editor does not save the record itself.
  bool volatileEdit = false;
};

class ZQApplicationInfo {
 public:
  explicit ZQApplicationInfo(ZQApplicationInfoParams p);
  static ZQApplicationInfoPtr make(ZQApplicationInfoParams p);

  // The tag and, when not empty, "-" and the unique.
  std::string uniqueTag() const;

  // The map form, keys in this order: "parentId", "componentRef",
  // "componentId", "componentTag", "componentUnique", "payload", "modal",
  // "fullWidth", "ignorePayload", "requestEditNext", "volatileEdit",
  // "childApp" (the child's toString, or null), "pushValue". A component
  // cannot travel in a map: "componentRef" is always null.
  ValueMapPtr toMap() const;
  // Reads the map form: missing or null texts are empty, missing or null
  // flags false, "childApp" a JSON text read in turn (throws
  // FormatException when it is no JSON). Never gives a component.
  static ZQApplicationInfoPtr fromMap(const ValueMap& map);
  // The map form as a JSON object.
  JsonObjectPtr toJson() const;
  // The map form as text, "{parentId: null, componentRef: ZQFoo, ...}", with
  // the component's type name when there is one.
  std::string toString() const;

  // A new description with another componentId, sharing every other field
  // (childApp and componentRef included).
  ZQApplicationInfoPtr copyWith(std::string componentId) const;

  // Whether this running description stands for the same thing as other:
  // the same unique tag and, unless this one ignores payloads, equal payload
  // texts, or payloads with equal "id" (and equal "version" when both have
  // one), or payloads that are equal JSON values.
  bool matches(const ZQApplicationInfo& other) const;

  // Declaration order as in the map form's meaning; see the parameters.
  ZQApplicationInfoPtr childApp;
  const std::optional<std::string> parentId;
  engine::view::ViewPtr componentRef;
  const std::string componentId;
  const std::string componentTag;
  const std::string componentUnique;
  std::string payload;
  const std::string pushValue;
  const bool modal;
  const bool fullWidth;
  const bool ignorePayload;
  const bool requestEditNext;
  const bool volatileEdit;
};

}  // namespace tavrix

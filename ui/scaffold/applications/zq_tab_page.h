#pragma once

// One page of a tab view (ZQTabbedPages), and the running application that
// the applications store keeps as one: a ZQTabbedApplication is the page of
// an application, whose tab and body come from its description.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class ZQTabPage {
 public:
  struct Params {
    std::string tabId{};
    // The tab's label.
    std::function<std::string()> caption{};
    engine::view::ViewPtr content{};
    // The record field the page covers; colours the tab's label.
    std::optional<std::string> fieldKey{};
  };
  explicit ZQTabPage(Params p)
      : tabId(std::move(p.tabId)),
        caption(std::move(p.caption)),
        content(std::move(p.content)),
        fieldKey(std::move(p.fieldKey)) {}
  virtual ~ZQTabPage() = default;

  const std::string tabId;
  const std::function<std::string()> caption;
  const engine::view::ViewPtr content;
  const std::optional<std::string> fieldKey;
};

class ZQTabbedApplication final : public ZQTabPage {
 public:
  // The store's entry: the launch id as tab id, an empty caption, no content
  // and no field key.
  ZQTabbedApplication(std::string tabId, ZQApplicationInfoPtr info)
      : ZQTabPage({.tabId = std::move(tabId), .caption = [] { return std::string(); }}), info(std::move(info)) {}

  // "<ZQTabbedApplication id=<tab id>, info=<the description's text form>>"
  std::string toString() const { return "<ZQTabbedApplication id=" + tabId + ", info=" + info->toString() + ">"; }

  // The description; its childApp is the slide-out open beside it.
  const ZQApplicationInfoPtr info;
};

using ZQTabPagePtr = std::shared_ptr<const ZQTabPage>;
using ZQTabbedApplicationPtr = std::shared_ptr<ZQTabbedApplication>;

}  // namespace tavrix

#pragma once

// The shop (DNA link) switches and selectors. A switch (ZQConditionalDnaLinkUser,
// ZQConditionalDnaLinkManager) provides its model to the views below it and
// shows its single view while the user has at most one shop, its choice view
// once there are several, built afresh whenever a linked shop changes. A
// selector (ZQConditionalDnaLinkSelectorUser, ...Manager) puts a switch with
// the active shop as the single view and a dropdown of the candidate shops
// as the choice view; the manager's has a button that clears the choice.
//
// The shops are shown by the DNA link viewer, created by its tag.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/future.h"
#include "engine/view/view.h"
#include "ui/components/dna/zq_conditional_dna_link_model.h"

namespace tavrix {

// What the campaign application provides to the manager's selector: the
// user-order folder it shows, cleared when the manager chooses a shop.
class ZQUserOrderFolderSelection {
 public:
  virtual ~ZQUserOrderFolderSelection() = default;
  // None: no folder.
  virtual engine::async::Future<void> setUserOrderFolder(std::optional<std::int64_t> folderId) = 0;
};

struct ZQConditionalDnaLinkParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr singleChild{};
  engine::view::ViewPtr multipleChild{};
};

class ZQConditionalDnaLink final : public engine::view::StatefulView {
 public:
  ZQConditionalDnaLink(ZQDnaLinkTwin twin, ZQConditionalDnaLinkParams params)
      : StatefulView(params.key), twin(twin), params(std::move(params)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQDnaLinkTwin twin;
  const ZQConditionalDnaLinkParams params;
};

struct ZQConditionalDnaLinkUser {
  static engine::view::ViewPtr make(ZQConditionalDnaLinkParams params);
};
struct ZQConditionalDnaLinkManager {
  static engine::view::ViewPtr make(ZQConditionalDnaLinkParams params);
};

class ZQConditionalDnaLinkSelector final : public engine::view::StatefulView {
 public:
  explicit ZQConditionalDnaLinkSelector(ZQDnaLinkTwin twin, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), twin(twin) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQDnaLinkTwin twin;
};

struct ZQConditionalDnaLinkSelectorUser {
  static engine::view::ViewPtr make(engine::view::KeyPtr key = {});
};
struct ZQConditionalDnaLinkSelectorManager {
  static engine::view::ViewPtr make(engine::view::KeyPtr key = {});
};

}  // namespace tavrix

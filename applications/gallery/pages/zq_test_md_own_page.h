#pragma once

// A metadata type page whose column holds rows that the frame's entries do
// not offer (zq_test_md_page.h): an editor whose key is the hash of the
// page's value, an editor made afresh at every rebuild, and a row of a fixed
// text in place of a component. Everything else is the frame's: the member
// row's settings, values, readers, handler names, settings box and the box
// below it, and the same two handlers.
//
//   const ZQTestMdOwnMember kStockItem{
//       .member = &kStockItemRow,
//       .rows = {{.entry = {.label = "plain input", .editor = true, ...}},
//                {.entry = {.label = "viewer"}, .fixedText = "This item has no viewer"}}};
//   const ZQTestPages::Registration reg("MD stockItem", &ZQTestMdOwnPage::create<kStockItem>);

#include <memory>
#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_md_page.h"

namespace tavrix {

// How a row's component is keyed beyond the frame's keys.
enum class ZQTestMdOwnKey {
  // The entry's own ZQTestMdKey.
  entry,
  // The hash of the page model's value.
  valueHash,
  // A new key at every rebuild: the component starts afresh each time.
  fresh,
};

struct ZQTestMdOwnRow {
  ZQTestMdEntry entry;
  ZQTestMdOwnKey key = ZQTestMdOwnKey::entry;
  // Shown instead of a component when not empty; not rebuilt from the model.
  std::string fixedText{};
};

struct ZQTestMdOwnMember {
  const ZQTestMdMember* member = nullptr;
  std::vector<ZQTestMdOwnRow> rows{};
};

class ZQTestMdOwnPage final : public engine::view::StatefulView {
 public:
  explicit ZQTestMdOwnPage(const ZQTestMdOwnMember& own) : own_(&own) {}
  const ZQTestMdOwnMember& own() const { return *own_; }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  template <const ZQTestMdOwnMember& M>
  static engine::view::ViewPtr create() {
    static const engine::view::ViewPtr page = std::make_shared<const ZQTestMdOwnPage>(M);
    return page;
  }

  // The key of a row's component for the model as it stands.
  static engine::view::KeyPtr keyOf(const ZQTestMdOwnRow& row, const ZQTestSettingsModel& model);

 private:
  const ZQTestMdOwnMember* own_;
};

}  // namespace tavrix

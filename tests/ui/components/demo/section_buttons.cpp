// Buttons, icons, indicators and small pieces of the common components:
//   ui_components_demo --section components-buttons

#include <memory>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "tests/ui/components/demo/components_demo.h"
#include "engine/view/basic_views.h"
#include "core/models/user/zq_user_info_model.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_user.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_storage.h"
#include "ui/components/indicators/zq_customer_storage_used_indicator.h"
#include "ui/components/buttons/zq_logout_button.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/indicators/zq_resource_lock_icon.h"
#include "ui/components/layout/zq_news_paper_layout.h"
#include "ui/components/small/zq_circular_buttons.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/components/small/zq_item_icons.h"
#include "ui/components/small/zq_small_views.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

// Every named button, labelled, under one button style.
ev::ViewPtr namedButtons(ZQButtonStyle style, bool withAccent) {
  // Made once, outside create, so that each call of create hands out the same model. The buttons
  // are given no style of their own; the provider around them offers the style and the accent
  // setting.
  auto model = std::make_shared<ZQButtonStyleModel>(ZQButtonStyleModelParams{.style = style, .withAccentColor = withAccent});
  std::vector<ev::ViewPtr> buttons;
  for (auto kind : ZQNamedButtons::all()) buttons.push_back(ZQNamedButtons::make(kind, {.showLabel = true}));
  return ZQProvider<ZQButtonStyleModel>::make({.create = [model](ev::BuildContext&) { return model; },
                                               .child = ev::Wrap({.children = std::move(buttons), .spacing = 6, .runSpacing = 6})});
}

ev::ViewPtr iconOnly() {
  std::vector<ev::ViewPtr> buttons;
  // The empty parameters leave showLabel at its default, where namedButtons sets it to true.
  for (auto kind : ZQNamedButtons::all()) buttons.push_back(ZQNamedButtons::make(kind, {}));
  return ev::Wrap({.children = std::move(buttons), .spacing = 2, .runSpacing = 2});
}

// Sets just the id and the active flag, the two values that tell the icon rows apart. The class
// matters too: lockTheFirstRecord locks a TavrixFile with id 1, and a lock counts for one class
// and id together.
std::shared_ptr<IDatabaseObject> record(std::int64_t id, bool active) {
  auto file = IDatabaseObject::forClass(EntityClass::TavrixFile);
  file->id = id;
  file->active = active;
  return file;
}

ev::ViewPtr row(std::vector<ev::ViewPtr> children) {
  return ev::Row({.children = std::move(children), .spacing = 12, .crossAlign = ev::CrossAlign::Center});
}

ev::ViewPtr itemIcons(bool active) {
  // The active row uses id 1 and the inactive row id 2, so the lock made by lockTheFirstRecord
  // concerns the active row alone. The six icons of a row share one record.
  auto r = record(active ? 1 : 2, active);
  return row({ZQItemEditIcon::make({.record = r}), ZQItemDeleteIcon::make({.record = r}),
              ZQItemDuplicateIcon::make({.record = r}), ZQItemEditVolatileIcon::make({.record = r}),
              ZQItemInfoIcon::make({.record = r}), ZQResourceLockIcon::make({.record = r})});
}

ev::ViewPtr newspaper(bool nl) {
  std::vector<ev::ViewPtr> sections;
  // The number of field lines in each section. The array needs an entry for each turn of the loop,
  // seven here, and the copy in chunkWeight must hold the same numbers.
  const int weights[] = {4, 1, 1, 1, 2, 3, 1};
  for (int i = 0; i < 7; ++i) {
    std::vector<ev::ViewPtr> lines;
    lines.push_back(ev::Text((nl ? "Sectie " : "Section ") + std::to_string(i + 1), {.weight = 600}));
    for (int l = 0; l < weights[i]; ++l) lines.push_back(ev::Text((nl ? "veld " : "field ") + std::to_string(l + 1)));
    sections.push_back(components::ZQCard::make(
        {.child = ev::Padding({.padding = ev::EdgeInsets::all(8), .child = ev::Column({.children = std::move(lines)})})}));
  }
  // The layout gets one copy of the vector and the callback captures another, but both hold the
  // same view handles, which lets the callback find a section by comparing handles. Its own copy
  // also keeps the callback valid after this function returns.
  return ZQNewsPaperLayout::make({.children = sections,
                                  .columnWidth = 220,
                                  .chunkWeight = [sections](const ev::ViewPtr& s) -> std::int64_t {
                                    const int w[] = {4, 1, 1, 1, 2, 3, 1};
                                    for (std::size_t i = 0; i < sections.size(); ++i) {
                                      // One is added for the title line: section 1 has four fields
                                      // and weighs 5, section 6 has three and weighs 4, and the
                                      // seven together weigh 20.
                                      if (sections[i] == s) return w[i] + 1;
                                    }
                                    // A view that is not among the sections counts as a single
                                    // line.
                                    return 1;
                                  }});
}

// Another session holds the edit lock of the first record shown.
void lockTheFirstRecord(ev::BuildContext& context) {
  // Lives as long as the program and doubles as the mark that the setup was done: the content
  // function runs again on a rebuild, and a second run must not install the fake or take the lock
  // again.
  static std::unique_ptr<fake::FakeEntityLocks> locks;
  if (locks) return;
  locks = std::make_unique<fake::FakeEntityLocks>(frame().service());
  // Set before the page creates its storage indicator, further down in the same build.
  frame().storage().storageUsedBesideFiles = 23456789012;
  // Looked up now, while the build context is at hand; the callback keeps the model and not the
  // context, and reads the ids when it runs.
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
  onSignedIn([user] {
    // Without a customer, a signed-in user or a user id no lock is taken. The holder passed below
    // is the demo user's own id.
    if (user && user->customerId() && user->signedInUser() && user->signedInUser()->id) {
      locks->lock(*user->customerId(), "TavrixFile", 1, *user->signedInUser()->id);
    }
  });
}

const ComponentSection small(
    "components-small",
    [](ev::BuildContext& context) -> ev::ViewPtr {
      const bool nl = dutch(context);
      // Goes before the icons are made. ComponentPage calls this function once the sign-in is
      // done, so onSignedIn runs its callback at once and the lock is requested before itemIcons
      // builds the first row.
      lockTheFirstRecord(context);
      return ev::Column({.children = {
                             caption(nl ? "Rij-pictogrammen: actief, inactief" : "Item icons: active, inactive"),
                             itemIcons(true),
                             itemIcons(false),
                             caption(nl ? "Zwevende en ronde knoppen" : "Floating and circular buttons"),
                             row({ZQAddFab::make({}), ZQInlineFab::make({}), ZQEditFab::make({.selectedCount = 1}),
                                  ZQEditFab::make({.selectedCount = 3, .multipleSelect = true}),
                                  ZQFolderFab::make({.selectedCount = 2}), ZQEditFab::make({.selectedCount = 0}),
                                  ZQCircularAddButton::make({.tooltip = [] { return std::string("Add"); }}),
                                  ZQCircularRemoveButton::make({.tooltip = [] { return std::string("Remove"); }}),
                                  ZQCircularTransformButton::make({.tooltip = [] { return std::string("Transform"); }}),
                                  ZQLogoutButton::make({.showLabel = true})}),
                             caption(nl ? "Kaarten, voortgang, ja/nee, invoerfout" : "Cards, progress, yes/no, input error"),
                             row({components::ZQCard::make({.child = ev::Padding({.padding = ev::EdgeInsets::all(12),
                                                                                  .child = ev::Text(nl ? "Kaart" : "Card")})}),
                                  components::ZQCard::make({.animated = true,
                                                            .child = ev::Padding({.padding = ev::EdgeInsets::all(12),
                                                                                  .child = ev::Text(nl ? "Gekozen" : "Selected")}),
                                                            .selected = true}),
                                  ZQLinearProgressIndicator::make({.value = 30, .maximum = 100, .width = 200}),
                                  ZQBooleanViewer::make({.value = true}), ZQBooleanViewer::make({.value = false}),
                                  ZQBooleanViewer::make({.value = true, .disabled = true})}),
                             ZQInputError::make({.text = nl ? "Dit veld is verplicht" : "This field is required"}),
                             caption(nl ? "Gebruikte opslag van de klant" : "Customer storage used"),
                             ZQCustomerStorageUsedIndicator::make(),
                             caption(nl ? "Krantenindeling" : "Newspaper layout"),
                             newspaper(nl),
                         },
                         .spacing = 12});
    },
    1000, 900);

const ComponentSection buttons(
    "components-buttons",
    [](ev::BuildContext& context) -> ev::ViewPtr {
      const bool nl = dutch(context);
      // The two filled groups differ in the accent flag alone, so the pair shows what the flag
      // changes. Each namedButtons call makes its own model and provider, which keeps the styles
      // apart on one page.
      return ev::Column({.children = {
                             caption(nl ? "Standaardknoppen, alleen pictogram" : "Named buttons, icon only"),
                             iconOnly(),
                             caption(nl ? "Stijl: pictogram" : "Style: icon"),
                             namedButtons(ZQButtonStyle::icon, true),
                             caption(nl ? "Stijl: omlijnd" : "Style: outlined"),
                             namedButtons(ZQButtonStyle::outlined, true),
                             caption(nl ? "Stijl: gevuld" : "Style: filled"),
                             namedButtons(ZQButtonStyle::filled, true),
                             caption(nl ? "Stijl: gevuld, zonder accentkleur" : "Style: filled, no accent colour"),
                             namedButtons(ZQButtonStyle::filled, false),
                         },
                         .spacing = 10});
    },
    1100, 1000);

}  // namespace
}  // namespace demo

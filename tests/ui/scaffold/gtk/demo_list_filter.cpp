/*
 * Builds a page that shows a fixed set of file names and narrows it by the conditions the
 * list-filter edit sheet hands over. The constructor seeds two metadata definitions, and root()
 * signs the frame in and puts the in-memory settings and the metadata registry around the page.
 * The sheet's callback sets a notifier, and the list rebuilds from it. The views' closures point
 * into the parts, so the object must outlive the views it returned. Opening the sheet has an
 * effect only once the button's builder has run.
 */
#include "tests/ui/scaffold/gtk/demo_list_filter.h"

#include "app/text/text_scope.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/future.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/overlay.h"
#include "tests/support/provide_value.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/scaffold/gtk/demo_desktop.h"
#include "tests/ui/scaffold/gtk/demo_frame.h"
#include "tests/ui/scaffold/gtk/demo_metadata_registry.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_text.h"
#include "ui/scaffold/desktop/zq_list_filter_edit_sheet.h"

namespace tavrix::demo {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

using tavrix::test_support::provide;

// The user's named settings in memory.
class MemorySettings final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    // A name that was never set is inserted by the lookup and reads as an empty string, so an
    // unknown setting is not an error.
    if (!hold) return engine::async::Future<std::string>::value(cookies[name]);
    // A held read keeps just the name beside its completer. The value is looked up on release, so
    // a setCookie made in the meantime is what the waiting reader gets.
    held.emplace_back();
    held.back().second = name;
    return held.back().first.future();
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    return engine::async::Future<void>::value();
  }
  void release() {
    // The flag drops and the waiting reads are moved out before the first one completes. A read
    // made from within a completion is then answered at once and cannot grow the vector being
    // walked.
    hold = false;
    auto waiting = std::move(held);
    for (auto& [completer, name] : waiting) completer.complete(cookies[name]);
  }

  std::map<std::string, std::string> cookies;
  bool hold = false;
  std::vector<std::pair<engine::async::Completer<std::string>, std::string>> held;
};

const std::vector<std::string> kNames{"annual-report.pdf", "business-card.pdf", "flyer-a5.pdf", "poster-a1.png", "roll-up.pdf", "sticker.svg"};

// The names that pass every valid condition.
std::vector<std::string> passing(const std::vector<ListFilterObject>& conditions) {
  std::vector<std::string> out;
  for (const auto& name : kNames) {
    bool passes = true;
    for (const auto& c : conditions) {
      // Conditions are joined by "and"; an invalid one, or one on a field other than "name",
      // leaves the list alone. With none, all names pass. With "ends with pdf" and "does not
      // contain card", annual-report.pdf, flyer-a5.pdf and roll-up.pdf remain.
      if (c.isValid() && c.field == "name" && !c.passesText(name)) passes = false;
    }
    if (passes) out.push_back(name);
  }
  return out;
}

}  // namespace

struct DemoListFilter::Parts {
  // Declared first, so it is destroyed last, after the settings, registry and notifier handles
  // below.
  DemoFrame frame;
  bool signingIn = false;
  std::shared_ptr<IWidgetFactory> registry = demoMetadataRegistry();
  std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
  std::shared_ptr<ev::ValueNotifier<std::vector<ListFilterObject>>> conditions =
      std::make_shared<ev::ValueNotifier<std::vector<ListFilterObject>>>(std::vector<ListFilterObject>{});
  // The history of hand-overs, where the notifier above holds just the latest.
  std::vector<std::vector<ListFilterObject>> notified;
  // Empty until the "Filters" button is built for the first time.
  std::function<void()> openSheet;
};

DemoListFilter::DemoListFilter() : parts(std::make_unique<Parts>()) {
  // The definitions the conditions choose their fields from.
  const auto customers = parts->frame.records().records("TavrixCustomer");
  // The definitions belong to the first customer in the fake store; without one they are seeded
  // under id 0.
  const std::int64_t customer = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
  auto definition = [&](const char* name, const char* english, const char* dutch, const char* sortKey) {
    parts->frame.records().seed("TavrixMetadataDefinition",
                                fake::Json{{"customerId", customer},
                                           {"name", name},
                                           {"active", true},
                                           {"createdAt", "2025-09-01T08:00:00.000Z"},
                                           {"description", ""},
                                           {"sortKey", sortKey},
                                           {"label", {{"en_US", english}, {"nl_NL", dutch}}},
                                           {"valueType", "String"},
                                           {"inputType", "TextInput"},
                                           {"inputValidation", fake::Json::object()},
                                           {"batchEditable", false},
                                           {"private", false},
                                           {"settings", fake::Json::object()},
                                           {"userGroupIds", fake::Json::array()},
                                           {"metadataDefinitionIds", fake::Json::array()},
                                           {"metadata", fake::Json::array()}});
  };
  // The first argument is the field name a condition carries. Both fields can be stored in a
  // condition, but passing() looks at "name" alone.
  definition("name", "Name", "Naam", "01");
  definition("description", "Description", "Omschrijving", "02");
}
DemoListFilter::~DemoListFilter() = default;

void DemoListFilter::openSheet() {
  if (parts->openSheet) parts->openSheet();
}
void DemoListFilter::holdReads() { parts->settings->hold = true; }
void DemoListFilter::releaseReads() { parts->settings->release(); }
std::map<std::string, std::string>& DemoListFilter::settings() { return parts->settings->cookies; }
const std::vector<std::vector<ListFilterObject>>& DemoListFilter::notified() const { return parts->notified; }

ViewPtr DemoListFilter::root(const std::string& locale, bool dark) {
  applyPalette(dark);
  // The definitions' labels follow the formatting locale.
  DefaultLocale::setDefaultLocale(locale);
  // The closures below take this plain pointer, which stays the same for as long as the parts
  // live.
  auto* p = parts.get();
  auto open = ev::Builder({.builder = [p](ev::BuildContext& context) -> ViewPtr {
    // Each build replaces the function, so it opens the sheet from the latest build's context.
    // That context is held by reference, so call it only while the button is in the tree.
    p->openSheet = [p, &context] {
      ZQListFilterEditSheet::show(context, {.applicationSettingsName = "zq-file-system-app",
                                            .onListFilter = [p](const std::vector<ListFilterObject>& conditions) {
                                              // Recorded on each hand-over, also when the
                                              // conditions equal the previous ones.
                                              p->notified.push_back(conditions);
                                              p->conditions->setValue(conditions);
                                            }});
    };
    // The function is looked up at the press, not copied here, so the button and openSheet() run
    // the same one.
    return material::ZQFilledButton::make(
        {.onPressed = [p] { p->openSheet(); },
         .icon = material::ZQIcons::listFilter,
         .label = [] { return std::string("Filters"); }});
  }});
  auto list = ev::ValueListenableBuilder<std::vector<ListFilterObject>>(
      {.valueListenable = p->conditions, .builder = [](ev::BuildContext&, const std::vector<ListFilterObject>& conditions, const ViewPtr&) -> ViewPtr {
         std::vector<ViewPtr> rows;
         // The name serves as the row's key, which works because the names are distinct.
         for (const auto& name : passing(conditions)) rows.push_back(material::ZQText::make({.key = ev::key(name), .text = name}));
         return ev::Column({.children = std::move(rows), .spacing = 6});
       }});
  ViewPtr page = ev::Padding({.padding = ev::EdgeInsets::all(24),
                              .child = ev::Column({.children = {open, list}, .spacing = 16, .crossAlign = ev::CrossAlign::Start})});
  // Signed in, the conditions find the customer's definitions.
  if (!p->signingIn) {
    // Never reset, so a second root(), in another language say, keeps the first sign-in. The page
    // does not wait for the sign-in to finish.
    p->signingIn = true;
    p->frame.signIn();
  }
  // The sheet opens in the overlay, not below this page. Settings and registry placed around the
  // page alone would be out of its reach.
  return p->frame.around(page, locale, dark, [p](ViewPtr root) {
    root = provide<IApplication>(p->settings, root);
    return provide<IWidgetFactory>(p->registry, root);
  });
}

}  // namespace tavrix::demo

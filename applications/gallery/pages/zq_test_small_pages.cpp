// Six small pages of the gallery, each showing one common component with
// data of its own: the customer configuration with a check of the names it
// refers to, the locale text input with three views of its value, the user
// groups selector, the log viewer fed by a timer, the tabbed pages and every
// icon of the desktop kit. Their logic is in zq_test_small_pages_model.h.

#include <memory>
#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_entry_column.h"
#include "applications/gallery/pages/zq_test_small_pages_model.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/input/zq_locale_label.h"
#include "ui/components/input/zq_locale_text_input.h"
#include "ui/components/users/zq_user_groups_selector.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_log_viewer.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/applications/zq_tab_page.h"
#include "ui/scaffold/form/zq_form_field.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/tabs/zq_tabbed_pages.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using material::ZQIcon;
using material::ZQIcons;

// A page without arguments, the same instance each time, made of its state.
template <class S>
class SmallPage final : public ev::StatefulView {
 public:
  SmallPage() : StatefulView(nullptr) {}
  std::unique_ptr<ev::StateBase> createState() const override { return std::make_unique<S>(); }
  // The static is one per S, so each state class has its own page object. Sharing it between
  // visits works because the page holds no data; createState() makes a new S for each.
  static ev::ViewPtr create() {
    static const ev::ViewPtr page = std::make_shared<const SmallPage>();
    return page;
  }
};

// State and page name each other, so every state class is declared first, then its page alias,
// then defined. createState() needs the complete S, which is why the registrations that use the
// pages stand at the end.
template <class S>
using StateOf = ev::State<SmallPage<S>>;

// The label is captured as a pointer and turned into a string each time it is asked for, so it
// must outlive the view. The callers pass string literals.
ev::ViewPtr formEntry(const char* label, ev::ViewPtr control, ZQFormFieldDividerLines lines) {
  return ZQTavrixFormField::make(
      {.label = [label] { return std::string(label); }, .child = std::move(control), .dividerLines = lines});
}

// --- customer configuration

class ZQTestItemIcon final : public ev::StatelessView {
 public:
  ZQTestItemIcon(std::string key, std::string value) : StatelessView(nullptr), key_(std::move(key)), value_(std::move(value)) {}
  // Picks an icon by looking the value up in whichever stores are provided. A store that is absent
  // answers false for each name, just as it does for a name it does not hold.
  ev::ViewPtr build(ev::BuildContext& context) const override {
    auto folders = context.maybeRead<FoldersStore>();
    auto definitions = context.maybeRead<MetadataDefinitionsStore>();
    auto imports = context.maybeRead<ImportDefinitionsStore>();
    // The lookups capture the store pointers by reference, so this object may be used only within
    // this call of build().
    const ZQTestCachedNames cached{
        .folder = [&](const std::string& n) { return folders && folders->findByName(n) != nullptr; },
        .metadataDefinition = [&](const std::string& n) { return definitions && definitions->findByName(n) != nullptr; },
        .importDefinition = [&](const std::string& n) { return imports && imports->findByName(n) != nullptr; }};
    static constexpr auto kGreen = ev::Color::rgb(0x198754);
    static constexpr auto kRed = ev::Color::rgb(0xDC3545);
    // Yes and no have icons of their own without a colour given here; found and missing are told
    // apart by green and red as well as by shape. A value that calls for no check leaves the
    // switch and gets the blank shape below.
    switch (ZQTestCustomerConfigurationRows::mark(key_, value_, cached)) {
      case ZQTestItemMark::yes: return ZQIcon::make({.icon = ZQIcons::yesDiap, .size = 24});
      case ZQTestItemMark::no: return ZQIcon::make({.icon = ZQIcons::noDiap, .size = 24});
      case ZQTestItemMark::found: return ZQIcon::make({.icon = ZQIcons::ok, .color = kGreen, .size = 24});
      case ZQTestItemMark::missing: return ZQIcon::make({.icon = ZQIcons::notOk, .color = kRed, .size = 24});
      case ZQTestItemMark::none: break;
    }
    // The blank shape has the same size of 24 as the other icons, so the texts of a field's items
    // line up whether or not they carry a mark.
    return ZQIcon::make({.icon = ZQIcons::shapeNone, .size = 24});
  }

 private:
  std::string key_;
  std::string value_;
};

class ZQTestCustomerConfigurationState;
using ZQTestCustomerConfiguration = SmallPage<ZQTestCustomerConfigurationState>;

class ZQTestCustomerConfigurationState final : public StateOf<ZQTestCustomerConfigurationState> {
 public:
  // Looked up once, when the state starts. Without a configuration the pointer stays null, and
  // build() then shows the box with an empty column.
  void initState() override { configuration_ = context().maybeRead<ZQCustomerConfiguration>(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    std::vector<ev::ViewPtr> fields;
    if (configuration_) {
      for (const auto& row : ZQTestCustomerConfigurationRows::rows(*configuration_->toJson())) {
        std::vector<ev::ViewPtr> items;
        for (const auto& item : row.items) {
          // The icon gets the raw item because it has to look it up by its exact text; only the
          // text beside it goes through shown().
          items.push_back(ev::Row({.children = {std::make_shared<const ZQTestItemIcon>(row.key, item),
                                                ev::Text(ZQTestCustomerConfigurationRows::shown(item))},
                                   .spacing = 20, .crossAlign = ev::CrossAlign::Center}));
        }
        // The key is copied into the label callback, since row is gone after the loop while the
        // callback lives on in the view.
        fields.push_back(ZQFormField::make({.dividerLines = ZQFormFieldDividerLines::bottomOnly,
                                            .label = [key = row.key] { return key; },
                                            .control = ev::Column({.children = std::move(items)})}));
      }
    }
    // Everything made afresh on every build.
    return ev::SizedBox(
        {.key = ev::key(static_cast<long long>(++builds_)), .width = 1200,
         .child = ZQProvider<ZQFormFieldModel>::make(
             {.create = [](ev::BuildContext&) {
                // The label and data widths add up to 412.5 + 675 = 1087.5, which leaves 112.5 of
                // the box's width of 1200. The provider owns this model and disposes of it.
                return std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 675, .labelWidth = 412.5});
              },
              .child = ev::Column({.children = std::move(fields)}),
              .disposeValue = true})});
  }

 private:
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  // Raised before it is used as the key, so the first build has key 1 and the second key 2. As no
  // two builds of a state share a key, the old box is replaced, together with the provider and the
  // field model under it.
  std::int64_t builds_ = 0;
};

// --- locale text input

class ZQTestCoLocaleTextInputState;
using ZQTestCoLocaleTextInput = SmallPage<ZQTestCoLocaleTextInputState>;

const engine::log::Logger& localeInputLog() { return engine::log::Logger::get("ZQTestCoLocaleTextInput"); }

// One JSON text feeds all four entries. Typing calls ON_LocaleTextInputChanged, which stores the
// new text in setState; the next build passes it to the input, the locale label, the translated
// label and the raw JSON.
class ZQTestCoLocaleTextInputState final : public StateOf<ZQTestCoLocaleTextInputState> {
 public:
  void initState() override {
    localeTextInputValue_ = getLabelObject("Only existing records", "Alleen bestaande records")->toString();
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    // A copy is taken so that the callbacks of one build show one and the same text, whatever is
    // typed before they run.
    const std::string value = localeTextInputValue_;
    return entryColumn([this, value](ev::BuildContext&) {
      return ev::Column({.children = {
          formEntry("plain input",
                    ZQLocaleTextInput::make({.name = "locale text input", .text = value,
                                             .onChanged = [this](const std::string& t) { ON_LocaleTextInputChanged(t); },
                                             .bordered = true, .lines = 1}),
                    ZQFormFieldDividerLines::both),
          formEntry("locale label",
                    ZQLocaleLabel::make({.value = JsonObjectV2::fromJsonString(value), .viewType = ViewType::form}),
                    ZQFormFieldDividerLines::bottomOnly),
          formEntry("current locale",
                    ZQOptionalConsumer<material::ZQLocaleModel>({.builder = [value](ev::BuildContext&, material::ZQLocaleModel&) {
                      // Falls back to the system's locale when no default is set. The locale comes
                      // from DefaultLocale and not from the consumer's model, whose parameter is
                      // unnamed here.
                      const std::string locale = DefaultLocale::defaultLocale().value_or(DefaultLocale::systemLocale());
                      const std::string text = translationFromJsonString(Value(value), locale);
                      return material::ZQLabel::make({.text = [text] { return text; }, .viewType = ViewType::form});
                    }}),
                    ZQFormFieldDividerLines::bottomOnly),
          formEntry("json", material::ZQLabel::make({.text = [value] { return value; }, .viewType = ViewType::form}),
                    ZQFormFieldDividerLines::bottomOnly),
      }});
    });
  }

 private:
  void ON_LocaleTextInputChanged(const std::string& text) {
    ZQTracerMixin::trace(localeInputLog());
    // The lambda refers to the parameter text, so it has to run before this handler returns.
    // Assigning inside setState ties the change to a rebuild; a bare assignment would leave the
    // other three entries with the old text.
    setState([&] { localeTextInputValue_ = text; });
  }
  // Holds the label object as JSON text with both languages, not the text of a single language.
  std::string localeTextInputValue_;
};

// --- user groups selector

class ZQTestCoUserGroupsSelectorState;
using ZQTestCoUserGroupsSelector = SmallPage<ZQTestCoUserGroupsSelectorState>;

// Keeps the selection and the operation that the selector reports and passes them back in on the
// next build, so the selector shows what was last chosen.
class ZQTestCoUserGroupsSelectorState final : public StateOf<ZQTestCoUserGroupsSelectorState> {
 public:
  void initState() override {
    // The selection starts with what find() returns without a filter. Without a store it starts
    // empty.
    if (auto store = context().maybeRead<UserGroupsStore>()) userGroups_ = store->find();
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    // The builder captures this and reads the members when it runs, so it sees the current
    // selection and operation.
    return entryColumn([this](ev::BuildContext&) {
      return ZQUserGroupsSelector::make(
          {.groups = userGroups_,
           .operation = booleanOperation_,
           .operations = {BooleanOperation::and_, BooleanOperation::or_, BooleanOperation::not_, BooleanOperation::any,
                          BooleanOperation::all},
           .onSelection = [this](const std::vector<std::shared_ptr<TavrixUserGroup>>& groups) {
             // The reported list replaces the whole selection; nothing is merged with the groups
             // held before.
             setState([&] { userGroups_ = groups; });
           },
           .onOperation = [this](BooleanOperation operation) { setState([&] { booleanOperation_ = operation; }); }});
    });
  }

 private:
  std::vector<std::shared_ptr<TavrixUserGroup>> userGroups_;
  // Has to be one of the five operations offered in build(), as any is.
  BooleanOperation booleanOperation_ = BooleanOperation::any;
};

// --- log viewer

class ZQTestCoLogViewerState;
using ZQTestCoLogViewer = SmallPage<ZQTestCoLogViewerState>;

// A periodic timer drives the page: each tick takes the next record from the feed and adds it to
// the store that the log viewer shows. build() hands over the store once and takes no part in the
// ticks.
class ZQTestCoLogViewerState final : public StateOf<ZQTestCoLogViewerState> {
 public:
  void initState() override {
    // The callback uses this, so it is bound through the state's guard and the timer is cancelled
    // in dispose().
    timer_ = engine::async::Timer::periodic(engine::async::Millis(ZQTestLogFeed::kPeriodMillis),
                                            guard().bind([this](engine::async::Timer&) { ON_Timer(); }));
  }
  // Without this the periodic timer would go on ticking after the page is closed.
  void dispose() override { timer_.cancel(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    return ev::SizedBox({.width = 1200, .height = 600,
                         .child = ev::DecoratedBox({.color = ev::Color::rgb(0xFFFFFF),
                                                    .child = material::ZQLogViewer::make(
                                                        {.store = store_, .maximum = ZQTestLogFeed::kShown,
                                                         .showTime = true})})});
  }

 private:
  // Adds through the store's action and does not call setState, so new records reach the viewer by
  // way of the store.
  void ON_Timer() { store_->actions().add.call(feed_.next()); }

  // The store and the viewer have separate limits: the store is made with kKeptRecords, while the
  // viewer gets kShown as its maximum. Made with the state, so each visit begins with a store of
  // its own.
  std::shared_ptr<ZQLogViewerStore> store_ = std::make_shared<ZQLogViewerStore>(ZQTestLogFeed::kKeptRecords);
  ZQTestLogFeed feed_;
  // Declared last and so destroyed first, before the feed and the store that its callback uses.
  engine::async::Timer timer_;
};

// --- tabbed pages

class ZQTestCoTabbedPagesState;
using ZQTestCoTabbedPages = SmallPage<ZQTestCoTabbedPagesState>;

class ZQTestCoTabbedPagesState final : public StateOf<ZQTestCoTabbedPagesState> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    return entryColumn([](ev::BuildContext&) {
      // The id serves as both the tab's id and its caption, so ids must differ between the tabs.
      // It is captured as a pointer and has to be a literal or live as long as the page.
      const auto page = [](const char* id, const char* text) {
        return std::make_shared<const ZQTabPage>(ZQTabPage::Params{
            .tabId = id, .caption = [id] { return std::string(id); }, .content = ev::Text(text)});
      };
      // The tabs colour their captions by a validation report and a history
      // of changes; the page has neither, so it provides empty ones.
      ev::ViewPtr tabs = ZQTabbedPages::make(
          {.showTabs = true, .pages = {page("1", "one"), page("2", "two")}, .selectedIndex = 0});
      // Both providers stand above the tabs, so that the tabs can find the two models from their
      // own context. Each provider makes its model and, with disposeValue set, also disposes of
      // it.
      return ev::SizedBox(
          {.height = 320,
           .child = ZQProvider<ZQValidationReportModel>::make(
               {.create = [](ev::BuildContext&) { return std::make_shared<ZQValidationReportModel>(); },
                .child = ZQProvider<ZQHistoryDiffModel>::make(
                    {.create = [](ev::BuildContext&) { return std::make_shared<ZQHistoryDiffModel>(); },
                     .child = std::move(tabs),
                     .disposeValue = true}),
                .disposeValue = true})});
    });
  }
};

// --- icons

class ZQTestRsIconsState;
using ZQTestRsIcons = SmallPage<ZQTestRsIconsState>;

class ZQTestRsIconsState final : public StateOf<ZQTestRsIconsState> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    std::vector<ev::ViewPtr> entries;
    // Goes through the whole list of the kit, so an icon added there appears here without a
    // change. The tooltip captures the icon by value because the loop variable ends with each
    // round.
    for (const ZQIcons icon : material::allIcons()) {
      entries.push_back(material::ZQTooltip::make({.message = [icon] { return material::toString(icon); },
                                                   .child = ZQIcon::make({.icon = icon, .size = 24})}));
    }
    // The inner width of 320 sets the length of a row: 11 icons of 24 with 10 gaps of 5 take 314,
    // and a twelfth would need 343. The outer box is wider, and the column keeps the icons at its
    // start edge.
    return ev::SizedBox(
        {.width = 600,
         .child = ev::Column({.children = {ev::SizedBox(
                                  {.width = 320, .child = ev::Wrap({.children = std::move(entries), .spacing = 5,
                                                                    .runSpacing = 5})})},
                              .crossAlign = ev::CrossAlign::Start})});
  }
};

// These objects are constructed during static initialisation and pass only a title and a function.
// They must follow the state classes, because using create() needs each of them complete.
const ZQTestPages::Registration kCoCustomerConfigurationPage("CO customerConfiguration", &ZQTestCustomerConfiguration::create);
const ZQTestPages::Registration kCoLocaleTextInputPage("CO localeTextInput", &ZQTestCoLocaleTextInput::create);
const ZQTestPages::Registration kCoUserGroupsSelectorPage("CO userGroupsSelector", &ZQTestCoUserGroupsSelector::create);
const ZQTestPages::Registration kCoLogViewerPage("CO logViewer", &ZQTestCoLogViewer::create);
const ZQTestPages::Registration kCoTabbedPagesPage("CO tabbedPages", &ZQTestCoTabbedPages::create);
const ZQTestPages::Registration kCoIconsPage("RS icons", &ZQTestRsIcons::create);

}  // namespace
}  // namespace tavrix

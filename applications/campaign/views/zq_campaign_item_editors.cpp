/*
 * Draws the order fields of the campaign's items as list cells and sends their changes to the
 * model. instantiate picks the view by the definition's name and the tag together, and returns
 * null for any pair it does not draw. An amount cell sends its steps to writeAmount and a tap on
 * its number to editAmount, which opens an AmountDialog and then writes through writeAmount too.
 * These parts share one ZQCampaignItemEditorsState with the saving mark, the id of the item being
 * written, the brand filter and the guard for the waits, so that state has to outlive single cells
 * and dialogs.
 */
#include "applications/campaign/views/zq_campaign_item_editors.h"

#include "applications/campaign/state/zq_campaign_list.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/extensions/color_extension.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/overlay.h"
#include "engine/view/palette.h"
#include "lists/brand/zq_brand_list.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/metadata_parameters.h"
#include "metadata/zq_metadata_settings.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_number_input.h"
#include "ui/kit/material/zq_text.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;
using Definition = std::shared_ptr<const TavrixMetadataDefinition>;

namespace {

const engine::log::Logger& editorsLog() { return engine::log::Logger::get("ZQCampaignApp"); }

constexpr ev::Color kEditorRed = ev::Color::rgb(0xDC3545);
constexpr ev::Color kEditorGreen = ev::Color::rgb(0x198754);
constexpr ev::Color kEditorGrey = ev::Color::rgb(0xDCDCDC);

// The shop's brand list for the user's shop record, repaired; none when
// the shop keeps none.
JsonBlobPtr brandListOf(const ZQCampaignModel& model) {
  const ZQCampaignUser user = model.user();
  const auto& files = model.services().files;
  const auto& definitions = model.services().definitions;
  // Any missing link ends in null: no valid user, no shop record id, no store, or a shop record
  // not in the store. Nothing is fetched here; editAmount does that beforehand.
  if (!user.validDnaUser || user.dnaLinkRecordId <= 0 || !files || !definitions) return nullptr;
  auto shop = files->findById(user.dnaLinkRecordId);
  if (!shop) return nullptr;
  // The first active definition that the shop carries decides. If its list is empty the search
  // ends with null, and later definitions are not tried.
  for (const auto& definition : definitions->findAllByInputType("BrandList")) {
    if (!definition || !definition->active || !shop->hasMetadataDefinitionId(*definition)) continue;
    JsonBlobPtr list = shop->getJsonBlob(definition->name);
    if (!list || list->isEmpty()) return nullptr;
    // Works on the list in place, so it has to come before the list is handed out.
    BrandListJsonBlobExtension::repairBrandListData(list);
    return list;
  }
  return nullptr;
}

// The locale service is a callback that may be unset; en_US then stands in, so the translations
// still have a language to look for.
std::string locale(const ZQCampaignModel& model) {
  return model.services().locale ? model.services().locale() : std::string("en_US");
}

// The dialog of one amount: the brand list (when given) above the number
// input; Cancel and OK. Closes with the number, or the current value.
struct AmountBounds {
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
};

class AmountDialog final : public ev::StatefulView {
 public:
  AmountDialog(std::string title, std::string hint, std::int64_t current, int minimum, AmountBounds bounds,
               JsonBlobPtr brands, std::shared_ptr<ZQCampaignItemEditorsState> state)
      : title(std::move(title)),
        hint(std::move(hint)),
        current(current),
        minimum(minimum),
        bounds(bounds),
        brands(std::move(brands)),
        state(std::move(state)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::string title, hint;
  const std::int64_t current;
  // The input's lowest value: below 0, a minus sign may be typed.
  const int minimum;
  // The amounts OK takes; another number is refused.
  const AmountBounds bounds;
  const JsonBlobPtr brands;
  // Shared with the editors, so the brand filter typed here is still set when the next dialog
  // opens.
  const std::shared_ptr<ZQCampaignItemEditorsState> state;
};

class AmountDialogState final : public ev::State<AmountDialog> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    const auto& v = view();
    const TavrixText& texts = TavrixText::of(context);
    const ZQCampaignTexts t(texts);
    std::vector<ViewPtr> body;
    if (v.brands) {
      // A tap on a brand only fills the input through take; nothing is closed or written until OK.
      body.push_back(ZQBrandList::make({.value = v.brands,
                                        .onTap = [this](std::int64_t amount) { take(amount); },
                                        .filter = v.state->brandListFilterText,
                                        .onFilterChanged = [state = v.state](const std::string& f) {
                                          // Stored without setState: the text does not need to
                                          // rebuild this dialog, and is read back at its next
                                          // build.
                                          state->brandListFilterText = f;
                                        }}));
    }
    // The typed text lives in the input's own state, which take and ok reach through the key
    // input_. The minimum given here limits what can be typed, while OK tests against bounds.
    body.push_back(material::ZQNumberInput::make({.key = input_,
                                                  .text = std::to_string(v.current),
                                                  .hint = [h = v.hint] { return h; },
                                                  .onChanged = [this](const std::string&) { touch(); },
                                                  .onSubmitted = [this] { ok(); },
                                                  .minimum = v.minimum}));
    if (refused_) {
      body.push_back(ev::Text({.text = std::string(t.enterAnAmountFromTo(std::to_string(v.bounds.lowest),
                                                                          std::to_string(v.bounds.highest))),
                               .style = {.color = ZQMaterialTheme::of(context).colors.error, .size = 12}}));
    }
    // Only colours OK, green after a change and grey before it. The button works in both cases.
    const bool changed = !pristine_;
    // The buttons' inks brought to read on the footer, a light or a dark
    // grey, as texts.
    const auto footer = ev::Palette::current().resolve(ZQMaterialTheme::of(context).colors.dialogFooter);
    // When the footer's colour cannot be resolved there is nothing to measure against, and the ink
    // is used as it is.
    auto onFooter = [&footer](ev::Color ink) { return footer ? ColorExtension::readableOn(ink, *footer) : ink; };
    // Shared by DialogCancel and the visible button. It closes with the current value and not
    // without a result, because editAmount would turn a missing result into 0.
    auto cancel = [this] { ev::closeDialog<std::int64_t>(this->context(), view().current); };
    std::vector<ViewPtr> buttons{
        ev::DialogCancel({.onCancel = cancel,
                          .child = material::ZQFilledButton::make({.onPressed = cancel,
                                                                   .label = [s = std::string(texts.cancel())] { return s; },
                                                                   .backgroundColor = ev::Color::rgb(0xFFFFFF, 0),
                                                                   .labelColor = onFooter(kEditorRed)})}),
        material::ZQFilledButton::make({.onPressed = [this] { ok(); },
                                        .label = [s = std::string(t.ok())] { return s; },
                                        .backgroundColor = ev::Color::rgb(0xFFFFFF, 0),
                                        .labelColor = onFooter(changed ? kEditorGreen : kEditorGrey)})};
    return material::ZQDialog::make(
        {.width = 420,
         .footer = material::ZQDialogFooter::make({.children = std::move(buttons)}),
         .body = material::ZQDialogBody::make({.children = std::move(body)}),
         .header = material::ZQDialogHeader::make({.title = [s = v.title] { return s; }})});
  }

 private:
  // Rebuilds only if a flag really changes, so further typing after the first change costs no
  // rebuild. It also clears a refusal, which removes the error line as soon as the number is
  // edited.
  void touch() {
    if (pristine_ || refused_) setState([this] { pristine_ = refused_ = false; });
  }
  // touch is called here explicitly, so the change is noted whether or not setText reports through
  // onChanged; a second call finds both flags cleared and does nothing.
  void take(std::int64_t amount) {
    if (auto* input = input_->currentState<material::ZQNumberInputState>()) input->setText(std::to_string(amount));
    touch();
  }
  // Closes with the number typedAmount accepts. If it gives none, the dialog stays open and build
  // shows the allowed range, for example 0 to 9999999 for a maximum. Should the input have no
  // state, the current value is the result.
  void ok() {
    const auto& v = view();
    std::int64_t result = v.current;
    if (auto* input = input_->currentState<material::ZQNumberInputState>()) {
      const auto taken = campaign_list::typedAmount(input->text(), v.current, v.bounds.lowest, v.bounds.highest);
      if (!taken) {
        setState([this] { refused_ = true; });
        return;
      }
      result = *taken;
    }
    ev::closeDialog<std::int64_t>(context(), result);
  }

  // Made once with the state, so the key is the same in every build and the input keeps its text
  // through rebuilds.
  std::shared_ptr<ev::GlobalKey> input_ = std::make_shared<ev::GlobalKey>();
  // True until the first edit or brand tap; read only for the colour of OK.
  bool pristine_ = true;
  // OK with a number outside the bounds: the dialog says which it takes.
  bool refused_ = false;
};

std::unique_ptr<ev::StateBase> AmountDialog::createState() const { return std::make_unique<AmountDialogState>(); }

// The amount or maximum stepper of one item; a tap on its value opens its
// dialog.
class AmountCell final : public ev::StatefulView {
 public:
  AmountCell(ZQCampaignItemEditors editors, std::shared_ptr<TavrixFile> item, Definition definition, bool maximum,
             bool cellDisabled)
      : StatefulView(nullptr),
        editors(std::move(editors)),
        item(std::move(item)),
        definition(std::move(definition)),
        maximum(maximum),
        cellDisabled(cellDisabled) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  // Held by value and copied again into the callbacks, which may run after the object that made
  // the cell is gone.
  const ZQCampaignItemEditors editors;
  const std::shared_ptr<TavrixFile> item;
  const Definition definition;
  // Tells the two uses apart: it decides the value shown, the bounds, who is locked out by a fixed
  // amount, and which write is made.
  const bool maximum;
  const bool cellDisabled;
};

class AmountCellState final : public ev::State<AmountCell> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    const auto& v = view();
    const ZQCampaignTexts t(TavrixText::of(context));
    const auto& colors = ZQMaterialTheme::of(context).colors;
    auto saving = v.editors.state->saving;
    // Worked out here and not in the inner builder, so the search for a brand list is not repeated
    // each time the saving mark flips. The maximum has no tooltip, as its dialog offers no brands.
    const std::string tooltip(v.maximum                   ? std::string()
                              : brandListOf(*v.editors.model) ? std::string(t.clickToSelectAnAmountFromTheBrandList())
                                                          : std::string(t.clickToEditTheAmount()));
    // The saving mark is shared by all cells, so its flip runs this builder in each of them; the
    // item's id then decides which one looks busy. The builder runs apart from build and therefore
    // fetches view() anew.
    return ev::ValueListenableBuilder<bool>({.valueListenable = saving, .builder = [this, tooltip, colors](ev::BuildContext&, const bool&, const ViewPtr&) -> ViewPtr {
      const auto& v = view();
      const auto& item = *v.item;
      // An item without an id counts as 0, which is also what savingItemId holds at rest. That is
      // why the busy test below asks for the mark as well as the id.
      const std::int64_t id = item.id.value_or(0);
      const bool ordered = campaign_list::orderedOf(item, nullptr);
      const bool fixed = campaign_list::fixedOf(item);
      // These bounds hold for the maximum stepper; the amount's branch replaces all three numbers
      // by the item's own limits.
      std::int64_t value = 0, minimum = 0, maximum = 9999999;
      // While its last step is written the stepper takes none but keeps
      // the keyboard's focus.
      const bool saving = v.editors.state->saving->value() && v.editors.state->savingItemId == id;
      bool disabled = v.cellDisabled || !ordered;
      // A fixed amount locks opposite sides: the manager can no longer change the maximum, the
      // user no longer the amount. An item that is not ordered locks both steppers for everyone. A
      // maximum not stored as an integer shows the definition's defaultValue.
      if (v.maximum) {
        value = item.getField(v.definition->name).isInt() ? item.getField(v.definition->name).asInt()
                                                           : campaign_list::settingOf(*v.definition, "defaultValue", 0);
        disabled = disabled || (v.editors.forManager && fixed);
      } else {
        const auto limits = campaign_list::amountLimits(item, *v.definition);
        value = limits.value;
        minimum = limits.minimum;
        maximum = limits.maximum;
        disabled = disabled || (v.editors.forUser && fixed);
      }
      auto editors = v.editors;
      const std::string field = v.definition->name;
      const bool isMaximum = v.maximum;
      auto definition = v.definition;
      // The suffix keeps the two steppers of one item apart: item 42 has the keys amount-42 and
      // amount-42-max.
      ViewPtr input = ZQIntegerInput::make(
          {.key = ev::key("amount-" + std::to_string(id) + (isMaximum ? "-max" : "")),
           .name = field,
           .text = std::to_string(value),
           .onChanged = [editors, id, field, isMaximum](const std::string& text) {
             // The stepper also tells of the value it is rebuilt with: the
             // stored one needs no write.
             const auto& files = editors.model->services().files;
             // Looked up anew by id, as the stored value may have changed since this cell was
             // built. If 5 is stored, a report of "5" ends here and "6" is written. A missing item
             // or a value that is no integer counts as different and goes on to the write.
             auto cached = files ? files->findById(id) : nullptr;
             const Value stored = cached ? cached->getField(field) : Value();
             if (stored.isInt() && std::to_string(stored.asInt()) == text) return;
             campaign_item_editors::writeAmount(editors.model, editors.state, id, field, text, isMaximum);
           },
           .onValueTap = [this, editors, id, definition, isMaximum] {
             campaign_item_editors::editAmount(this->context(), editors.model, editors.state, id, definition, isMaximum);
           },
           .withSteppers = true,
           .readOnly = disabled,
           .busy = saving,
           .minimumValue = minimum,
           .maximumValue = maximum,
           // The primary as ink: a dark theme's primary is a grey to fill with.
           .subtractIcon = material::ZQIcon::make({.icon = material::ZQIcons::valueSubtractDiap, .color = colors.primaryInk, .size = 20}),
           .addIcon = material::ZQIcon::make({.icon = material::ZQIcons::valueAddDiap, .color = colors.primaryInk, .size = 20}),
           .activeColor = colors.primary});
      // Wide enough for the minus, a number of three digits and the plus.
      ViewPtr cell = ev::SizedBox({.width = campaign_item_editors::kAmountCellWidth,
                                   .child = material::ZQDisabled::make({.disabled = disabled, .child = input})});
      // The 30 on the left are counted in the column's width by itemListWidths; the two numbers
      // have to change together.
      if (isMaximum && v.editors.viewType == ViewType::table) {
        cell = ev::Padding({.padding = ev::EdgeInsets{.left = 30}, .child = cell});
      }
      if (tooltip.empty()) return cell;
      return material::ZQTooltip::make({.message = [tooltip] { return tooltip; }, .child = cell});
    }});
  }
};

std::unique_ptr<ev::StateBase> AmountCell::createState() const { return std::make_unique<AmountCellState>(); }

}  // namespace

namespace campaign_item_editors {

std::map<std::string, ZQColumnWidth> itemListWidths(const std::string& displayNameField) {
  std::map<std::string, ZQColumnWidth> widths;
  for (const char* icon : {"resourceLock", "resetUserLoginAttempts", "folderChildItemsIndicator", "fileContent",
                           "itemInfo", "itemEdit", "itemDelete", "fileDownload"}) {
    widths[icon] = {34, 34};
  }
  widths["name"] = {50, 200};
  // An empty name is skipped, or the map would gain an entry under an empty key. Should the field
  // be "name" itself, this later entry replaces the one above.
  if (!displayNameField.empty()) widths[displayNameField] = {50, 250};
  // campaignItemOrderAmount gets 100 here and is overwritten below, so this loop has to stay ahead
  // of the steppers' widths.
  for (const char* order100 : {"campaignItemOrderAmountFixed", "campaignItemOrderAmountOriginalViewer",
                               "campaignItemOrderAmount", "campaignItemOrder"}) {
    widths[order100] = {100, 100};
  }
  // The steppers' cells are never narrower than they are drawn.
  widths["campaignItemOrderAmount"] = {kAmountCellWidth, kAmountCellWidth};
  // The extra 30 make room for the left padding that the maximum's cell has in the table view.
  widths["campaignItemOrderAmountMaximum"] = {kAmountCellWidth + 30, kAmountCellWidth + 30};
  return widths;
}

// A coroutine that waits for the service: its parameters are taken by value, since references
// could dangle once it is suspended.
ea::Future<void> writeAmount(std::shared_ptr<ZQCampaignModel> model, std::shared_ptr<ZQCampaignItemEditorsState> state,
                             std::int64_t id, std::string field, std::string amount, bool maximum) {
  editorsLog().finest("ON_ItemAmountChanged " + std::to_string(id) + " " + amount);
  // The id is set before the mark, because setting the mark makes the cells rebuild and they read
  // the id at that moment. In the other order the right cell would miss its busy look.
  state->savingItemId = id;
  state->saving->setValue(true);
  auto writing = maximum ? model->doUserOrderChangeItemAmountMaximum(id, field, amount)
                         : model->doUserOrderChangeItemAmount(id, field, amount);
  // Waits for the outcome, a failure included, instead of letting a failure break off the
  // coroutine. The lines below thus also take the mark off after a write that failed, and the
  // stepper does not stay busy.
  co_await ea::outcomeOf(state->guard, writing);
  state->savingItemId = 0;
  state->saving->setValue(false);
}

ea::Future<void> editAmount(ev::BuildContext& context, std::shared_ptr<ZQCampaignModel> model,
                            std::shared_ptr<ZQCampaignItemEditorsState> state, std::int64_t id, Definition definition,
                            bool maximum) {
  const auto& files = model->services().files;
  auto item = files ? files->findById(id) : nullptr;
  // Without a stored item or a definition there is nothing to edit, and no dialog opens.
  if (!item || !definition) co_return;
  // The cell may go while the brands are fetched (the editors' state stays):
  // its context is not held past the wait, the dialog opens in the window's
  // overlay taken here.
  const std::weak_ptr<ev::Overlay> overlay = ev::Overlay::of(context).weak_from_this();
  const std::string field = definition->name;
  const Value stored = item->getField(field);
  // An amount not stored as an integer is edited as 0.
  const std::int64_t current = stored.isInt() ? stored.asInt() : 0;
  const std::string loc = locale(*model);
  // The dashes stand in twice: when the definition has no description, and below, when its
  // translation comes out empty.
  std::string hint = definition->description.empty() ? std::string("--")
                                                     : text::toLower(translationFromJsonString(Value(definition->description), loc));
  if (hint.empty()) hint = "--";
  const std::string title = translationFromJsonString(definition->getField("label"), loc);
  // Read from the definition alone, it tells the input whether a minus sign may be typed. What OK
  // accepts is set apart from it in bounds, which for an amount also depend on the item.
  const int minimum = static_cast<int>(campaign_list::settingOf(*definition, "minimumValue", 0));
  // The amount stepper's bounds; a maximum from none to the maximum stepper's.
  AmountBounds bounds{.lowest = 0, .highest = 9999999};
  if (!maximum) {
    const auto limits = campaign_list::amountLimits(*item, *definition);
    bounds = {.lowest = limits.minimum, .highest = limits.maximum};
  }
  // The shop's own record holds the brands; it is fetched when not cached yet
  // (a failed fetch leaves the dialog without brands).
  if (const ZQCampaignUser user = model->user();
      !maximum && user.validDnaUser && user.dnaLinkRecordId > 0 && !files->findById(user.dnaLinkRecordId)) {
    // Only an amount needs the shop's record, so a maximum opens its dialog without this wait.
    auto fetching = files->fetchById(Value(user.dnaLinkRecordId));
    co_await ea::outcomeOf(state->guard, fetching);
  }
  // Read after the wait, so that a record fetched just now is found in the store.
  JsonBlobPtr brands = maximum ? nullptr : brandListOf(*model);
  // The overlay was held weakly over the wait. If it has gone in the meantime, the edit ends here
  // with no dialog and no write.
  const auto host = overlay.lock();
  if (!host) co_return;
  auto showing = ev::showDialog<std::int64_t>(
      *host,
      [title, hint, current, minimum, bounds, brands, state](ev::BuildContext&) -> ViewPtr {
        // All values are captured by copy, as the overlay may call the builder again while this
        // coroutine is suspended.
        return std::make_shared<const AmountDialog>(title, hint, current, minimum, bounds, brands, state);
      },
      {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
  const auto closed = co_await state->guard.bind(showing);
  // Both OK and Cancel close with a number, so the 0 serves only a dialog that ended without a
  // result. The number goes on as text, the form in which the steppers report theirs.
  const std::string amount = std::to_string(closed.value_or(0));
  auto writing = writeAmount(model, state, id, field, amount, maximum);
  co_await state->guard.bind(writing);
}

}  // namespace campaign_item_editors

ViewPtr ZQCampaignItemEditors::instantiate(const ZQMetadataSettings& settings, const TavrixMetadataDefinition& definition,
                                           const std::string& tag) const {
  // These views are for the thumbnails only, with a manager or a user at work and a model to write
  // to; otherwise null is returned before anything is looked up.
  if (!thumbnails || !(forManager || forUser) || !model) return nullptr;
  auto item = std::dynamic_pointer_cast<TavrixFile>(settings.entity);
  if (!item) return nullptr;
  const std::string& name = definition.name;
  const bool disabled = settings.disabled;
  auto defs = model->services().definitions;
  // The definition is looked up again by name to get a shared pointer, which a cell can keep
  // beyond this call; the reference passed in cannot be kept. If it is not found, the amount,
  // maximum and reviewers branches are passed over, while the others do without it.
  Definition shared = defs ? defs->findByName(name) : nullptr;
  if (name == "name" && tag == "zq-metadata-viewer-text-input") {
    std::string text = campaign_list::itemNameText(item->name);
    // Only the user sees the alternative name, and only if it is more than blanks. The trim serves
    // the test alone: the text is shown as stored.
    if (!displayNameField.empty() && forUser) {
      const Value shown = item->getField(displayNameField);
      if (shown.isString() && !text::trim(shown.asString()).empty()) text = shown.asString();
    }
    return material::ZQText::make({.text = text, .disabled = disabled, .softWrap = false});
  }
  if (name == "campaignItemOrderAmountOriginalViewer" && tag == "zq-metadata-viewer-integer-input") {
    const Value amountValue = item->getField("campaignItemOrderAmount");
    const std::int64_t amount = amountValue.isInt() ? amountValue.asInt() : 0;
    const Value initialValue = item->getField(name);
    // Without a stored original the present amount takes its place and counts as unchanged. With
    // amount 3 and nothing stored, a plain 3 is shown; with amount 3 and a stored 5, the branch
    // below shows a bold 5 with a warning sign.
    const std::int64_t initial = initialValue.isInt() ? initialValue.asInt() : amount;
    if (initial == amount) {
      // The 44 equal the gap, icon and gap of the warning row (10 + 24 + 10), so the numbers stand
      // in line whether or not a row has the icon.
      return ev::Row({.children = {ev::SizedBox({.width = 44}),
                                   material::ZQText::make({.style = {.size = 22}, .text = std::to_string(initial), .disabled = disabled})}});
    }
    // instantiate has no context, yet the ink depends on the theme, so the colours are looked up
    // when the row is built.
    return ev::Builder({.builder = [initial, disabled](ev::BuildContext& context) -> ViewPtr {
      // The primary colour brought to read on the rows, whose green or red
      // tint takes a little of the contrast it has on the canvas.
      const auto& colors = ZQMaterialTheme::of(context).colors;
      const auto& palette = ev::Palette::current();
      const auto primary = palette.resolve(colors.primary), canvas = palette.resolve(colors.canvas);
      // Needs both colours as actual values; if either cannot be resolved, the theme's primaryInk
      // is used.
      const ev::ColorRef ink =
          primary && canvas ? ev::ColorRef(ColorExtension::readableOn(*primary, *canvas, 5.0)) : colors.primaryInk;
      return ev::Row({.children = {ev::SizedBox({.width = 10}),
                                   material::ZQIcon::make({.icon = material::ZQIcons::warning, .color = ink, .size = 24}),
                                   ev::SizedBox({.width = 10}),
                                   material::ZQText::make({.style = {.color = ink, .size = 22, .weight = 700},
                                                           .text = std::to_string(initial),
                                                           .disabled = disabled})}});
    }});
  }
  if ((name == "campaignItemOrderAmount" || name == "campaignItemOrderAmountMaximum") &&
      tag == "zq-metadata-viewer-integer-input" && shared) {
    // The cell gets a copy of these editors along with the item and its definition, so it does not
    // depend on this object's lifetime.
    return std::make_shared<const AmountCell>(*this, item, shared, name == "campaignItemOrderAmountMaximum", disabled);
  }
  if (name == "campaignItemOrder" && tag == "zq-metadata-viewer-check-box") {
    const bool value = campaign_list::orderedOf(*item, shared.get());
    // The order cannot be switched while the amount is fixed, nor when the item's minimum is 1 or
    // more, since such an item has to be ordered.
    const bool off = campaign_list::fixedOf(*item) || campaign_list::minimumOf(*item, shared.get()) >= 1 || disabled;
    auto m = model;
    const std::int64_t id = item->id.value_or(0);
    // The value the box reports is ignored; the opposite of the value drawn is written. The model
    // and the name are copied into the callback, which runs long after this call.
    return material::ZQCheckBox::make({.value = value, .disabled = off, .onChanged = [m, id, name, value](bool) {
                                         editorsLog().finest("ON_ItemOrderChanged " + std::to_string(id));
                                         m->doUserOrderChangeItemOrder(id, name, !value);
                                       }});
  }
  if (name == "campaignItemReviewers" && tag == "zq-metadata-viewer-parallel-reviewers" && shared) {
    MetadataEditorParameters p;
    p.setId(name);
    p.setEntity(item);
    // The parameters take a pointer to a non-const definition, while the store's is const, so the
    // const is cast away here.
    p.setMetadataDefinition(std::const_pointer_cast<TavrixMetadataDefinition>(shared));
    p.setViewtype(ViewType::table);
    p.setDisabled(disabled);
    auto m = model;
    const std::int64_t id = item->id.value_or(0);
    p.setOnValueChanged([m, id, name](const IMetadataEditorComponent&, IMetadataEditorState& state) {
      std::vector<std::int64_t> reviewers;
      const Value value = state.getValue();
      // Only integers are taken over: a list of 4, a text and 7 gives 4 and 7. A value that is no
      // list sends an empty selection of reviewers.
      if (value.isList()) {
        for (const Value& entry : value.asList()->items) {
          if (entry.isInt()) reviewers.push_back(entry.asInt());
        }
      }
      editorsLog().finest("ON_ItemParallelReviewersChanged " + std::to_string(id));
      m->doWeekFileParallelReviewersUpdate(id, name, std::move(reviewers));
    });
    return std::make_shared<const ZQMetadataEditorParallelReviewers>(ev::key(name), p);
  }
  if (name == "campaignItemOrderAmountFixed" && tag == "zq-metadata-viewer-check-box") {
    const bool value = campaign_list::fixedOf(*item);
    // An amount can be fixed only while the item is ordered. As with the order box, the callback
    // writes the opposite of the value drawn here.
    const bool off = disabled || !campaign_list::orderedOf(*item, nullptr);
    auto m = model;
    const std::int64_t id = item->id.value_or(0);
    return material::ZQCheckBox::make({.value = value, .disabled = off, .onChanged = [m, id, name, value](bool) {
                                         editorsLog().finest("ON_ItemAmountFixedChanged " + std::to_string(id));
                                         m->doUserOrderChangeItemAmountFixed(id, name, !value);
                                       }});
  }
  return nullptr;
}

}  // namespace tavrix

/*
 * Turns typed text into a normalised search text and tests records against one joined string of
 * their values. Each edit writes the search text into a Shared object at once, while the owner is
 * told only after a pause, with a filter pointing at that same object. A record's test runs from
 * passes() through matches() to itemValuesAsString(). Both sides must be normalised, because the
 * test is a plain substring search. Shared can outlive the box, so its label callback, which needs
 * the box, is taken away in dispose().
 */
#include "lists/filters/zq_list_filter_simple.h"

#include <cstdint>
#include <unordered_set>

#include "core/models/shared/app_helpers.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/debounce_registry.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/model_desc.h"
#include "ui/kit/common/zq_locale_model_base.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Must stay in lower case and without diacritics: matches() looks for it in text that has been
// through normalise().
constexpr std::string_view kEmptyName = "--empty--";

// The text form of a scalar field as the record's wire map holds it; none
// for a field without a value and for lists and maps.
std::optional<std::string> scalarText(const DescribedModel& model, int index) {
  // The index is not checked; the caller keeps it from 0 to fieldCount - 1.
  const FieldDesc& f = model.modelDesc().fields[index];
  switch (f.kind) {
    case FieldKind::Int:
    case FieldKind::Real:
    case FieldKind::Text:
    case FieldKind::Flag: {
      const Value v = getFieldValue(model, index);
      if (v.isNull()) return std::nullopt;
      return v.isString() ? v.asString() : v.toString();
    }
    case FieldKind::DateTime: {
      const Value v = getFieldValue(model, index);
      // The type test also covers a field without a value, whose Value is null.
      if (!v.isDateTime()) return std::nullopt;
      return wireDateTime(v.asDateTime());
    }
    case FieldKind::Enum: {
      const EnumDesc& e = f.enumDesc();
      const auto i = e.get(model.fieldAddress(index), f.nullable);
      if (!i) return std::nullopt;
      // An enum sent by name gives the member's name, any other its index as digits: index 2 gives
      // "2", and only that can be searched for.
      return e.wireByName ? std::string(e.members[*i]) : std::to_string(*i);
    }
    default: return std::nullopt;
  }
}

}  // namespace

std::string ZQListFilterSimpleMatch::normalise(std::string_view text) {
  // Applying it again changes nothing, which matches() relies on: "Élan" becomes "elan" and stays
  // so.
  return text::toLower(text::removeDiacritics(text));
}

std::string ZQListFilterSimpleMatch::itemValuesAsString(const IDatabaseObject& record, const std::string& label) {
  std::vector<std::string> texts;
  std::unordered_set<std::string> seen;
  auto add = [&](std::string text) {
    // Duplicates are found on the exact text, before normalising, so "Berlin" and "berlin" are
    // both kept. The set takes a copy first, as the text is moved into the list afterwards.
    if (seen.insert(text).second) texts.push_back(std::move(text));
  };
  // The metadata rows of a definition record are left out; it is found by its label, name and
  // scalar fields.
  if (record.klass() != EntityClass::TavrixMetadataDefinition && record.metadata) {
    for (const auto& row : *record.metadata) {
      // A row without a value adds the empty text, which the set lets in only once.
      if (row) add(row->value.value_or(std::string()));
    }
  }
  add(text::toLower(label));
  add(record.name.empty() ? std::string(kEmptyName) : record.name);
  // The scalar fields of the wire form, in its key order.
  const ModelDesc& desc = record.modelDesc();
  // The type's own wire name is part of the text, so a search for it finds every record of that
  // type.
  add(desc.wireName);
  for (int i = 0; i < desc.fieldCount; ++i) {
    const std::string_view key = desc.fields[i].name;
    if (key == "metadata" || key == "metadataDefinitionIds") continue;
    if (auto text = scalarText(record, i)) add(std::move(*text));
  }
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The comma keeps neighbours apart: "ab" and "cd" give "ab,cd", in which "bc" is not found. A
    // search that itself holds a comma can still match across two texts.
    if (i) joined += ',';
    joined += texts[i];
  }
  return normalise(joined);
}

bool ZQListFilterSimpleMatch::matches(const IDatabaseObject& record, const std::string& search, const std::string& label,
                                      const SimpleCaching* cache) {
  // Answered before the record's text is built, which is the costly part. The search must arrive
  // normalised: only the record's side is normalised below, so a capital letter in it would find
  // nothing.
  if (search.empty()) return true;
  const std::string values = itemValuesAsString(record, label);
  std::string cached;
  if (cache) {
    // The class name keeps records of different types with the same id apart; a record of id 42
    // has a key ending in "_42", one without an id a key ending in "_0". A text stored under
    // another form of key is not found.
    const std::string key = std::string(entityClassName(record.klass())) + "_" + std::to_string(record.id.value_or(0));
    if (auto hit = cache->get(key); hit && !hit->isNull()) cached = text::toLower(hit->isString() ? hit->asString() : hit->toString());
  }
  // The values are normalised already; the call is needed for the cached text, which has only been
  // lower-cased and may still hold diacritics.
  if (normalise(values + cached).find(search) != std::string::npos) return true;
  // Reached only when the search was not found. The placeholder is looked for in the whole text,
  // so it has the same effect in a field other than the name.
  return values.find(kEmptyName) != std::string::npos;
}

bool ZQListFilterSimpleMatch::matchesText(std::string_view text, const std::string& search) {
  // An empty search is found at position 0 and so passes every text. Neither the cache nor the
  // placeholder plays a part here.
  return normalise(text).find(search) != std::string::npos;
}

bool ZQListFilterSimpleFilter::passes(const IDatabaseObject& record) const {
  // The callback is gone once the box is disposed; the record is then tested with an empty label
  // and its other values still count.
  const std::string label = shared_->label ? shared_->label(record) : std::string();
  return ZQListFilterSimpleMatch::matches(record, shared_->search, label, shared_->cache.get());
}

// ---- The box ----

namespace {

// The hint's grey (6.2:1 on the box's white), and a disabled box's ground
// and ink (5.5:1).
constexpr std::uint32_t kHint = 0x616161;
constexpr std::uint32_t kGreyed = 0xE4E4E4;
constexpr std::uint32_t kGreyedInk = 0x595959;

class ZQListFilterSimpleState final : public ev::State<ZQListFilterSimple> {
 public:
  void initState() override {
    shared_ = std::make_shared<ZQListFilterSimpleFilter::Shared>();
    // May be null when no cache is provided; matches() then uses the record's own values alone.
    shared_->cache = ZQProvider<SimpleCaching>::maybeOf(context());
    // Captures the bare state pointer, which is why dispose() has to clear it. The provider is
    // read from the params at each call, so a changed one takes effect without a new filter.
    shared_->label = [this](const IDatabaseObject& record) -> std::string {
      const auto& provider = view().params.labelProvider;
      if (!provider || !mounted()) return {};
      auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(context());
      // The locale may be null, so a label provider has to cope with that.
      return provider(context(), record, locale.get());
    };
  }
  void dispose() override {
    // Both timers are stopped, so an owner hears nothing more from a box that is gone.
    engine::async::cancelDebounce({this, "onFilter"});
    engine::async::cancelDebounce({this, "onSearch"});
    // The filters handed out live on, without the box's labels.
    shared_->label = nullptr;
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const auto& p = view().params;
    const bool disabled = p.disabled;
    const std::string hint = std::string(texts.searchLabel());
    const std::string label = std::string(texts.search());
    // Disabled, the box is greyed by its colours rather than faded into
    // the ground it lies on (a dialog's coloured header), and shows its
    // text, or its label, as a text that takes no input: the desktop would
    // draw a disabled entry's hint at half its colour.
    ViewPtr input = disabled ? ev::Text(text_.empty() ? label : text_, {.color = ev::ColorRef(ev::Color::rgb(kGreyedInk)), .size = 14})
                             : material::ZQTextInput::make({.key = input_,
                                                 .text = text_,
                                                 .label = [label] { return label; },
                                                 .hint = [hint] { return hint; },
                                                 .labelInside = true,
                                                 .onChanged = [this](const std::string& text) { ON_Change(text); },
                                                 .onSubmitted = [this] { ON_Search(); },
                                                 .border = false,
                                                 .disabled = disabled,
                                                 // Dark ink on the field's white, in either theme;
                                                 // its hint reads there too (6:1).
                                                 .color = ev::ColorRef(ev::Color::rgb(0x000000, 0.87)),
                                                 .hintColor = ev::ColorRef(ev::Color::rgb(kHint))});
    // Its icons keep their colours while disabled: the region around them
    // keeps the input from them.
    ViewPtr clear = material::ZQIconButton::make({.onPressed = [this] { ON_Clear(); },
                                                  .icon = material::ZQIcons::close,
                                                  .color = ev::ColorRef(ev::Color::rgb(0x000000, 0.87)),
                                                  .iconSize = 16});
    // The child is 20 narrower than the given width to leave room for 10 of padding on each side:
    // 200 gives 180 + 2 x 10. The search icon and the gap of 4 before it come on top of that
    // width.
    ViewPtr box = ev::DecoratedBox(
        {.color = ev::ColorRef(ev::Color::rgb(disabled ? kGreyed : 0xFFFFFF)),
         .borderColor = ev::ColorRef(ev::Color::rgb(0x000000, 0.45)),
         .borderWidth = 1,
         .radius = 16,
         .padding = ev::EdgeInsets::symmetric(10, 0),
         .child = ev::SizedBox({.width = p.width - 20,
                                .height = 30,
                                .child = ev::Row({.children = {ev::Expanded({.child = input}), clear},
                                                  .crossAlign = ev::CrossAlign::Center})})});
    ViewPtr search = material::ZQIconButton::make({.onPressed = [this] { ON_Search(); },
                                                   .icon = material::ZQIcons::search,
                                                   .tooltip = [text = std::string(texts.search())] { return text; },
                                                   .iconSize = 24});
    return material::ZQDisabled::make(
        {.disabled = disabled,
         .child = ev::Row({.children = {box, search}, .spacing = 4, .crossAlign = ev::CrossAlign::Center}),
         .dim = false});
  }

 private:
  void ON_Change(const std::string& text) {
    if (view().params.disabled) return;
    // The raw text is kept beside the normalised one: the input shows it and onSearch receives it.
    text_ = text;
    // Takes effect at once for filters handed out earlier; an owner that applies one before the
    // pause ends already gets the new text.
    shared_->search = ZQListFilterSimpleMatch::normalise(text);
    setState();
    // Each edit restarts the pause: edits at 0 and 400 ms lead to one onFilter call at 1400 ms.
    engine::async::debounce({this, "onFilter"}, engine::async::Millis(ZQListFilterSimple::kFilterDelay),
                            guard().bind([this] {
                              if (view().params.onFilter) view().params.onFilter(ZQListFilterSimpleFilter(shared_));
                            }));
  }

  void ON_Search() {
    if (view().params.disabled || !view().params.onSearch) return;
    // This pause has its own key and does not touch the filter's. Enter pressed right after an
    // edit therefore reaches onSearch at 300 ms, ahead of onFilter at 1000 ms.
    engine::async::debounce({this, "onSearch"}, engine::async::Millis(ZQListFilterSimple::kSearchDelay),
                            guard().bind([this] {
                              // Both the callback and the text are read when the pause ends, so a
                              // letter typed within the 300 ms is included and a callback removed
                              // meanwhile is not called.
                              if (view().params.onSearch) view().params.onSearch(text_);
                            }));
  }

  void ON_Clear() {
    if (view().params.disabled) return;
    // There is no state to clear when the text input is not on show. ON_Change("") follows in
    // either case, so the reset of the search does not depend on the input reporting it.
    if (auto* field = input_->currentState<material::ZQTextInputState>()) field->clear();
    ON_Change("");
  }

  std::string text_;
  std::shared_ptr<ZQListFilterSimpleFilter::Shared> shared_;
  std::shared_ptr<ev::GlobalKey> input_ = std::make_shared<ev::GlobalKey>();
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQListFilterSimple::createState() const { return std::make_unique<ZQListFilterSimpleState>(); }

}  // namespace tavrix

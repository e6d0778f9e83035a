// The viewers of structured and derived values: a brand list as a table of
// counts, a production type group as the code composed of other fields of
// the record (with what keeps a member out), and a record's stock as the
// service's stock history gives it.

#include <algorithm>
#include <cmath>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_metrics.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "metadata/input_types/viewers/zq_stock_item_model.h"
#include "protocol/client/client.h"
#include "protocol/messages/brand_list_item.h"
#include "protocol/messages/brand_list_items.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace structured_viewers {
namespace {

// The highest number of value columns. It matches the length to which the repair in items fills
// the lists, and table relies on that when it indexes the names.
constexpr int kBrandColumns = 5;

// ---- Brand list ----

class ZQMetadataViewerBrandList final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  bool hasComponentForViewType(ViewType viewType) const override { return viewType == ViewType::form; }

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    if (shownAs() == ViewType::form) return std::nullopt;
    // Outside a form the brand list takes no part in the display: it is reported as hidden, and
    // build returns an empty view to match.
    return MetadataDisplay{.hidden = true};
  }

  ev::ViewPtr build(ev::BuildContext& context) const override {
    if (shownAs() != ViewType::form) return ev::Empty();
    auto list = items();
    // A value that could not be read and a list without items look the same to the user: both show
    // "--" instead of a table with just a header.
    if (!list || list->items.empty()) return viewer_views::plainText("--", dimmed());
    return material::ZQDisabled::make({.disabled = dimmed(), .child = table(context, *list)});
  }

  // The value read and repaired: "names", "actives" and each item's
  // "values" filled up to five; none when it is no brand list.
  std::shared_ptr<BrandListItems> items() const {
    Value value = storedValue();
    try {
      JsonBlobPtr blob;
      if (value.isNull()) {
        // A null value becomes an empty brand list and takes the same path as a stored one. It
        // ends with no items, so build shows "--".
        blob = JsonBlob::fromString(R"({"__className__":"BrandListItems","items":[],"names":[],"actives":[]})");
      } else if (value.isMapLike() || value.isJsonBlob()) {
        // A copy: the record's own value stays as it is.
        blob = JsonBlob::fromMap(value.isJsonBlob() ? Value(value.asJsonBlob()->toMap()) : value);
      } else {
        // Any other kind of value is taken as JSON text. Text that does not parse ends in the
        // catch below.
        blob = JsonBlob::fromString(value.toString());
      }
      // Has to run before fromJson, so that the typed list is built from full "names", "actives"
      // and "values".
      BrandListJsonBlobExtension::repairBrandListData(blob);
      return BrandListItems::fromJson(Value(blob->toMap()));
    } catch (const std::exception&) {
      // A damaged value must not break the build of the whole form; the null result makes build
      // show "--".
      return nullptr;
    }
  }

 private:
  ev::ViewPtr table(ev::BuildContext& context, const BrandListItems& list) const {
    const TavrixText& texts = TavrixText::of(context);
    const ev::TextStyle heading = ZQMaterialTheme::dataOf(context).textTheme.titleSmall;
    const ev::TextStyle body{};
    // Holds the original column numbers, not positions on screen. With actives of true, false,
    // true, false, false it is 0 and 2, so the header becomes name, total, names[0], names[2], and
    // each row picks values 0 and 2.
    std::vector<int> shown;
    for (int i = 0; i < kBrandColumns; ++i) {
      if (i < static_cast<int>(list.actives.size()) && list.actives[i]) shown.push_back(i);
    }
    // Each row: the name, then the right-aligned numbers.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{std::string(texts.name()), std::string(texts.total())};
    for (int i : shown) header.push_back(ZQMetadataViewer::emptyRule(list.names[i]));
    for (const auto& item : list.items) {
      std::vector<std::string> row{item->name, std::to_string(item->total)};
      // An item with fewer values than the column number gets "0", so each row has as many cells
      // as the header. The width lookup by cell number depends on that.
      for (int i : shown) row.push_back(i < static_cast<int>(item->values.size()) ? std::to_string(item->values[i]) : "0");
      rows.push_back(std::move(row));
    }
    // The number columns fit their widest text.
    std::vector<double> widths(header.size(), 0);
    // Starts at 1 because the name column has no fixed width: it is expanded over what the number
    // columns leave free.
    for (std::size_t c = 1; c < header.size(); ++c) {
      widths[c] = ev::measureText(header[c], heading).width;
      for (const auto& row : rows) widths[c] = std::max(widths[c], ev::measureText(row[c], body).width);
      // The extra 10 is the left padding that line gives each number cell; without it the widest
      // text would not fit. A widest text of 31.2 gives 32 + 10 = 42.
      widths[c] = std::ceil(widths[c]) + 10;
    }
    // Header and rows go through this one function with the same widths, which keeps the number
    // columns aligned. It refers to widths by reference, so it must not outlive this call.
    auto line = [&](const std::vector<std::string>& cells, const ev::TextStyle& style) {
      std::vector<ev::ViewPtr> children{
          ev::Expanded({.flex = 2,
                        .child = ev::Padding({.padding = ev::EdgeInsets::all(2.5),
                                              .child = ev::Text(cells[0], style)})})};
      for (std::size_t c = 1; c < cells.size(); ++c) {
        children.push_back(ev::SizedBox(
            {.width = widths[c],
             .child = ev::Padding({.padding = {.left = 10, .top = 2.5, .bottom = 2.5},
                                   .child = ev::Align({.x = 1, .y = 0.5, .child = ev::Text(cells[c], style)})})}));
      }
      // Top, right and left are switched off, so the lines read as rows with a rule beneath them.
      return ev::DecoratedBox({.borderColor = ev::Color::rgb(0x000000, 0.45),
                               .borderWidth = 1,
                               .sides = {.top = false, .right = false, .left = false},
                               .child = ev::Row({.children = std::move(children)})});
    };
    std::vector<ev::ViewPtr> lines{line(header, heading)};
    for (const auto& row : rows) lines.push_back(line(row, body));
    return ev::Column({.children = std::move(lines)});
  }
};

// ---- Production type group ----

struct ComposedCode {
  std::string value;
  // First come the names that failed the lookup, then the members that the record could not fill,
  // each group in the order of the setting.
  std::vector<std::string> problems;
};

// The members' values of the record joined with "_" and made safe as a file
// name, and what kept each other member out.
ComposedCode compose(const IDatabaseObject& record, const TavrixMetadataDefinition& group,
                     const MetadataDefinitionsStore* definitions) {
  // Works in two passes: the first turns the names in "fields" into active definitions, the second
  // takes their values from the record. A setting that is absent or no list gives an empty code
  // without problems. A name listed twice adds its value twice.
  ComposedCode code;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> members;
  const Value fields = group.settings ? group.settings->getField("fields") : Value();
  if (fields.isList()) {
    for (const Value& name : fields.asList()->items) {
      // An entry that is no text is skipped without a problem being noted.
      if (!name.isString()) continue;
      // Without a definitions store each name is reported as missing.
      auto member = definitions ? definitions->findByName(name.asString()) : nullptr;
      if (!member) {
        code.problems.push_back("missing: " + name.asString());
      } else if (!member->active) {
        code.problems.push_back("not active: " + name.asString());
      } else {
        members.push_back(std::move(member));
      }
    }
  }
  std::string joined;
  for (const auto& member : members) {
    if (!record.hasMetadataDefinitionId(*member)) {
      code.problems.push_back("not attached: " + member->name);
      continue;
    }
    // The default value counts only when it is a text. With any other default, a field the record
    // does not hold reads as empty and is reported below.
    const Value fallback = member->settings ? member->settings->getField("defaultValue") : Value();
    const Value value = record.getField(member->name, fallback.isString() ? fallback : Value(""));
    const std::string part = value.isNull() ? std::string() : value.toString();
    if (part.empty()) {
      code.problems.push_back("no value: " + member->name);
      continue;
    }
    // The separator goes in only once something has been joined, so a member left out leaves no
    // double "_". Values "A3", "" and "matt" give "A3_matt" and one "no value" problem.
    if (!joined.empty()) joined += '_';
    joined += part;
  }
  // Applied to the joined text as a whole, after the problems are known, so it cannot turn a
  // filled member into a missing one.
  code.value = StringExtension::toSafeFilename(joined);
  return code;
}

class ZQMetadataViewerProductionTypeGroup final : public ev::StatefulView, public ZQMetadataViewer {
 public:
  ZQMetadataViewerProductionTypeGroup(ev::KeyPtr key, MetadataViewerParameters parameters)
      : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
};

class ZQMetadataViewerProductionTypeGroupState final : public ev::State<ZQMetadataViewerProductionTypeGroup> {
 public:
  void initState() override {
    definitions_ = context().maybeRead<MetadataDefinitionsStore>();
    computeValue();
  }
  // The next display computes again: the definition or the record may have
  // changed under the same id.
  void didUpdateView(const ZQMetadataViewerProductionTypeGroup&) override {
    lastId_ = 0;
    // Resetting the class is enough by itself to force a new composition, since an empty optional
    // never equals a class.
    lastClass_.reset();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    // Cheap on a repeated build: computeValue returns at once while id and class are the same.
    computeValue();
    const auto& v = view();
    std::string problems;
    for (const auto& problem : code_.problems) problems += (problems.empty() ? "" : "\n") + problem;
    MetadataDisplay shown{.text = code_.value, .tooltip = problems, .dimmed = v.dimmed(), .hidden = v.shownHidden()};
    // One problem is enough for red, though the code made from the remaining members is still
    // shown. The tooltip gives the reasons, one on each line.
    if (!code_.problems.empty()) shown.color = argbColor(0xFFDC3545);
    return metadataDisplayView(shown, v.shownAs());
  }

 private:
  void computeValue() {
    const auto& record = *view().record();
    if (!record.id) return;
    // The class is compared along with the id, so a record of another class with the same number
    // counts as a different one.
    if (*record.id == lastId_ && lastClass_ == record.klass()) return;
    lastId_ = *record.id;
    lastClass_ = record.klass();
    code_ = compose(record, *view().definition(), definitions_.get());
  }

  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  ComposedCode code_;
  std::int64_t lastId_ = 0;
  std::optional<EntityClass> lastClass_;
};

std::unique_ptr<ev::StateBase> ZQMetadataViewerProductionTypeGroup::createState() const {
  return std::make_unique<ZQMetadataViewerProductionTypeGroupState>();
}

// ---- Stock ----

class ZQMetadataViewerStockItemViewer final : public ev::StatefulView, public ZQMetadataViewer {
 public:
  ZQMetadataViewerStockItemViewer(ev::KeyPtr key, MetadataViewerParameters parameters)
      : StatefulView(std::move(key)), ZQMetadataViewer(std::move(parameters)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  // The stock item definition named by the setting "value".
  std::string stockItemName() const {
    const Value name = setting("value");
    return name.isNull() ? std::string() : name.toString();
  }
};

// The model fetches the stock and notifies; the listener rebuilds, and build reads label and value
// from the model. The state keeps no copy of either.
class ZQMetadataViewerStockItemViewerState final : public ev::State<ZQMetadataViewerStockItemViewer> {
 public:
  void initState() override {
    user_ = context().maybeRead<ZQUserInfoModel>();
    model_ = std::make_shared<ZQStockItemModel>(context().maybeRead<Client>());
    // The listener is attached before the first fetch, so an answer that comes at once is not
    // missed.
    model_->addListener(guard().bind([this] { setState(); }));
    fetch();
  }
  void didUpdateView(const ZQMetadataViewerStockItemViewer& oldView) override {
    // A new view for the same record and definition name keeps the stock already fetched, so
    // ordinary rebuilds of the parent cause no new request.
    if (oldView.record()->id == view().record()->id && oldView.definition()->name == view().definition()->name) return;
    fetch();
  }
  void dispose() override { model_->dispose(); }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // Label and value are both needed: until the model has the two of them, "--" is shown, never a
    // half-filled viewer.
    if (!model_->label() || !model_->value()) return viewer_views::plainText("--", false);
    // The label is a JSON text with translations; the one for the display's locale becomes the
    // tooltip.
    const std::string tooltip = translationFromJsonString(*model_->label(), MetadataDisplayContext::of(context).locale);
    return viewer_views::valueLabel(ZQMetadataViewer::emptyRule(*model_->value()), view().dimmed(), tooltip);
  }

 private:
  void fetch() {
    // A missing user, customer or record id is passed on as 0, so the model is called in each
    // case.
    const std::int64_t customerId = user_ ? user_->customerId().value_or(0) : 0;
    model_->fetch(customerId, view().record()->id.value_or(0), view().stockItemName());
  }

  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<ZQStockItemModel> model_;
};

std::unique_ptr<ev::StateBase> ZQMetadataViewerStockItemViewer::createState() const {
  return std::make_unique<ZQMetadataViewerStockItemViewerState>();
}

// Registered, but no input type names it: it has no display.
class ZQMetadataViewerStockItem final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  bool hasComponentForViewType(ViewType) const override { return false; }
  // Reports itself hidden for each view type, in line with the empty view from build.
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.hidden = true};
  }
  ev::ViewPtr build(ev::BuildContext&) const override { return ev::Empty(); }
};

// The names are the keys under which the factory finds these viewers; the objects register them
// when they are constructed at program start.
const ZQWidgetFactory::Registration brandList("zq-metadata-viewer-brand-list",
                                              metadataViewerCreate<ZQMetadataViewerBrandList>());
const ZQWidgetFactory::Registration productionTypeGroup("zq-metadata-viewer-production-type-group",
                                                        metadataViewerCreate<ZQMetadataViewerProductionTypeGroup>());
const ZQWidgetFactory::Registration stockItemViewer("zq-metadata-viewer-stock-item-viewer",
                                                    metadataViewerCreate<ZQMetadataViewerStockItemViewer>());
const ZQWidgetFactory::Registration stockItem("zq-metadata-viewer-stock-item",
                                              metadataViewerCreate<ZQMetadataViewerStockItem>());

}  // namespace
}  // namespace structured_viewers

}  // namespace tavrix

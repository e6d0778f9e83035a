/*
 * Draws a group of field views, either plainly in a column or, with a caption, in a bordered box
 * that hides when little more than the caption bar is left. The box's measured height goes into a
 * model that the state owns, and a change of that model rebuilds the box with its visibility
 * switched. The validation report and the history diff come from providers; a change in either
 * rebuilds the section, so the caption bar's colour follows them.
 */
#include "metadata/zq_metadata_tab_section.h"

#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/text/text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_measure_size.h"
#include "ui/scaffold/tabs/zq_tab_label_color.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

// An equal value must not notify: the measured size of the box ends up here and the notification
// rebuilds that box, so notifying each time could keep measuring and rebuilding in a circle.
void ZQMetadataTabSectionModel::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  notifyListeners();
}

// Without a key there is no state to look up, and neither document is read. Both may be null,
// which is what build passes when a provider is absent.
std::optional<ev::Color> ZQMetadataTabSection::captionColor(const std::optional<std::string>& validationKey,
                                                            const nlohmann::ordered_json* report,
                                                            const nlohmann::ordered_json* diff) {
  if (!validationKey) return std::nullopt;
  return zqFieldStateColor(validationKey, report, diff);
}

// A null pointer or a view of another type weighs 1. A captioned section with 4 items weighs 5; a
// footnote is not counted.
std::int64_t ZQMetadataTabSection::chunkWeight(const ViewPtr& section) {
  const auto* view = dynamic_cast<const ZQMetadataTabSection*>(section.get());
  if (!view) return 1;
  return static_cast<std::int64_t>(view->params.items.size()) + (view->params.caption ? 1 : 0);
}

namespace {

class ZQMetadataTabSectionState final : public ev::State<ZQMetadataTabSection> {
 public:
  void initState() override {
    model_ = std::make_shared<ZQMetadataTabSectionModel>();
    modelListener_.listen(model_, [this] { setState(); });
  }

  void didChangeDependencies() override {
    reportListener_.listen(ZQProvider<ZQValidationReportModel>::maybeOf(context(), true), [this] { setState(); });
    diffListener_.listen(ZQProvider<ZQHistoryDiffModel>::maybeOf(context(), true), [this] { setState(); });
  }

  void dispose() override {
    // The listeners go first, so that none is still bound to the model when it is disposed.
    reportListener_.reset();
    diffListener_.reset();
    modelListener_.reset();
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const double width = p.width + 5;
    // An uncaptioned group returns before any measuring, so it never hides itself, and its
    // footnote and validation key have no effect.
    if (!p.caption) return ev::SizedBox({.width = width, .child = ev::Column({.children = p.items})});
    auto report = ZQProvider<ZQValidationReportModel>::maybeOf(context);
    auto diff = ZQProvider<ZQHistoryDiffModel>::maybeOf(context);
    auto state = ZQMetadataTabSection::captionColor(p.validationKey, report ? report->report() : nullptr,
                                                    diff ? diff->diff() : nullptr);
    const ev::ColorRef color = state ? ev::ColorRef(*state) : ZQMaterialTheme::of(context).colors.primary;
    std::vector<ViewPtr> column;
    column.reserve(p.items.size() + 2);
    column.push_back(ev::SizedBox(
        {.height = ZQMetadataTabSection::kCaptionHeight,
         .child = ev::DecoratedBox(
             {.color = color,
              .padding = ev::EdgeInsets::all(20.0 / 3),
              .child = ev::Align({.x = 0,
                                  .child = ev::Text(text::toUpper(*p.caption),
                                                    {.color = ev::Color::rgb(0xFFFFFF, 0.7), .weight = 700})})})}));
    for (const auto& item : p.items) column.push_back(item);
    // A footnote of blanks adds no row. One with text adds 42 to the height, which keeps the box
    // above the hiding limit even when its fields take no room.
    if (p.footnote && !text::trim(*p.footnote).empty()) {
      column.push_back(ev::SizedBox(
          {.height = ZQMetadataTabSection::kCaptionHeight,
           .child = ev::Row({.children = {ev::Text(*p.footnote, {.italic = true})},
                             .crossAlign = ev::CrossAlign::Center})}));
    }
    auto box = ev::DecoratedBox({.borderColor = ev::ColorRef(ZQMetadataTabSection::kBorder),
                                 .borderWidth = 1,
                                 .child = ev::Column({.children = std::move(column)})});
    // A bar of 42 over a field of 30 measures at least 72 and is shown; 42 or less, or no size,
    // sets the model to hidden. The box stays in the tree with visible off, so it can be measured
    // again when a field reappears.
    auto measured = material::ZQMeasureSize::make(
        {.onChange = guard().bind([model = model_](std::optional<ev::Size> size) {
           model->setHidden(!size || size->height <= ZQMetadataTabSection::kCaptionHeight);
         }),
         .child = box,
         .visible = !model_->hidden()});
    // The provider hands out the state's own model, not a new one, so views below read the same
    // flag that this build uses.
    return ZQProvider<ZQMetadataTabSectionModel>::make(
        {.create = [model = model_](ev::BuildContext&) { return model; },
         .child = ev::SizedBox({.width = width,
                                .child = ev::Padding({.padding = ev::EdgeInsets::symmetric(0, 10), .child = measured})})});
  }

 private:
  std::shared_ptr<ZQMetadataTabSectionModel> model_;
  ev::ListenerBinding<ev::Listenable> modelListener_, reportListener_, diffListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataTabSection::createState() const {
  return std::make_unique<ZQMetadataTabSectionState>();
}

}  // namespace tavrix

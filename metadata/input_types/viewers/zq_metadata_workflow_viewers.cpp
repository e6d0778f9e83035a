// The viewers of approval work: the workflow step chosen for a record (with
// the button that runs the workflow in a form), and the progress of a
// parallel review, coloured for the current user.

#include "core/json/json_blob.h"
#include "core/models/user/zq_user_info_model.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

namespace ev = engine::view;

namespace workflow_viewers {
namespace {

// The top byte FF gives an opacity of 255 / 255.0 = 1.0, and the lower three bytes are the red,
// green and blue.
constexpr ev::Color kGreen = argbColor(0xFF198754);
constexpr ev::Color kAmber = argbColor(0xFFFFC107);

// The field's text is a comma-separated one: its first part is shown and given to the button, its
// last part becomes the tooltip.
class ZQMetadataViewerWorkflowSelect final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    // A view type without a place still gets a display, marked hidden, because build dereferences
    // the result before it asks shown().
    if (!shown()) return MetadataDisplay{.hidden = true};
    return MetadataDisplay{.text = value(), .tooltip = title(), .dimmed = lookDisabled(), .hidden = shownHidden()};
  }

  ev::ViewPtr build(ev::BuildContext& context) const override {
    const MetadataDisplay shownDisplay = *display(MetadataDisplayContext::of(context));
    if (!shown()) return ev::Empty();
    ev::ViewPtr label = metadataDisplayView(shownDisplay, shownAs());
    if (shownAs() != ViewType::form) return label;
    // The button shows also for a hidden field, and only the parameter
    // disables it.
    return ev::Row({.children = {label, ev::Spacer(),
                                 ZQWorkflowExecutorButton::make({.value = value(),
                                                                 .record = record(),
                                                                 .definition = definition(),
                                                                 .disabled = shownDisabled()})},
                    .crossAlign = ev::CrossAlign::Center});
  }

  // The part before the first ",", and the part after the last.
  std::string value() const {
    // Without a comma, find returns npos and substr takes the whole text. "12,Check,Final" gives
    // "12", and ",Check" gives an empty part that becomes "--".
    const std::string text = valueText("--");
    return emptyRule(text.substr(0, text.find(',')));
  }
  std::string title() const {
    // "12,Check,Final" gives "Final", so a middle part is neither shown nor in the tooltip. A text
    // without a comma serves as both value and title.
    const std::string text = valueText("--");
    const std::size_t comma = text.rfind(',');
    return emptyRule(comma == std::string::npos ? text : text.substr(comma + 1));
  }
  bool readOnly() const {
    // The kind is tested first, so a missing setting or one that holds a text counts as not
    // read-only.
    const Value readOnly = setting("readOnly");
    return readOnly.isBool() && readOnly.asBool();
  }

 private:
  // Lists, shop tiles and order lines have no place for it.
  bool shown() const {
    // This lists the accepted types, so a view type added later stays hidden until it is named
    // here.
    return shownAs() == ViewType::form || shownAs() == ViewType::table || shownAs() == ViewType::grid ||
           shownAs() == ViewType::tile;
  }
  // Affects the label only: in a read-only field the label is dimmed while the button stays
  // enabled, unless the parameter disables it.
  bool lookDisabled() const { return dimmed() || readOnly(); }
};

// Shows a green check once enough reviewers are in, and until then a count whose colour tells
// whether the current user is among them.
class ZQMetadataViewerParallelReviewers final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  bool hasComponentForViewType(ViewType viewType) const override { return viewType != ViewType::list; }

  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override {
    const auto reviewers = reviewerIds();
    const std::int64_t required = requiredReviewers();
    // The size is cast to signed so that a negative requirement compares as negative and not as a
    // huge unsigned number. A requirement of 0 is met by an empty list, which shows the check at
    // once.
    if (static_cast<std::int64_t>(reviewers.size()) >= required) {
      return MetadataDisplay{.color = kGreen, .checked = true};
    }
    // A missing user becomes 0, which cannot match because reviewerIds() leaves zeros out.
    const std::int64_t user = context.user ? context.user->userId().value_or(0) : 0;
    // Nobody yet: the theme's text colour (near-black in the light theme).
    std::optional<ev::Color> color;
    // With reviewers 7 and 9 and 3 required, the text is "2/3": green for user 7, amber for user
    // 5.
    if (!reviewers.empty()) {
      color = std::find(reviewers.begin(), reviewers.end(), user) != reviewers.end() ? kGreen : kAmber;
    }
    return MetadataDisplay{.text = std::to_string(reviewers.size()) + "/" + std::to_string(required),
                           .color = color,
                           .dimmed = dimmed()};
  }

  ev::ViewPtr build(ev::BuildContext& context) const override {
    const MetadataDisplay shown = *display(MetadataDisplayContext::of(context));
    // The colour is dereferenced only for a checked display, and display() sets both together;
    // code that sets one must keep setting the other. The count is drawn in its form look in every
    // view type, and the switch below only places it.
    ev::ViewPtr mark = shown.checked ? material::ZQIcon::make({.icon = material::ZQIcons::check,
                                                              .color = *shown.color,
                                                              .size = 24})
                                     : metadataDisplayView(shown, ViewType::form);
    switch (shownAs()) {
      case ViewType::table:
      case ViewType::tile:
        return ev::SizedBox({.height = 24, .child = ev::Align({.x = 0, .y = 0.5, .child = mark})});
      case ViewType::grid:
        return viewer_views::tableRow(mark, 20);
      default:
        return mark;
    }
  }

  // The ids of the record's list that read as integers other than 0.
  std::vector<std::int64_t> reviewerIds() const {
    std::vector<std::int64_t> ids;
    // Read straight from the record and not through storedValue(), so a default in the definition
    // does not count as reviewers.
    const Value list = record()->getField(definition()->name);
    if (!list.isList()) return ids;
    for (const Value& element : list.asList()->items) {
      // Null and unreadable elements read as 0 and drop out with real zeros: 5, "7", "abc" and
      // null leave 5 and 7. Duplicates are kept, so an id listed twice counts twice towards the
      // requirement.
      if (const std::int64_t id = viewer_values::integerOf(element)) ids.push_back(id);
    }
    return ids;
  }
  std::int64_t requiredReviewers() const {
    // One reviewer is enough when the definition has no settings, and the same 1 is passed as the
    // default for the key.
    return definition()->settings ? definition()->settings->getInteger("requiredReviewers", 1) : 1;
  }
};

const ZQWidgetFactory::Registration workflowSelect("zq-metadata-viewer-workflow-select",
                                                   metadataViewerCreate<ZQMetadataViewerWorkflowSelect>());
const ZQWidgetFactory::Registration parallelReviewers("zq-metadata-viewer-parallel-reviewers",
                                                      metadataViewerCreate<ZQMetadataViewerParallelReviewers>());

}  // namespace
}  // namespace workflow_viewers

}  // namespace tavrix

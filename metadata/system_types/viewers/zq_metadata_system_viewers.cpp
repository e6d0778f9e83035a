// The viewers of the fields the service keeps on records without a
// definition of their own: the placeholder of a field that is not shown (the
// system dummy and the file drop), a stored moment (persist time) and the
// user's last sign-in (login time). They take a parameter only when it has
// the right kind.

#include <cairo.h>

#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/table_painter.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;

namespace system_viewers {
namespace {

constexpr std::uint32_t kHiddenGrey = 0xFFEAEAEA;
constexpr std::uint32_t kUnconnectedGrey = 0xFFDCDCDC;

// The placeholder: a box crossed by both diagonals, with a tooltip that says
// why the field is not shown.
class ZQMetadataViewerSystemDummy : public ZQMetadataDisplayViewer {
 public:
  ZQMetadataViewerSystemDummy(ev::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataDisplayViewer(std::move(key), std::move(parameters), Reading::lenient) {}

  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override {
    const std::string& name = definition()->name;
    std::string tooltip = shownHidden() ? context.text().metadataDefinitionNotVisible(name)
                                        : context.text().metadataDefinitionNotConnected(name);
    return MetadataDisplay{.tooltip = std::move(tooltip),
                           .crossedBox = argbColor(shownHidden() ? kHiddenGrey : kUnconnectedGrey)};
  }

  ev::ViewPtr build(ev::BuildContext& context) const override {
    const MetadataDisplay shown = *display(MetadataDisplayContext::of(context));
    const ev::Color color = *shown.crossedBox;
    auto box = ev::Paint({.painter =
                              [color](cairo_t* cr, double w, double h) {
                                cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
                                ev::strokeCrossedBox(cr, 0, 0, w, h);
                              },
                          .height = MetadataDisplay::kPlaceholderHeight});
    return material::ZQTooltip::make({.message = [tooltip = shown.tooltip] { return tooltip; }, .child = box});
  }
};

class ZQMetadataViewerFileDrop final : public ZQMetadataViewerSystemDummy {
 public:
  using ZQMetadataViewerSystemDummy::ZQMetadataViewerSystemDummy;
};

// A moment of the record as a label: the disabled look is the parameter's
// alone.
class ZQMetadataTimeViewer : public ZQMetadataDisplayViewer {
 public:
  ZQMetadataTimeViewer(ev::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataDisplayViewer(std::move(key), std::move(parameters), Reading::lenient) {}

 protected:
  MetadataDisplay timeDisplay(std::string text, std::string_view tooltip) const {
    return MetadataDisplay{.text = std::move(text),
                           .tooltip = std::string(tooltip),
                           .dimmed = shownDisabled(),
                           .hidden = shownHidden()};
  }
};

class ZQMetadataViewerPersistTime final : public ZQMetadataTimeViewer {
 public:
  using ZQMetadataTimeViewer::ZQMetadataTimeViewer;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    const bool timeOnly = flag("timeOnly");
    const std::string_view tooltip = timeOnly ? viewer_dates::kTimeTooltip : viewer_dates::kDateTimeTooltip;
    // No default: the stored moment or nothing.
    const auto moment = viewer_dates::momentOf(record()->getField(definition()->name));
    if (!moment) return timeDisplay("--", tooltip);
    if (!timeOnly) return timeDisplay(viewer_dates::dateTime(*moment), tooltip);
    if (flag("isDuration")) return timeDisplay(viewer_dates::duration(*moment), tooltip);
    return timeDisplay(viewer_dates::time(*moment), tooltip);
  }

 private:
  // The definition record's own boolean of that name.
  bool flag(std::string_view name) const {
    const Value value = definition()->getField(name);
    return value.isBool() && value.asBool();
  }
};

class ZQMetadataViewerLoginTime final : public ZQMetadataTimeViewer {
 public:
  using ZQMetadataTimeViewer::ZQMetadataTimeViewer;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    const auto moment = viewer_dates::momentOf(record()->getField("_loginTime"));
    return timeDisplay(moment ? viewer_dates::dateTime(*moment) : std::string("--"), viewer_dates::kDateTimeTooltip);
  }
};

const ZQWidgetFactory::Registration systemDummy("zq-metadata-viewer-system-dummy",
                                                metadataViewerCreate<ZQMetadataViewerSystemDummy>());
const ZQWidgetFactory::Registration fileDrop("zq-metadata-viewer-file-drop",
                                             metadataViewerCreate<ZQMetadataViewerFileDrop>());
const ZQWidgetFactory::Registration persistTime("zq-metadata-viewer-persist-time",
                                                metadataViewerCreate<ZQMetadataViewerPersistTime>());
const ZQWidgetFactory::Registration loginTime("zq-metadata-viewer-login-time",
                                              metadataViewerCreate<ZQMetadataViewerLoginTime>());

}  // namespace
}  // namespace system_viewers

}  // namespace tavrix

// The viewer of a file record's type. For a print template ("blocks") an
// administrator or a root user may click it to save the archive the service
// makes of the template; while an archive is made nobody can.

#include "core/events/app_events.h"
#include "core/labels/label_translations.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/interaction_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/pointer_views.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "metadata/system_types/viewers/zq_blocks_archive.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace file_type_viewer {
namespace {

class ZQMetadataViewerFileType final : public ZQMetadataDisplayViewer {
 public:
  ZQMetadataViewerFileType(ev::KeyPtr key, MetadataViewerParameters parameters)
      : ZQMetadataDisplayViewer(std::move(key), std::move(parameters), Reading::lenient) {}

  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override {
    // An archive to download: a component that follows the busy model.
    if (mayDownload(context.user.get())) return std::nullopt;
    return labelDisplay(context.locale);
  }

  ev::ViewPtr build(ev::BuildContext& context) const override {
    const auto shown = MetadataDisplayContext::of(context);
    auto busy = ZQProvider<ZQBusyModel>::maybeOf(context);
    if (!mayDownload(shown.user.get()) || !busy) return metadataDisplayView(labelDisplay(shown.locale), shownAs());
    auto label = metadataDisplayView(labelDisplay(shown.locale), shownAs());
    ZQBlocksArchive::Services services{.client = context.maybeRead<Client>(),
                                       .bus = context.maybeRead<EventBus>(),
                                       .busy = busy,
                                       .texts = &shown.text()};
    auto record = this->record();
    return ev::ListenableBuilder(
        {.listenable = busy, .builder = [busy, label, services, record](ev::BuildContext&, const ev::ViewPtr&) {
           if (busy->isBusy() || !services.client || !services.bus) return label;
           return ev::Cursor({.shape = ev::CursorShape::Pointer,
                              .child = ev::Gesture({.child = label, .onTap = [services, record] {
                                                      ZQBlocksArchive::download(services, record);
                                                    }})});
         }});
  }

  // The record's field of the definition, else its own "fileType", else the
  // default; "--" for none or an empty text.
  std::string value() const {
    Value value = record()->getField(definition()->name);
    if (value.isNull()) value = record()->getField("fileType");
    if (value.isNull()) value = setting("defaultValue");
    return value.isNull() ? std::string("--") : emptyRule(value.toString());
  }

 private:
  bool mayDownload(const ZQUserInfoModel* user) const {
    return user && (user->isAdministrator() || user->isRootUser()) && value() == "blocks";
  }
  MetadataDisplay labelDisplay(std::string_view locale) const {
    std::string help;
    if (definition()->help) help = translationFromJsonString(Value(definition()->help), locale);
    return MetadataDisplay{.text = value(), .tooltip = std::move(help), .dimmed = shownDisabled(), .hidden = shownHidden()};
  }
};

const ZQWidgetFactory::Registration fileType("zq-metadata-viewer-file-type",
                                             metadataViewerCreate<ZQMetadataViewerFileType>());

}  // namespace
}  // namespace file_type_viewer

}  // namespace tavrix

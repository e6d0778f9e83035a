/*
 * Builds the state that the thumbnail and the preview share: two factories make the same view with
 * a different kind, and build turns the kind into a layout. The state creates one model in
 * initState, listens to it through a ListenableBuilder and disposes it at the end, so a model
 * notification rebuilds just the inner content, picture or icon. The record id is read once, when
 * the model is made; showing another record therefore takes another key.
 */
#include "ui/components/files/zq_file_picture.h"

#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "protocol/client/client.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

class PictureState final : public ev::State<ZQFilePicture> {
 public:
  void initState() override {
    auto client = context().maybeRead<Client>();
    auto bus = context().maybeRead<EventBus>();
    auto files = context().maybeRead<FilesStore>();
    auto definitions = context().maybeRead<MetadataDefinitionsStore>();
    // If one of these services is absent, model_ stays null; dispose and build both test for that,
    // and build then shows the icon alone.
    if (!client || !bus || !files || !definitions) return;
    model_ = std::make_shared<ZQFilePictureModel>(ZQFilePictureModel::Params{.kind = view().kind,
                                                                             .client = client,
                                                                             .bus = bus,
                                                                             .files = files,
                                                                             .definitions = definitions,
                                                                             .recordId = view().params.recordId});
  }
  void dispose() override {
    if (model_) model_->dispose();
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    // freeWidth counts for the preview alone; a thumbnail that sets it stays square.
    const bool free = view().kind == ZQFilePictureKind::preview && p.freeWidth;
    // The inactive grey; in the dark theme, where a selected card is light,
    // the icon ink of what it stands on (a selected card's reads on its
    // highlight).
    const ev::ColorRef ink = ZQMaterialTheme::dataOf(context).isDark() ? ZQMaterialTheme::of(context).colors.icon
                                                                         : ev::ColorRef(material::kInactive);
    // Holds size and ink by value because the inner builder calls it on later notifications, after
    // this build has returned.
    auto placeholder = [size = p.size, ink] {
      return material::ZQIcon::make(material::ZQIconParams{.icon = material::ZQIcons::image, .color = ink, .size = size});
    };
    if (!model_) return ev::SizedBox({.width = p.size, .height = p.size, .child = ev::Center(placeholder())});
    auto model = model_;
    auto onTap = p.onTap;
    const double size = p.size;
    return ev::ListenableBuilder(
        {.listenable = model_, .builder = [model, onTap, size, free, placeholder](ev::BuildContext&, const ev::ViewPtr&) -> ev::ViewPtr {
           ev::ViewPtr content;
           if (model->isEmpty()) {
             content = placeholder();
           } else {
             // The picture takes taps, the icon does not. A free width is passed as -1 with
             // contain off, while a fixed size is cut to an integer: 64.5 asks for a 64 by 64
             // image inside a 64.5 box.
             content = ev::Gesture({.child = ev::Image({.bytes = model->picture(),
                                                        .width = free ? -1 : static_cast<int>(size),
                                                        .height = static_cast<int>(size),
                                                        .contain = !free}),
                                    .onTap = [onTap] {
                                      if (onTap) onTap();
                                    }});
           }
           // An unset width lets the box follow the picture; the height stays fixed in both cases,
           // also while the icon is shown.
           return ev::SizedBox({.width = free ? std::optional<double>() : std::optional<double>(size),
                                .height = size,
                                .child = ev::Center(content)});
         }});
  }

 private:
  std::shared_ptr<ZQFilePictureModel> model_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQFilePicture::createState() const { return std::make_unique<PictureState>(); }

ev::ViewPtr ZQFileThumbnail::make(ZQFilePictureParams params) {
  return std::make_shared<const ZQFilePicture>(ZQFilePictureKind::thumbnail, std::move(params));
}
ev::ViewPtr ZQFilePreview::make(ZQFilePictureParams params) {
  return std::make_shared<const ZQFilePicture>(ZQFilePictureKind::preview, std::move(params));
}

}  // namespace tavrix

/*
 * Builds the small views that stand beside a folder: the sub-folder button, the way back to the
 * parent and a figure with a file count or storage size. The sub-folder state creates a model
 * after the first frame and redraws through a listenable builder. The figure state asks the
 * service itself and numbers its requests, so that a late answer cannot replace a newer one. Both
 * states end their guard in dispose(), which cuts off callbacks still waiting. The parent
 * navigator keeps no state and reads the folders store at each build.
 */
#include "ui/components/folders/zq_folder_indicators.h"

#include "core/extensions/number_extension.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/translations/tavrix_text.h"
#include "core/reactive/zq_provider.h"
#include "core/values/record_ids.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/components/folders/zq_folder_child_items_model.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;

namespace {


// Owns the model of one indicator. model_ stays null until the first frame is done, and for good
// when a needed provider is absent; build() then gives a box without size.
class ChildItemsState final : public ev::State<ZQFolderChildItemsIndicator> {
 public:
  void initState() override {
    postFrameCallback([this] {
      auto client = context().maybeRead<Client>();
      auto user = context().maybeRead<ZQUserInfoModel>();
      auto folders = context().maybeRead<FoldersStore>();
      auto cache = context().maybeRead<SimpleCaching>();
      if (!client || !user || !folders || !cache) return;
      model_ = std::make_shared<ZQFolderChildItemsModel>(ZQFolderChildItemsModel::Params{
          .client = client, .user = user, .folders = folders, .cache = cache, .folderId = view().params.folderId});
      // Nothing is set here because model_ is already assigned; the call only asks for a build
      // that now finds the model.
      setState([] {});
      // The refresh starts in a later task instead of inside the frame callback. The state may be
      // disposed in between, hence the guard.
      Future<void>::delayed(engine::async::Millis(0)).then(guard_.bind([this] {
        if (model_) model_->update();
      }));
    });
  }
  void dispose() override {
    guard_.dispose();
    if (model_) model_->dispose();
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    if (!model_) return ev::SizedBox({.width = 0, .height = 0});
    const ZQComponentTexts texts = ZQComponentTexts::of(context);
    auto model = model_;
    auto onTap = view().params.onTap;
    // The builder holds its own shared pointer to the model, so it does not depend on this state's
    // member. It runs again at every notification, while onTap and the texts stay those of the
    // last build().
    return ev::ListenableBuilder({.listenable = model_, .builder = [model, onTap, texts](ev::BuildContext&, const ev::ViewPtr&) -> ev::ViewPtr {
                                    auto button = material::ZQIconButton::make(
                                        {.onPressed = onTap,
                                         .icon = material::ZQIcons::children,
                                         .color = model->active() ? std::optional<ev::ColorRef>{} : ev::ColorRef(material::kInactive)});
                                    // With a count of 0 the button is fully transparent but still
                                    // takes its space, so neighbouring items do not shift.
                                    // ignoreInput is needed as well, because an invisible button
                                    // could otherwise still be tapped.
                                    return ev::Opacity(
                                        {.opacity = model->count() == 0 ? 0.0 : 1.0,
                                         .ignoreInput = model->count() == 0,
                                         .child = material::ZQTooltip::make(
                                             {.message = [n = model->count(), texts] { return texts.folderCount(n); },
                                              .child = button})});
                                  }});
  }

 private:
  std::shared_ptr<ZQFolderChildItemsModel> model_;
  engine::async::LifetimeGuard guard_;
};

// Loads one figure and draws it as text. The state is held in answer_, whose two optional layers
// tell loading, failed and known apart.
class FigureState final : public ev::State<ZQFolderFigureIndicator> {
 public:
  void initState() override { load(); }
  void didUpdateView(const ZQFolderFigureIndicator& old) override {
    // A new style alone needs no new request, since build() reads it from the current parameters.
    if (old.params.folderId != view().params.folderId || old.params.figure != view().params.figure) load();
  }
  void dispose() override { guard_.dispose(); }
  ev::ViewPtr build(ev::BuildContext& context) override {
    const std::string text = ZQFolderFigureIndicator::text(view().params.figure, answer_, ZQComponentTexts::of(context));
    return material::ZQLabel::make({.style = view().params.style, .text = [text] { return text; }, .viewType = ViewType::form});
  }

 private:
  // Each new request replaces the last; only its answer is shown.
  void load() {
    // Goes back to loading without setState(), as load() is called only from initState() and
    // didUpdateView(). When the client or user is absent the figure stays at "--".
    answer_.reset();
    auto client = context().maybeRead<Client>();
    auto user = context().maybeRead<ZQUserInfoModel>();
    if (!client || !user) return;
    const std::int64_t customerId = user->customerId().value_or(0);
    const std::int64_t folderId = view().params.folderId;
    // If request 1 for folder 5 is still open when request 2 for folder 8 starts, requests_ is 2
    // and the late answer of request 1 is dropped, whether it succeeded or failed.
    const int request = ++requests_;
    Future<std::int64_t> asking =
        view().params.figure == ZQFolderFigure::fileCount
            ? client->tavrixFolderPersister.getFileCount(customerId, user->userId(), folderId)
            : client->tavrixStorage.getStorageUsed(customerId, folderId);
    asking
        .then(guard_.bind([this, request](std::int64_t value) {
          if (request == requests_) setState([this, value] { answer_ = std::optional<std::int64_t>(value); });
        }))
        .catchError(guard_.bind([this, request](std::exception_ptr) {
          if (request == requests_) setState([this] { answer_ = std::optional<std::int64_t>(); });
        }));
  }

  // Absent while loading; an empty answer after a failure.
  std::optional<std::optional<std::int64_t>> answer_;
  int requests_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQFolderChildItemsIndicator::createState() const {
  return std::make_unique<ChildItemsState>();
}

ev::ViewPtr ZQParentFolderNavigator::build(ev::BuildContext& context) const {
  // An id that is no record id has no parent to go back to, so no button is drawn.
  if (!isRecordId(Value(params.folderId))) return ev::SizedBox({.width = 0, .height = 0});
  const ZQComponentTexts texts = ZQComponentTexts::of(context);
  auto folders = context.maybeRead<FoldersStore>();
  auto current = folders ? folders->findById(params.folderId) : nullptr;
  // The parent is looked up in the store only, without a fetch. If folder 12 has parent 7 and both
  // are held, the label names folder 7; when either is absent or there is no parent id, the root
  // text is used.
  auto parent = current && current->parentId && folders ? folders->findById(*current->parentId) : nullptr;
  const std::string parentName = parent ? parent->name : std::string(texts.root());
  auto onClick = params.onFolderClick;
  auto pressed = current ? current : IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  return ev::Padding({.padding = ev::EdgeInsets::all(10),
                      .child = material::ZQIconButton::make(
                          {.onPressed = [onClick, pressed] {
                             if (onClick) onClick(pressed);
                           },
                           .icon = material::ZQIcons::arrowLeft,
                           .label = [label = texts.backTo(parentName)] { return label; },
                           .color = params.color})});
}

ev::ViewPtr ZQFolderFigureIndicator::fileCount(std::int64_t folderId, ev::KeyPtr key) {
  return std::make_shared<const ZQFolderFigureIndicator>(
      ZQFolderFigureIndicatorParams{.key = std::move(key), .folderId = folderId, .figure = ZQFolderFigure::fileCount});
}
ev::ViewPtr ZQFolderFigureIndicator::storageUsed(std::int64_t folderId, ev::KeyPtr key) {
  return std::make_shared<const ZQFolderFigureIndicator>(
      ZQFolderFigureIndicatorParams{.key = std::move(key), .folderId = folderId, .figure = ZQFolderFigure::storageUsed});
}

std::string ZQFolderFigureIndicator::text(ZQFolderFigure figure, const std::optional<std::optional<std::int64_t>>& answer,
                                          const ZQComponentTexts& texts) {
  if (!answer) return "--";
  if (!*answer) return "??";
  return figure == ZQFolderFigure::fileCount ? texts.fileCount(**answer)
                                             : IntExtension::formatBytes(**answer);
}

std::unique_ptr<ev::StateBase> ZQFolderFigureIndicator::createState() const { return std::make_unique<FigureState>(); }

}  // namespace tavrix

/*
 * Draws a folder's path as a wrapping row of names with a slash before each, loaded from the
 * service after the frame. update() first publishes the bare root entry, then awaits the stack and
 * publishes the full list, and build() turns folders_ into plain labels or clickable texts. A null
 * pointer in folders_ stands for the root throughout. A change of configurationHash() is what
 * starts another load; other parameters are simply read at the next build.
 */
#include "ui/components/folders/zq_folder_path.h"

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/components/folders/zq_file_symlink_resolver.h"
#include "ui/components/viewers/zq_file_symlink_viewer.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using FolderPtr = std::shared_ptr<TavrixFolder>;

std::unique_ptr<ev::StateBase> ZQFolderPath::createState() const {
  return std::make_unique<detail::ZQFolderPathState>();
}

// Callbacks are left out, so a parent that passes a new lambda at each build does not cause a
// service call. Multiplying by 31 keeps the flags apart: with the rest equal, withoutRoot alone
// adds 31 and clickable alone adds 1.
std::size_t ZQFolderPath::configurationHash() const {
  std::size_t h = std::hash<std::int64_t>()(params.folderId);
  h = h * 31 + std::hash<std::string>()(params.trailingText.value_or("\x01"));
  h = h * 31 + (params.withoutRoot ? 1 : 0);
  return h * 31 + (params.clickable ? 1 : 0);
}

namespace detail {

void ZQFolderPathState::initState() {
  postFrameCallback([this] { update(); });
}

void ZQFolderPathState::didUpdateView(const ZQFolderPath& oldView) {
  if (oldView.configurationHash() != view().configurationHash()) postFrameCallback([this] { update(); });
}

Future<void> ZQFolderPathState::update() {
  const auto& p = view().params;
  std::vector<FolderPtr> shown;
  if (!p.withoutRoot) shown.push_back(nullptr);
  // Publishing before the call removes the previous folder's path at once, so it is not shown
  // under the new folder while the service answers.
  setState([this, shown] { folders_ = shown; });
  auto client = context().maybeRead<Client>();
  auto user = context().maybeRead<ZQUserInfoModel>();
  if (!client || !user) co_return;
  const std::int64_t customerId = user->customerId().value_or(0);
  const std::int64_t folderId = p.folderId;
  auto asking = ZQClientCallMixin::doClientCall<std::vector<FolderPtr>>(
      [client, customerId, folderId] { return client->tavrixFolderPersister.getFolderStack(customerId, folderId); },
      {.description = "Fetch folder stack for folderId: " + std::to_string(folderId)});
  auto stack = co_await guard_.bind(asking);
  // A failed call yields no stack and adds nothing, which leaves the root entry, or an empty path
  // with withoutRoot.
  for (const auto& folder : stack.value_or(std::vector<FolderPtr>{})) shown.push_back(folder);
  setState([this, shown] { folders_ = shown; });
  // The owner is told after a failed call too, and gets the list as drawn, with the null root
  // entry in front unless withoutRoot is set. It is not called when the client or user is absent.
  if (view().params.onFolderStack) view().params.onFolderStack(folders_);
}

ev::ViewPtr ZQFolderPathState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  const ZQComponentTexts texts = ZQComponentTexts::of(context);
  const auto& colors = ZQMaterialTheme::of(context).colors;
  // In the dark theme the path stands on the grey of the application's bar,
  // where only white reads at 4.5:1 (the theme's text colours gave 3.3:1).
  const bool dark = ZQMaterialTheme::dataOf(context).colorScheme.brightness == Brightness::dark;
  const std::optional<ev::TextStyle> ink =
      dark ? std::optional<ev::TextStyle>(ev::TextStyle{.color = ev::ColorRef(ev::Color::rgb(0xFFFFFF))}) : std::nullopt;
  const ev::ColorRef linkColor = dark ? ev::ColorRef(ev::Color::rgb(0xFFFFFF)) : colors.tabSelected;
  auto divider = [ink] {
    return ev::Padding({.padding = ev::EdgeInsets::symmetric(5, 0),
                        .child = material::ZQLabel::make({.style = ink,
                                                          .text = [] { return std::string("/"); },
                                                          .viewType = ViewType::form})});
  };
  std::vector<ev::ViewPtr> items;
  items.push_back(ev::SizedBox({.width = 0, .height = 0}));
  // Each entry brings its own leading divider, so the root and folders A and B read "/ root / A /
  // B", and with withoutRoot "/ A / B".
  for (const auto& folder : folders_) {
    items.push_back(divider());
    const std::string name = folder ? folder->name : std::string(texts.root());
    if (p.clickable) {
      auto onClick = p.onFolderClick;
      FolderPtr target = folder ? folder : IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
      // The root has no record, so a click hands over a fresh folder carrying the translated name.
      // Only that new object is renamed; a folder from the stack is left as it is.
      if (!folder) target->name = name;
      items.push_back(ev::Cursor({.shape = ev::CursorShape::Pointer,
                                  .child = ev::Gesture({.child = ev::Text(name, ev::TextStyle{.color = linkColor}),
                                                        .onTap = [onClick, target] {
                                                          if (onClick) onClick(target);
                                                        }})}));
    } else {
      items.push_back(material::ZQLabel::make({.style = ink, .text = [name] { return name; }, .viewType = ViewType::form}));
    }
  }
  if (p.trailingText) {
    items.push_back(divider());
    const std::string text = *p.trailingText;
    // recordIdOf() also accepts a bare number, so without the isDnaLink() test a trailing text
    // such as "4711" would be looked up as a file instead of shown as written.
    if (isDnaLink(text) && ZQFileSymlinkResolver::recordIdOf(text).has_value()) {
      items.push_back(ZQFileSymlinkViewer::make({.value = text}));
    } else {
      items.push_back(material::ZQLabel::make(
          {.style = ink, .text = [text] { return text; }, .viewType = ViewType::form, .fade = true, .softWrap = false}));
    }
  }
  return ev::Wrap({.children = std::move(items)});
}

}  // namespace detail

}  // namespace tavrix

#pragma once

// The stores a signed-in session provides beside the demonstration frame's
// values (the files, folders and, when a page asks for them, the user groups,
// the users and the shared cache), made and loaded once the frame has signed
// in, around a page's content. Until the page's own loading is done it shows
// a note. With followServiceMessages the service's record messages reach the
// bus as the session puts them there.
//
//   return demo::SignedInScope({.userGroups = true,
//                               .load = [](demo::SignedInStores& s) { return s.files->fetch(Value(folder)); },
//                               .content = [](ev::BuildContext& c) { return page(c); }});

#include <functional>
#include <memory>

#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {
class Client;
class EventBus;
class FilesStore;
class FoldersStore;
class IApplication;
class IWidgetFactory;
class MetadataDefinitionsStore;
class SimpleCaching;
class UserGroupsStore;
class UsersStore;
class ZQMetadataCallbackProviders;
class ZQScaffoldModel;
class ZQUserInfoModel;
}  // namespace tavrix

namespace demo {

// What the scope made, for the page's loading.
struct SignedInStores {
  std::shared_ptr<tavrix::Client> client;
  std::shared_ptr<tavrix::EventBus> bus;
  std::shared_ptr<tavrix::ZQUserInfoModel> user;
  // The frame's definitions, loaded before the page's own loading starts.
  std::shared_ptr<tavrix::MetadataDefinitionsStore> definitions;
  std::shared_ptr<tavrix::FilesStore> files;
  std::shared_ptr<tavrix::FoldersStore> folders;
  // Only when asked for.
  std::shared_ptr<tavrix::UserGroupsStore> userGroups;
  std::shared_ptr<tavrix::UsersStore> users;
  std::shared_ptr<tavrix::SimpleCaching> cache;
};

struct SignedInScopeParams {
  // Made, and provided below the files and folders (the user groups loaded
  // before the definitions).
  bool userGroups = false;
  bool users = false;
  bool cache = false;
  bool followServiceMessages = false;
  // Provided too, when given.
  std::shared_ptr<tavrix::IApplication> application{};
  std::shared_ptr<tavrix::IWidgetFactory> registry{};
  std::shared_ptr<tavrix::ZQScaffoldModel> scaffold{};
  // Run when the scope starts (seeding the service, say).
  std::function<void()> prepare{};
  // What the page loads once the stores are there; the content shows after.
  std::function<engine::async::Future<void>(SignedInStores&)> load{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&)> content{};
};

engine::view::ViewPtr SignedInScope(SignedInScopeParams params);

}  // namespace demo

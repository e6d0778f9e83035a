#pragma once

// The desktop frame signed in to the fake service in-process, for the GTK
// tests and for looking at it: the desktop kit's theme above the desktop
// scaffold with its bar, the drawer fixed beside the desktop frame, over
// the values the session provides (client, event bus, user model, stores,
// the desktop's configuration and the service-state models), an overlay for
// dialogs and the text catalogues of a language. The demo user of the
// customer "Demo" signs in; the frame shows the packaged default desktop
// configuration.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix {
class Client;
class UserGroupsStore;
namespace fake {
class FakeService;
class FakeRecordStore;
class FakeStorage;
}  // namespace fake
}  // namespace tavrix

namespace tavrix::demo {

class DemoFrame {
 public:
  DemoFrame();
  ~DemoFrame();
  DemoFrame(const DemoFrame&) = delete;
  DemoFrame& operator=(const DemoFrame&) = delete;

  // Signs the demo user in and loads the customer's desktop configuration.
  engine::async::Future<void> signIn();
  bool signedIn() const;
  // Serves these bytes as the customer's logo, under a link ending in name
  // (before signing in).
  void serveLogo(const std::string& name, std::string bytes);
  // How often the service gave the logo's link.
  int logoLinksGiven() const;
  // What the customer's logo rests on, for a test's failure message.
  std::string logoState() const;
  // Nobody is present in a chat: the chat listener has left (or never
  // entered).
  bool leftTheChat() const;

  // The whole window's view.
  engine::view::ViewPtr root(const std::string& locale, bool dark);
  // A page of its own under the same values, theme, overlay and texts as the
  // frame (a demonstration page of components, say). `inner` puts values of
  // the page's own right above the overlay, so that its dialogs see them
  // too (and they take the place of the frame's of the same type).
  engine::view::ViewPtr around(engine::view::ViewPtr page, const std::string& locale, bool dark,
                               const std::function<engine::view::ViewPtr(engine::view::ViewPtr)>& inner = {});

  // The fake service the frame signs in to, and its records, for seeding
  // what a page shows.
  fake::FakeService& service();
  fake::FakeRecordStore& records();
  fake::FakeStorage& storage();
  // The client signed in to it.
  std::shared_ptr<Client> client() const;
  // The user groups by which the signed-in user's groups are named; it
  // holds what it fetched.
  std::shared_ptr<UserGroupsStore> userGroups() const;

  // What the session puts on the bus after each push message.
  void countMessages(std::int64_t messages, std::int64_t notifications);

  // A service call that fails, reported as the program reports a failed
  // call.
  void failACall();

  // The tags of the applications asked to start so far (a drawer entry
  // launches one).
  const std::vector<std::string>& startedApplications() const;

  struct Parts;
  std::unique_ptr<Parts> parts;

 private:
  void seedLogo();
};

}  // namespace tavrix::demo

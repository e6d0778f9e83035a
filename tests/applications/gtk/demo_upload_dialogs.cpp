// The upload dialog's pages of the file system demonstration, signed in to
// the fake service with the demo tree, the desktop's file selector standing
// in with prepared files:
//   file_system_demo --section file-system-upload       the dialog on "Shop", idle
//   file_system_demo --section file-system-upload-run   the same after a run driven by clicks: Skip existing,
//                                                       then Browse, giving an uploaded, a skipped, a too
//                                                       large and a rejected file
//   file_system_demo --section file-system-upload-busy  a second run, held while the user chooses: the
//                                                       spinner and Cancel, the last run's counter
//   file_system_demo --section file-system-overwrite    the overwrite dialog: "Flyer A5.pdf" of "Beeldbank"
//                                                       into "Shop", one of three files

#include "tests/applications/gtk/demo_upload_dialogs.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

#include "appkit/dialogs/zq_file_overwrite_dialog.h"
#include "appkit/dialogs/zq_file_upload_dialog.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/platform/platform_channels.h"
#include "engine/async/timer.h"
#include "engine/channels/channel_registry.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_file.h"
#include "tests/applications/gtk/demo_file_system.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/ui/components/demo/components_demo.h"

namespace tavrix::demo {

namespace {

namespace ev = engine::view;

std::string writeFile(const std::filesystem::path& dir, const std::string& name, std::size_t size) {
  const auto path = (dir / name).string();
  std::ofstream out(path, std::ios::binary);
  std::string content = "%PDF-1.4 ";
  content.resize(size, 'x');
  out << content;
  return path;
}

}  // namespace

const std::vector<std::string>& demoUploadPaths() {
  static const std::vector<std::string> paths = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("tavrix-upload-demo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return std::vector<std::string>{writeFile(dir, "Window sticker.pdf", 2400), writeFile(dir, "Flyer A5.pdf", 1800),
                                    writeFile(dir, "Banner 3m.pdf", kDemoUploadMaximum + 5000),
                                    writeFile(dir, "Price list.pdf", 900)};
  }();
  return paths;
}

namespace {

struct Selector {
  bool hold = false;
  std::optional<engine::async::Completer<engine::channels::Json>> pending;
};
Selector& selector() {
  static Selector s;
  return s;
}

engine::channels::Json chosenFiles() {
  const auto& paths = demoUploadPaths();
  engine::channels::Json answer = engine::channels::Json::array();
  for (const auto& path : paths) answer.push_back(path);
  // The last file is chosen and then removed before its turn comes.
  writeFile(std::filesystem::path(paths.back()).parent_path(), "Price list.pdf", 900);
  engine::async::Timer::run(std::chrono::milliseconds(20), [gone = paths.back()] {
    std::error_code ignored;
    std::filesystem::remove(gone, ignored);
  });
  return answer;
}

}  // namespace

void standInFileSelector() {
  // The program's whole life: the desktop's selector answers with the files.
  static auto* handler = new engine::channels::ScopedChannelHandler(
      platform_channels::kFileSelector, [](std::string, engine::channels::Json) {
        if (selector().hold) {
          selector().pending.emplace();
          return selector().pending->future();
        }
        return engine::async::Future<engine::channels::Json>::value(chosenFiles());
      });
  (void)handler;
}

void holdFileSelector() { selector().hold = true; }

std::vector<std::string>& demoOverwriteAnswers() {
  static std::vector<std::string> answers;
  return answers;
}

bool releaseFileSelector() {
  selector().hold = false;
  if (!selector().pending) return false;
  auto pending = std::move(*selector().pending);
  selector().pending.reset();
  pending.complete(chosenFiles());
  return true;
}

}  // namespace tavrix::demo

namespace demo {
namespace {

namespace ev = engine::view;
using ev::ViewPtr;

// Opens the upload dialog on "Shop" once the stores are there; with drive,
// clicks Skip existing and then Browse as a user would.
class UploadPage final : public ev::StatefulView {
 public:
  UploadPage(bool drive, bool holdSecond) : drive(drive), holdSecond(holdSecond) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  bool drive;
  bool holdSecond;
};
class UploadPageState final : public ev::State<UploadPage> {
 public:
  void initState() override {
    postFrameCallback([this] { open(); });
  }
  ViewPtr build(ev::BuildContext&) override { return ev::SizedBox({.height = 760, .child = ev::Empty()}); }

 private:
  // The root folders are cached, as after a visit of the application.
  engine::async::Future<void> open() {
    if (auto folders = context().maybeRead<tavrix::FoldersStore>()) {
      auto fetching = folders->fetch();
      co_await guard().bind(fetching);
    }
    tavrix::ZQFileUploadDialog::show(context(), {.folderId = tavrix::demo::demoShopFolderId()});
    if (view().drive) {
      guard().track(engine::async::Timer::run(std::chrono::milliseconds(2000), [] { tavrix::demo::clickSkipExisting(); }));
      guard().track(engine::async::Timer::run(std::chrono::milliseconds(3000), [] { tavrix::demo::clickBrowse(); }));
    }
    if (view().holdSecond) {
      guard().track(engine::async::Timer::run(std::chrono::milliseconds(5000), [] {
        tavrix::demo::holdFileSelector();
        tavrix::demo::clickBrowse();
      }));
    }
  }
};
std::unique_ptr<ev::StateBase> UploadPage::createState() const { return std::make_unique<UploadPageState>(); }

ViewPtr uploadPage(bool drive, bool holdSecond = false) {
  tavrix::demo::standInFileSelector();
  frame().storage().maximumUploadContentLength = tavrix::demo::kDemoUploadMaximum;
  return tavrix::demo::withFileSystemStores(
      [drive, holdSecond](ev::BuildContext&) -> ViewPtr { return std::make_shared<const UploadPage>(drive, holdSecond); });
}

// Asks about "Flyer A5.pdf" from "Beeldbank" into "Shop", where a file of
// that name is; keeps the answer.
class OverwritePage final : public ev::StatefulView {
 public:
  std::unique_ptr<ev::StateBase> createState() const override;
};
class OverwritePageState final : public ev::State<OverwritePage> {
 public:
  void initState() override { postFrameCallback([this] { ask(); }); }
  ViewPtr build(ev::BuildContext&) override { return ev::SizedBox({.height = 600, .child = ev::Empty()}); }

 private:
  engine::async::Future<void> ask() {
    auto file = tavrix::IDatabaseObject::forClass<tavrix::TavrixFile>(tavrix::EntityClass::TavrixFile);
    file->name = "Flyer A5.pdf";
    if (auto user = context().maybeRead<tavrix::ZQUserInfoModel>()) file->customerId = user->customerId().value_or(0);
    tavrix::ZQFileOverwriteDialogPayload kept;
    auto asking = tavrix::ZQFileOverwriteDialog::show(
        context(), kept.copyWith(file, tavrix::demo::demoBeeldbankFolderId(), tavrix::demo::demoShopFolderId()), 3);
    auto answer = co_await guard().bind(asking);
    tavrix::demo::demoOverwriteAnswers().push_back(answer ? answer->toString() : "none");
  }
};
std::unique_ptr<ev::StateBase> OverwritePage::createState() const { return std::make_unique<OverwritePageState>(); }

const ComponentSection overwrite("file-system-overwrite",
                                 [](ev::BuildContext&) {
                                   return tavrix::demo::withFileSystemStores(
                                       [](ev::BuildContext&) -> ViewPtr { return std::make_shared<const OverwritePage>(); });
                                 },
                                 1100, 700);

const ComponentSection upload("file-system-upload", [](ev::BuildContext&) { return uploadPage(false); }, 1100, 860);
const ComponentSection uploadBusy("file-system-upload-busy", [](ev::BuildContext&) { return uploadPage(true, true); },
                                  1100, 860);
const ComponentSection uploadRun("file-system-upload-run", [](ev::BuildContext&) { return uploadPage(true); }, 1100,
                                 860);

}  // namespace
}  // namespace demo

namespace tavrix::demo {

namespace {

Gtk::Window* shownWindow() {
  for (auto* w : Gtk::Window::list_toplevels()) {
    // Not a pop-up such as a tooltip.
    if (w->get_visible() && w->get_mapped() && w->get_window_type() == Gtk::WINDOW_TOPLEVEL) return w;
  }
  return nullptr;
}

void collect(Gtk::Widget* widget, std::vector<Gtk::Widget*>& out) {
  out.push_back(widget);
  if (auto* container = dynamic_cast<Gtk::Container*>(widget)) {
    for (auto* child : container->get_children()) collect(child, out);
  }
}

std::vector<Gtk::Widget*> shownWidgets() {
  std::vector<Gtk::Widget*> out;
  if (auto* w = shownWindow()) collect(w, out);
  std::erase_if(out, [](Gtk::Widget* w) { return !w->get_mapped(); });
  return out;
}

}  // namespace

Gtk::Label* shownLabel(const std::string& text) {
  const auto lower = [](std::string t) {
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  Gtk::Label* inOtherCase = nullptr;
  for (auto* w : shownWidgets()) {
    auto* label = dynamic_cast<Gtk::Label*>(w);
    if (!label) continue;
    if (label->get_text() == text) return label;
    if (!inOtherCase && lower(label->get_text()) == lower(text)) inOtherCase = label;
  }
  return inOtherCase;
}

bool clickInRowOf(const std::string& labelText, int dataX) {
  auto* label = shownLabel(labelText);
  auto* window = shownWindow();
  if (!label || !window) return false;
  int x = 0, y = 0;
  label->translate_coordinates(*window, 0, label->get_allocated_height() / 2, x, y);
  // The data column begins after the label column and the gap.
  engine::view::gtk::test_support::clickAt(*window, 1, engine::view::gtk::test_support::Point{x + 170 + dataX, y});
  return true;
}

bool clickLabel(const std::string& text) {
  auto* label = shownLabel(text);
  if (!label) return false;
  engine::view::gtk::test_support::clickAt(*label);
  return true;
}

bool clickSkipExisting() { return clickInRowOf("Skip existing", 20) || clickInRowOf("Bestaande overslaan", 20); }

bool clickBrowse() { return clickLabel("Browse") || clickLabel("Bladeren"); }

}  // namespace tavrix::demo

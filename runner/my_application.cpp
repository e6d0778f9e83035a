#include "runner/my_application.h"

#include <gtkmm.h>

#include <utility>

#include "app/tavrix_main.h"
#include "engine/async/scheduler.h"
#include "engine/channels/channel_registry.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/view/fonts.h"
#include "engine/view/glyph_warm_up.h"
#include "engine/view/gtk/view_host.h"
#include "runner/plugins/desktop_plugins.h"
#include "runner/plugins/engine_context.h"
#include "runner/session_bus.h"

namespace tavrix::runner {

namespace {

// Ends the hold of engine/loading/first_frame_hold.h once the window has
// been painted.
void releaseHoldAfterPaint(Gtk::Window& window) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()));
  if (clock == nullptr) {
    engine::loading::releaseFirstFrameHold();
    engine::loading::markFirstFramePainted();
    return;
  }
  // Released from the loop once the first painting of the mapped window is
  // done, so that the drawing reaches the display before the held work runs.
  struct Painted {
    static void after(GdkFrameClock* clock, gpointer window) {
      if (!gtk_widget_get_mapped(GTK_WIDGET(window))) return;
      g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(&Painted::after), window);
      g_idle_add_full(
          G_PRIORITY_DEFAULT_IDLE,
          [](gpointer) {
            engine::loading::releaseFirstFrameHold();
            engine::loading::markFirstFramePainted();
            return G_SOURCE_REMOVE;
          },
          nullptr, nullptr);
    }
  };
  g_signal_connect(clock, "after-paint", G_CALLBACK(&Painted::after), window.gobj());
}

}  // namespace

MyApplication::MyApplication()
    : Glib::ObjectBase("MyApplication"), Gtk::Application(kApplicationId, Gio::APPLICATION_NON_UNIQUE) {}

MyApplication::~MyApplication() {
  guard_.dispose();
  if (context_) context_->detach();
}

Glib::RefPtr<MyApplication> MyApplication::create() {
  Glib::set_prgname(kApplicationId);
  return Glib::RefPtr<MyApplication>(new MyApplication());
}

bool MyApplication::local_command_line_vfunc(char**& arguments, int& exit_status) {
  std::vector<std::string> args;
  if (arguments != nullptr && arguments[0] != nullptr) {
    for (char** arg = arguments + 1; *arg != nullptr; ++arg) args.emplace_back(*arg);
  }
  arguments_ = std::move(args);

  settleSessionBus();
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(gobj()), nullptr, &error)) {
    g_warning("Failed to register: %s", error != nullptr ? error->message : "unknown error");
    if (error != nullptr) g_error_free(error);
    exit_status = 1;
    return true;
  }
  g_application_activate(G_APPLICATION(gobj()));
  // Start-up runs its first steps as micro-tasks; the command line is read
  // there, and an end it asks for (help, a bad command line) is the status.
  engine::async::Scheduler::current().drainMicrotasks();
  exit_status = requestedExit_.value_or(0);
  return true;
}

void MyApplication::on_startup() {
  Gtk::Application::on_startup();
  // The font configuration is read on Pango's thread while the window and
  // the first view are made, instead of while the kit's fonts wait for it;
  // GTK has settled the environment by now.
  engine::view::beginFontConfiguration();
  engine::view::beginGlyphWarmUp();
}

void MyApplication::on_activate() {
  if (window_) return;
  window_ = std::make_unique<Gtk::ApplicationWindow>();
  add_window(*window_);
  window_->set_title(kProgramTitle);
  window_->set_default_size(1280, 720);
  window_->signal_hide().connect(sigc::mem_fun(*this, &MyApplication::onWindowHidden));

  auto* host = Gtk::make_managed<engine::view::gtk::ViewHost>();
  host->override_background_color(Gdk::RGBA("#000000"));
  host->show();
  window_->add(*host);
  host->signal_first_frame().connect([this, host] {
    engine::loading::firstFrameContentDecided().then(guard_.bind([this, host] {
      if (!window_) return;
      // The tree takes what the decision changed before the window shows it.
      host->drawFrameNow();
      onFirstFrame();
    }));
  });
  gtk_widget_realize(GTK_WIDGET(host->gobj()));

  // What the first frame does without (the libraries of HTTP and of the
  // secret store) waits until it is on the screen; the window waits until
  // the start knows what its first frame shows (the desktop of a stored
  // session, or the login page), so that it shows no other page first.
  engine::loading::holdUntilFirstFrame();
  // This program's first frame is on its way from here: building it can
  // take seconds on a busy machine, and work let out meanwhile would land in
  // the middle of it.
  engine::loading::extendFirstFrameHold();
  engine::loading::holdFirstFrameContent();
  context_ = std::make_shared<EngineContext>();
  context_->attach(*window_, *host);
  registerDesktopPlugins(engine::channels::ChannelRegistry::instance(), context_);
  host->grab_focus();

  tavrix::tavrixMain(arguments_.value_or(std::vector<std::string>{}),
                     {
                         .runApp = [host](engine::view::ViewPtr root) { host->setView(std::move(root)); },
                         .exit = [this](int status) { requestExit(status); },
                     });
}

void MyApplication::onFirstFrame() {
  if (window_) {
    window_->show();
    engine::loading::extendFirstFrameHold();
    releaseHoldAfterPaint(*window_);
  }
  if (context_) context_->markFirstFrame();
}

void MyApplication::requestExit(int status) {
  requestedExit_ = status;
  if (window_) window_->hide();
  quit();
}

void MyApplication::onWindowHidden() {
  if (context_) context_->detach();
  if (!window_) return;
  remove_window(*window_);
  // The window goes once GTK is done with the signal that hid it.
  Glib::signal_idle().connect_once([window = std::shared_ptr<Gtk::ApplicationWindow>(std::move(window_))] {});
}

}  // namespace tavrix::runner

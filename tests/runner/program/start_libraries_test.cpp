#include <gtkmm.h>
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "core/formatters/currency_format.h"
#include "app/session/secure_storage.h"
#include "app/tavrix_main.h"
#include "runner/my_application.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix::runner {
namespace {

// The file names of the loaded objects that contain one of the names.
std::vector<std::string> loaded(const std::vector<std::string>& names) {
  struct Search {
    const std::vector<std::string>* names;
    std::vector<std::string> found;
  } search{&names, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        const std::string file = info->dlpi_name != nullptr ? info->dlpi_name : "";
        for (const auto& name : *s.names) {
          if (file.find(name) != std::string::npos) s.found.push_back(file);
        }
        return 0;
      },
      &search);
  return search.found;
}

// The program's start up to the login page's first drawing: ICU's
// formatting library and the project's module around ICU are opened on first
// use, and that page uses neither (its locale and its texts' language are
// read without them). The first formatting opens the module, which takes
// over the default locale set before it was open (the environment's "C"
// would give ICU "en_US_POSIX").
TEST(StartLibrariesTest, TheLoginPageIsDrawnWithoutIcuAndTheFirstFormattingOpensIt) {
  const std::vector<std::string> icu = {"libtavrix_icu", "libicui18n"};
  auto application = MyApplication::create();
  bool drawn = false;
  std::vector<std::string> atFirstFrame = {"(no frame)"};
  sigc::connection draw;
  auto poll = Glib::signal_timeout().connect(
      [&] {
        Gtk::ApplicationWindow* window = application->window();
        if (window == nullptr || !window->get_visible()) return true;
        if (!draw.connected()) {
          draw = window->signal_draw().connect([&](const Cairo::RefPtr<Cairo::Context>&) {
            if (!drawn) {
              drawn = true;
              atFirstFrame = loaded(icu);
              Glib::signal_idle().connect_once([&] { application->window()->hide(); });
            }
            return false;
          });
          window->queue_draw();
        }
        return true;
      },
      20);
  std::vector<std::string> arguments = {"zq_pod_tavrix_webshop", "-h", "http://127.0.0.1:9/"};
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  EXPECT_EQ(application->run(static_cast<int>(arguments.size()), argv.data()), 0);
  // The program ended; the process goes on: its client and session storage go.
  tavrix::endTavrixMain();
  tavrix::SecureStorage::setShared(nullptr);
  poll.disconnect();
  draw.disconnect();
  ASSERT_TRUE(drawn);
  EXPECT_EQ(atFirstFrame, std::vector<std::string>{});

  ASSERT_TRUE(DefaultLocale::defaultLocale().has_value());
  const std::string locale = *DefaultLocale::defaultLocale();
  EXPECT_EQ(loaded(icu), std::vector<std::string>{});
  EXPECT_FALSE(CurrencyFormat(locale).format(1234.5).empty());
  EXPECT_EQ(loaded({"libtavrix_icu"}).size(), 1u);
  EXPECT_STREQ(::icu::Locale::getDefault().getName(), ::icu::Locale(locale.c_str()).getName());
}

}  // namespace
}  // namespace tavrix::runner

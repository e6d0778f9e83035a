// Launching the program to the first frame of its login page, beside
// launching a bare gtkmm window of the same size (bare_window), each a
// process of its own started from its file: the times include loading and
// relocating the libraries, and the resident memory is the process's own at
// that frame. Compare LoginPage / BareWindow for both the time and the
// rss_mb counter, once with a session bus (/bus:1, a private bus daemon that
// this benchmark starts) and once without one (/bus:0: no bus address, and a
// runtime folder without a bus in it).
//
// The clock starts before the fork and stops when the X server reports the
// first drawing into the program's mapped top-level window (the DAMAGE
// extension); the process is stopped right there, its resident memory read
// and it is killed, so cpu_ms is the processor time it took to get there.
// Both programs run against an address where no service listens, in a home
// of the benchmark's own whose caches one unmeasured launch of each has
// filled (a user's launch is not the first after installing). Run it on a
// display of its own (tests/support/with_display).
//
// BM_StoredSessionDesktop launches the program with a session stored by an
// earlier sign-in, against the development service (tavrix_dev_service,
// started by the benchmark on a free port of 127.0.0.1, its demo user signed
// in once over its authentication module, the key and the user's
// information written where the program keeps them without a secret
// service). Its clock stops at the first drawing that shows the signed-in
// desktop (the application bar across the top of the window); the counters
// blank_frames (drawings of one colour but for a few pixels, such as a busy
// sign) and other_frames (any other page, such as the login page) count what
// was drawn before it, 0 each when the first frame is the desktop's. Compare
// it with BM_LoginPage of the same run.

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/dev_service_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of the benchmark's own, removed at its end (the launched
// processes end without removing it).
const fs::path& ownFolder() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / ("tavrix-launch-bench-" + std::to_string(::getpid()));
    Folder() {
      fs::create_directories(path / "home");
      fs::create_directories(path / "runtime");
      fs::permissions(path / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// A session bus of the benchmark's own, started on first use and ended with
// the benchmark; its address, or none when the daemon did not start.
class PrivateBus {
 public:
  static const std::optional<std::string>& address() {
    static PrivateBus bus;
    return bus.address_;
  }

 private:
  PrivateBus() {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipe[0]);
      const std::string printAddress = "--print-address=" + std::to_string(pipe[1]);
      ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", printAddress.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; text.find('\n') == std::string::npos && (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    if (const auto end = text.find('\n'); end != std::string::npos) address_ = text.substr(0, end);
  }
  ~PrivateBus() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  pid_t pid_ = -1;
  std::optional<std::string> address_;
};

struct Launch {
  double seconds = 0;     // from before the fork to the first frame
  double cpuSeconds = 0;  // the processor time of the process to that frame
  double rssMiB = 0;      // its resident memory there
  double anonMiB = 0;     // of which its own (heap, stacks, written pages)
  double fileMiB = 0;     // of which mapped files (the libraries' pages)
};

// The resident memory of a process, from /proc (kB values of its status).
void readMemory(pid_t pid, Launch& launch) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::map<std::string, double> kib;
  for (std::string line; std::getline(status, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    kib[line.substr(0, colon)] = std::atof(line.c_str() + colon + 1);
  }
  launch.rssMiB = kib["VmRSS"] / 1024;
  launch.anonMiB = kib["RssAnon"] / 1024;
  launch.fileMiB = kib["RssFile"] / 1024;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// What a drawing into the window showed.
enum class Drawn { blank, other, wanted };

// Judges the window's content after a drawing into it.
using FrameJudge = std::function<Drawn(Display*, Window, int width, int height)>;

// What the frames before the wanted one showed.
struct FramesBefore {
  int blank = 0;
  int other = 0;
};

// Watches the display's top-level windows for the first drawing into one of
// at least the given size that is mapped.
class FirstFrameWatch {
 public:
  FirstFrameWatch() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    int error = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
      XCloseDisplay(display_);
      display_ = nullptr;
      return;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, True);
  }
  ~FirstFrameWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  explicit operator bool() const { return display_ != nullptr; }

  // Waits until a mapped window at least minWidth wide has been drawn into
  // (and the judge, when given, finds the wanted content in it), or the
  // limit has passed; when it was drawn, the time of that drawing's report.
  std::optional<Clock::time_point> wait(int minWidth, std::chrono::seconds limit, const FrameJudge& judge,
                                        FramesBefore& before) {
    const auto deadline = Clock::now() + limit;
    std::map<Window, Damage> damages;
    std::map<Window, std::pair<int, int>> mappedSizes;
    std::optional<Clock::time_point> drawn;
    while (!drawn) {
      if (XPending(display_) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd fd{.fd = ConnectionNumber(display_), .events = POLLIN, .revents = 0};
        ::poll(&fd, 1, static_cast<int>(left));
        continue;
      }
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display_)) {
        // An input-only window refuses a damage object: the error is ignored.
        damages[event.xcreatewindow.window] =
            XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == MapNotify) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, event.xmap.window, &attributes)) {
          mappedSizes[event.xmap.window] = {attributes.width, attributes.height};
        }
      } else if (event.type == damageEvent_ + XDamageNotify) {
        const auto reported = Clock::now();
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const auto mapped = mappedSizes.find(notify.drawable);
        XDamageSubtract(display_, notify.damage, None, None);
        if (mapped == mappedSizes.end() || mapped->second.first < minWidth) continue;
        const Drawn content =
            judge ? judge(display_, notify.drawable, mapped->second.first, mapped->second.second) : Drawn::wanted;
        if (content == Drawn::wanted) {
          drawn = reported;
        } else if (content == Drawn::blank) {
          ++before.blank;
        } else {
          ++before.other;
        }
      }
    }
    for (const auto& [window, damage] : damages) XDamageDestroy(display_, damage);
    XSync(display_, True);
    return drawn;
  }

 private:
  Display* display_;
  int damageEvent_ = 0;
};

// The colour that most pixels of a row of the picture have, and their share.
std::pair<unsigned long, double> commonColour(XImage* image, int y, int width) {
  std::map<unsigned long, int> counts;
  int samples = 0;
  for (int x = 0; x < width; x += 4, ++samples) ++counts[XGetPixel(image, x, y)];
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return {most->first, static_cast<double>(most->second) / samples};
}

// A frame of one colour, but for a few pixels (a spinner on an empty page).
bool blankFrame(XImage* image, int width, int height) {
  const unsigned long ground = XGetPixel(image, 0, height / 2);
  int samples = 0, others = 0;
  for (int y = 0; y < height; y += 7) {
    for (int x = 0; x < width; x += 7, ++samples) others += XGetPixel(image, x, y) != ground ? 1 : 0;
  }
  return others * 100 < samples;
}

// The signed-in desktop: its application bar runs across the top of the
// window, most of the row 40 pixels from the window's top one dark colour,
// beside its title and buttons, which the page's ground in the middle of
// the window does not have. The login page has neither (its top is its
// ground), nor has a blank frame.
bool showsDesktopBar(XImage* image, int width, int height) {
  if (height <= 400) return false;
  const auto [bar, share] = commonColour(image, 40, width);
  const auto [ground, groundShare] = commonColour(image, 400, width);
  const unsigned long luminance = (((bar >> 16) & 0xff) * 3 + ((bar >> 8) & 0xff) * 6 + (bar & 0xff)) / 10;
  return share >= 0.5 && luminance < 128 && bar != ground;
}

// Judges a drawing of the launch with a stored session.
Drawn judgeDesktop(Display* display, Window window, int width, int height) {
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return Drawn::other;
  const Drawn judged = blankFrame(image, width, height)          ? Drawn::blank
                       : showsDesktopBar(image, width, height) ? Drawn::wanted
                                                                : Drawn::other;
  // TAVRIX_LAUNCH_FRAMES names a folder that gets each frame judged, as a
  // picture, to see what the launches showed.
  if (const char* folder = std::getenv("TAVRIX_LAUNCH_FRAMES")) {
    static int count = 0;
    std::ofstream picture(fs::path(folder) / ("frame-" + std::to_string(++count) + ".ppm"), std::ios::binary);
    picture << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        picture.put(static_cast<char>((pixel >> 16) & 0xff))
            .put(static_cast<char>((pixel >> 8) & 0xff))
            .put(static_cast<char>(pixel & 0xff));
      }
    }
  }
  XDestroyImage(image);
  return judged;
}

struct Program {
  std::vector<std::string> command;
  // The home of its launches, below the benchmark's own folder.
  std::string home = "home";
  // Judges its frames; none: the first drawing counts.
  FrameJudge judge{};
};

// Launches the program, waits for its first frame and ends it there.
std::optional<Launch> launch(const Program& program, bool withBus, FramesBefore& before) {
  static FirstFrameWatch watch;
  if (!watch) return std::nullopt;
  const auto& bus = PrivateBus::address();
  if (withBus && !bus) return std::nullopt;
  std::vector<char*> argv;
  for (const auto& arg : program.command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Made here, before the fork: the children share the one home.
  const auto& folder = ownFolder();
  const fs::path home = folder / program.home;

  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    if (withBus) {
      ::setenv("DBUS_SESSION_BUS_ADDRESS", bus->c_str(), 1);
    } else {
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    // What the program says (it finds no service) is not the benchmark's.
    if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (child < 0) return std::nullopt;
  const auto drawn = watch.wait(1000, std::chrono::seconds(60), program.judge, before);
  Launch result;
  result.seconds = std::chrono::duration<double>(drawn.value_or(Clock::now()) - start).count();
  ::kill(child, SIGSTOP);
  readMemory(child, result);
  // TAVRIX_LAUNCH_SMAPS names a folder that gets the memory map of each
  // program's last launch at its first frame, to see what is resident.
  if (const char* folder = std::getenv("TAVRIX_LAUNCH_SMAPS")) {
    std::ifstream map("/proc/" + std::to_string(child) + "/smaps");
    std::ofstream(fs::path(folder) / (fs::path(program.command.front()).filename().string() + ".smaps"))
        << map.rdbuf();
  }
  ::kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (!drawn) return std::nullopt;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return result;
}

void measureLaunches(benchmark::State& state, const Program& program,
                     const std::function<bool()>& prepare = [] { return true; }) {
  const bool withBus = state.range(0) != 0;
  // Once unmeasured, so that the home's caches (fonts, preferences) are filled.
  static std::map<std::tuple<std::string, std::string, bool>, bool> warmed;
  FramesBefore unmeasured;
  if (!std::exchange(warmed[{program.command.front(), program.home, withBus}], true) && prepare()) {
    launch(program, withBus, unmeasured);
  }
  Launch sum;
  FramesBefore before;
  for (auto _ : state) {
    state.PauseTiming();
    const bool prepared = prepare();
    state.ResumeTiming();
    const auto measured = prepared ? launch(program, withBus, before) : std::nullopt;
    if (!measured) {
      state.SkipWithError(!prepared                            ? "the development service gave no session"
                          : withBus && !PrivateBus::address() ? "no session bus could be started"
                                                               : "the program did not draw its window");
      return;
    }
    state.SetIterationTime(measured->seconds);
    sum.cpuSeconds += measured->cpuSeconds;
    sum.rssMiB += measured->rssMiB;
    sum.anonMiB += measured->anonMiB;
    sum.fileMiB += measured->fileMiB;
  }
  state.counters["cpu_ms"] = benchmark::Counter(sum.cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["rss_mb"] = benchmark::Counter(sum.rssMiB, benchmark::Counter::kAvgIterations);
  state.counters["anon_mb"] = benchmark::Counter(sum.anonMiB, benchmark::Counter::kAvgIterations);
  state.counters["file_mb"] = benchmark::Counter(sum.fileMiB, benchmark::Counter::kAvgIterations);
  if (program.judge) {
    state.counters["blank_frames"] = benchmark::Counter(before.blank, benchmark::Counter::kAvgIterations);
    state.counters["other_frames"] = benchmark::Counter(before.other, benchmark::Counter::kAvgIterations);
  }
}

// The development service of the benchmark, started on first use on a free
// port and ended with the benchmark, with its demo user signed in once: the
// session that the launches find stored.
class DevService {
 public:
  static DevService& instance() {
    static DevService service;
    return service;
  }

  // The service's address ("http://127.0.0.1:<port>/"), or empty when it did
  // not start.
  const std::string& address() const { return process_.address(); }

  // Writes the signed-in session where the program keeps it in a home
  // without a secret service; false when the service gave none.
  bool storeSession(const fs::path& home) const {
    if (session_.empty()) return false;
    const fs::path folder = home / ".local" / "share" / "tavrix";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path file = folder / "session.json";
    std::ofstream(file, std::ios::trunc) << session_;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    return true;
  }

 private:
  DevService()
      : process_(TAVRIX_DEV_SERVICE, "demo@tavrix.test", "launchBench42", true),
        session_(tavrix::testing::DevServiceProcess::storedSession(process_.signIn())) {}

  tavrix::testing::DevServiceProcess process_;
  std::string session_;
};

void BM_BareWindow(benchmark::State& state) { measureLaunches(state, {.command = {TAVRIX_BARE_WINDOW}}); }
BENCHMARK(BM_BareWindow)->ArgName("bus")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoginPage(benchmark::State& state) {
  measureLaunches(state, {.command = {TAVRIX_PROGRAM, "-h", "http://127.0.0.1:9/"}});
}
BENCHMARK(BM_LoginPage)->ArgName("bus")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The launch with a stored session, to the first frame of the desktop; the
// stored session is written anew before each launch (a launch that is ended
// at its first frame may be in the middle of writing it).
void storedSessionDesktop(benchmark::State& state, const std::string& program) {
  const auto& service = DevService::instance();
  const std::string home = "stored-home";
  measureLaunches(state, {.command = {program, "-h", service.address()}, .home = home, .judge = &judgeDesktop},
                  [&service, home] { return service.storeSession(ownFolder() / home); });
}

void BM_StoredSessionDesktop(benchmark::State& state) { storedSessionDesktop(state, TAVRIX_PROGRAM); }
BENCHMARK(BM_StoredSessionDesktop)->ArgName("bus")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// TAVRIX_LAUNCH_BEFORE names another build of the program (the code before a
// change) that the same run launches as BM_LoginPageBefore and
// BM_StoredSessionDesktopBefore, so that before and after are measured under
// the same load.
[[maybe_unused]] const bool kBeforeRegistered = [] {
  const char* before = std::getenv("TAVRIX_LAUNCH_BEFORE");
  if (before == nullptr || *before == '\0') return false;
  benchmark::RegisterBenchmark("BM_LoginPageBefore",
                               [program = std::string(before)](benchmark::State& state) {
                                 measureLaunches(state, {.command = {program, "-h", "http://127.0.0.1:9/"}});
                               })
      ->ArgName("bus")
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_StoredSessionDesktopBefore",
                               [program = std::string(before)](benchmark::State& state) {
                                 storedSessionDesktop(state, program);
                               })
      ->ArgName("bus")
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

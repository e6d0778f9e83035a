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

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

  // Waits until a mapped window at least minWidth wide has been drawn into,
  // or the limit has passed; whether it was.
  bool wait(int minWidth, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    std::map<Window, Damage> damages;
    std::map<Window, int> mappedWidths;
    bool drawn = false;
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
          mappedWidths[event.xmap.window] = attributes.width;
        }
      } else if (event.type == damageEvent_ + XDamageNotify) {
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const auto mapped = mappedWidths.find(notify.drawable);
        drawn = mapped != mappedWidths.end() && mapped->second >= minWidth;
        XDamageSubtract(display_, notify.damage, None, None);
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

// Launches the program, waits for its first frame and ends it there.
std::optional<Launch> launch(const std::vector<std::string>& command, bool withBus) {
  static FirstFrameWatch watch;
  if (!watch) return std::nullopt;
  const auto& bus = PrivateBus::address();
  if (withBus && !bus) return std::nullopt;
  std::vector<char*> argv;
  for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Made here, before the fork: the children share the one home.
  const auto& folder = ownFolder();

  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("HOME", (folder / "home").c_str(), 1);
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
  const bool drawn = watch.wait(1000, std::chrono::seconds(60));
  Launch result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::kill(child, SIGSTOP);
  readMemory(child, result);
  // TAVRIX_LAUNCH_SMAPS names a folder that gets the memory map of each
  // program's last launch at its first frame, to see what is resident.
  if (const char* folder = std::getenv("TAVRIX_LAUNCH_SMAPS")) {
    std::ifstream map("/proc/" + std::to_string(child) + "/smaps");
    std::ofstream(fs::path(folder) / (fs::path(command.front()).filename().string() + ".smaps")) << map.rdbuf();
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

void measureLaunches(benchmark::State& state, const std::vector<std::string>& command) {
  const bool withBus = state.range(0) != 0;
  // Once unmeasured, so that the home's caches (fonts, preferences) are filled.
  static std::map<std::pair<std::string, bool>, bool> warmed;
  if (!std::exchange(warmed[{command.front(), withBus}], true)) launch(command, withBus);
  Launch sum;
  for (auto _ : state) {
    const auto measured = launch(command, withBus);
    if (!measured) {
      state.SkipWithError(withBus && !PrivateBus::address() ? "no session bus could be started"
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
}

void BM_BareWindow(benchmark::State& state) { measureLaunches(state, {TAVRIX_BARE_WINDOW}); }
BENCHMARK(BM_BareWindow)->ArgName("bus")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoginPage(benchmark::State& state) {
  measureLaunches(state, {TAVRIX_PROGRAM, "-h", "http://127.0.0.1:9/"});
}
BENCHMARK(BM_LoginPage)->ArgName("bus")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// TAVRIX_LAUNCH_BEFORE names another build of the program (the code before a
// change) that the same run launches as BM_LoginPageBefore, so that before
// and after are measured under the same load.
[[maybe_unused]] const bool kBeforeRegistered = [] {
  const char* before = std::getenv("TAVRIX_LAUNCH_BEFORE");
  if (before == nullptr || *before == '\0') return false;
  benchmark::RegisterBenchmark("BM_LoginPageBefore",
                               [program = std::string(before)](benchmark::State& state) {
                                 measureLaunches(state, {program, "-h", "http://127.0.0.1:9/"});
                               })
      ->ArgName("bus")
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

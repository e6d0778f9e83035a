// Leak detection at the end of a program whose running threads each hold a
// block of the heap in the thread-local storage of a module loaded at run
// time: it must neither report the blocks nor fault on that storage's bounds,
// as it did while the sanitizer guessed them from a header in front of the
// storage that glibc no longer writes (its own bookkeeping lies there).
//   thread_storage_roots MODULE

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kThreads = 20;
std::atomic<int> holding{0};
void (*holdInThisThread)(void*) = nullptr;

[[gnu::noinline]] void hold() { holdInThisThread(std::malloc(24)); }

// No copy of the pointer is left on the thread's stack or in its registers.
[[gnu::noinline]] void wipeUnusedStack() {
  volatile unsigned char below[16 * 1024];
  for (auto& byte : below) byte = 0;
}

void* holdAndWait(void*) {
  hold();
  wipeUnusedStack();
  ++holding;
  for (;;) pause();
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: thread_storage_roots MODULE\n");
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW);
  if (!module) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  holdInThisThread = reinterpret_cast<void (*)(void*)>(dlsym(module, "holdInThisThread"));
  if (!holdInThisThread) return 2;
  std::vector<pthread_t> threads(kThreads);
  for (auto& thread : threads) {
    if (pthread_create(&thread, nullptr, holdAndWait, nullptr) != 0) return 2;
  }
  while (holding < kThreads) usleep(1000);
  std::printf("%d threads hold a block each in the module's thread-local storage\n", kThreads);
  return 0;
}

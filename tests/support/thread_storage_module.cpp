// A module loaded at run time, whose thread-local storage the loader
// allocates for each thread on its first use (tests/support/thread_storage_roots.cpp).

extern "C" {

// One pointer: the loader's block for it starts 16 bytes into a page.
__thread void* threadHeld = nullptr;

[[gnu::visibility("default")]] void holdInThisThread(void* block) { threadHeld = block; }

}  // extern "C"

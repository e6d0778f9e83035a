// Leaks one piece of GLib memory on purpose, so that the tests' leak
// detection is proved to see it: run with "gbytes" (an answer's bytes),
// "gobject" (a cancellable), "pangolayout" (a layout of a text, set in the
// fonts of Pango's font map) or "gstring" (a copy of a text that g_strdup
// makes in a callback of the main loop), it must fail with a leak report
// that names the allocation. Were the suppressions of leaks.supp to grow over GLib's or
// Pango's own allocations again, these runs would pass, and the check that
// runs them (tests/CMakeLists.txt) would fail.

#include <gio/gio.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Leak detection scans the stack for pointers, down to the depth at which
// it runs at exit: a copy of a planted pointer that a call below left in a
// slot of the stack no longer in use would keep the block it points to
// "reachable". The stack below is wiped before main returns.
[[gnu::noinline]] void wipeUnusedStack() {
  volatile unsigned char below[64 * 1024];
  for (auto& byte : below) byte = 0;
}

// A string that the project's own code copies with g_strdup, as a
// callback of the main loop, and never frees.
gboolean copyAndLoseAString(gpointer loop) {
  char* copy = g_strdup("Invoice 2024-118.pdf");
  std::printf("planted: a string of %zu bytes\n", std::char_traits<char>::length(copy) + 1);
  copy = nullptr;  // never freed
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "gbytes") {
    GBytes* answer = g_bytes_new("{\"id\":1}", 8);
    std::printf("planted: a GBytes of %zu bytes\n", g_bytes_get_size(answer));
    answer = nullptr;  // never unreferenced
    wipeUnusedStack();
    return 0;
  }
  if (what == "gobject") {
    GCancellable* cancellable = g_cancellable_new();
    std::printf("planted: a %s\n", G_OBJECT_TYPE_NAME(cancellable));
    cancellable = nullptr;  // never unreferenced
    wipeUnusedStack();
    return 0;
  }
  if (what == "pangolayout") {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    pango_layout_set_text(layout, "Invoice 2024-118.pdf", -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    std::printf("planted: a PangoLayout %d pixels wide\n", width);
    layout = nullptr;  // never unreferenced
    wipeUnusedStack();
    return 0;
  }
  if (what == "gstring") {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_idle_add(copyAndLoseAString, loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    wipeUnusedStack();
    return 0;
  }
  std::fprintf(stderr, "usage: planted_leak gbytes|gobject|pangolayout|gstring\n");
  return 2;
}

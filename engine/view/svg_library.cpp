#include "engine/view/svg_library.h"

#include <dlfcn.h>

#include <string>

#include "engine/log/logger.h"

namespace engine::view {

namespace {

// The library of the librsvg-2.0 interface, by its ABI's file name.
constexpr const char* kLibrary = "librsvg-2.so.2";

template <class F>
bool resolve(void* library, const char* name, F& call) {
  call = reinterpret_cast<F>(::dlsym(library, name));
  return call != nullptr;
}

}  // namespace

const SvgLibrary* svgLibrary() {
  static const SvgLibrary* const loaded = []() -> const SvgLibrary* {
    void* library = ::dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = ::dlerror();
      engine::log::Logger::get("SvgLibrary").warning(std::string("SVG pictures are not shown: ") +
                                                     (why != nullptr ? why : kLibrary));
      return nullptr;
    }
    // Kept for the process, as a linked library would be.
    auto* calls = new SvgLibrary();
    const bool all = resolve(library, "rsvg_handle_new_from_data", calls->newFromData) &&
                     resolve(library, "rsvg_handle_get_intrinsic_size_in_pixels", calls->intrinsicSizeInPixels) &&
                     resolve(library, "rsvg_handle_get_geometry_for_layer", calls->geometryForLayer) &&
                     resolve(library, "rsvg_handle_render_document", calls->renderDocument);
    if (!all) {
      engine::log::Logger::get("SvgLibrary").warning(std::string("SVG pictures are not shown: ") + kLibrary +
                                                     " lacks a call");
      delete calls;
      return nullptr;
    }
    return calls;
  }();
  return loaded;
}

}  // namespace engine::view

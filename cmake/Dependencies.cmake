# Every third-party library comes from Debian's packages, found through pkg-config
# or the package's own CMake file, and is reached under one dep:: name.
find_package(PkgConfig REQUIRED)

function(tavrix_pkg name)
  pkg_check_modules(${name} REQUIRED IMPORTED_TARGET ${ARGN})
  add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

tavrix_pkg(glib glibmm-2.4 giomm-2.4)
tavrix_pkg(gtkmm gtkmm-3.0)
tavrix_pkg(soup libsoup-3.0)
tavrix_pkg(icu icu-uc icu-i18n)
tavrix_pkg(icu_uc icu-uc)
tavrix_pkg(pcre2 libpcre2-8)
tavrix_pkg(uuid uuid)
tavrix_pkg(fontconfig fontconfig)
tavrix_pkg(pangocairo pangocairo pangofc)
tavrix_pkg(rsvg librsvg-2.0)
# The program loads the SVG library on its first SVG picture
# (engine/view/svg_library.h): its code is compiled against the headers and
# does not link the library.
add_library(tavrix_rsvg_headers INTERFACE)
target_include_directories(tavrix_rsvg_headers INTERFACE
                           $<TARGET_PROPERTY:PkgConfig::rsvg,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(tavrix_rsvg_headers INTERFACE $<TARGET_PROPERTY:PkgConfig::rsvg,INTERFACE_COMPILE_OPTIONS>)
add_library(dep::rsvg_headers ALIAS tavrix_rsvg_headers)
tavrix_pkg(secret libsecret-1)
tavrix_pkg(gtksourceview gtksourceview-4)
tavrix_pkg(xml2 libxml-2.0)
# Markdown with its GitHub extensions (tables, task lists, ...), whose
# library has no pkg-config file of its own.
tavrix_pkg(cmark_core libcmark-gfm)
find_library(TAVRIX_CMARK_EXTENSIONS cmark-gfm-extensions REQUIRED)
add_library(tavrix_cmark INTERFACE)
target_link_libraries(tavrix_cmark INTERFACE PkgConfig::cmark_core ${TAVRIX_CMARK_EXTENSIONS})
add_library(dep::cmark ALIAS tavrix_cmark)
# The JSON reader of the service's answers and messages
# (engine/rpc/json_fast_reading.cpp, the one source that includes it).
tavrix_pkg(simdjson simdjson)
# The development service draws the preview pages of PDF files, reads the
# facts of font files and the rows of workbooks (zip archives).
tavrix_pkg(poppler poppler-glib)
tavrix_pkg(freetype freetype2)
tavrix_pkg(zlib zlib)
# The fake service reads uploaded workbooks and text sheets with it.
tavrix_pkg(orcus liborcus-0.17)
# The development service's demo pictures.
tavrix_pkg(pixbuf gdk-pixbuf-2.0)

find_package(nlohmann_json 3.10 REQUIRED)
add_library(dep::json ALIAS nlohmann_json::nlohmann_json)
find_package(CLI11 REQUIRED)
add_library(dep::cli11 ALIAS CLI11::CLI11)

if(TAVRIX_TESTS)
  find_package(GTest REQUIRED)
  # View tests move the X server's pointer for real drags.
  tavrix_pkg(xtest xtst x11)
endif()
if(TAVRIX_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

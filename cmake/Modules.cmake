# Every folder under src/ is a static library. Its own sources (src/NAME/*.cpp) form the
# logic library `vimek_NAME`, which never sees GTK or WebKitGTK: its include path holds only
# GLib-level libraries, so an #include of a toolkit header fails to compile. Sources under
# src/NAME/gtk/ form `vimek_NAME_gtk`, the views and engine adapters that sit above it.

find_package(PkgConfig REQUIRED)
pkg_check_modules(LOGIC_DEPS REQUIRED IMPORTED_TARGET
  glib-2.0 gio-2.0 gio-unix-2.0 glibmm-2.68 giomm-2.68 sigc++-3.0 libsoup-3.0 libsecret-1
  sqlite3 libxml-2.0 libpsl)
pkg_check_modules(VIEW_DEPS REQUIRED IMPORTED_TARGET gtkmm-4.0 webkitgtk-6.0)
# GModule's pkg-config entry, which libsoup's and the engine's require, links every program
# with --export-dynamic, for programs that look their own functions up by name. Vimek never
# does; the flag put its eight thousand symbols in the dynamic table, which every start read,
# hashed and relocated, and which stayed in memory as pages of the program.
function(vimek_drop_export_dynamic target)
  get_target_property(options ${target} INTERFACE_LINK_OPTIONS)
  if(options)
    list(REMOVE_ITEM options "-Wl,--export-dynamic")
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
  endif()
endfunction()
vimek_drop_export_dynamic(PkgConfig::LOGIC_DEPS)
vimek_drop_export_dynamic(PkgConfig::VIEW_DEPS)
find_package(nlohmann_json 3 REQUIRED)

# Precompiled headers. Most of a file's compile time goes into the same headers: the standard
# library's, GLib's and the JSON library's everywhere, and gtkmm's and WebKitGTK's in views.
# Each kind is compiled once, by a small anchor target, and every library and test of that
# kind reuses it (REUSE_FROM), so the build pays for four headers instead of hundreds. Logic
# targets get the logic set only, never the toolkit: the layering holds with or without them.
set(VIMEK_PCH_LOGIC_HEADERS
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <glib.h> <gio/gio.h> <glibmm/ustring.h> <glibmm/main.h> <giomm/file.h> <sigc++/sigc++.h>
  <nlohmann/json.hpp>)
set(VIMEK_PCH_VIEW_HEADERS ${VIMEK_PCH_LOGIC_HEADERS} <gtkmm.h> <webkit/webkit.h>)
set(VIMEK_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Test code is compiled for debugging (-Og) in the optimised builds: it runs once per test, and
# optimising GoogleTest's expanded assertions took the largest share of the whole build. The
# code under test keeps the build's own flags; the sanitizer build is unoptimised throughout.
set(VIMEK_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)

# vimek_pch_anchor(KIND HEADERS... LIBS... OPTIONS...): the target whose precompiled header
# every target of KIND reuses. It is built with the same libraries and options, so with the
# same flags, as its users: the compiler refuses a header precompiled with other flags
# (-Winvalid-pch says so) and reads the headers themselves instead.
function(vimek_pch_anchor kind)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  if(NOT VIMEK_PCH)
    return()
  endif()
  # One C++ and one C file: the generated resource bundles are C, and a target that reuses
  # a precompiled header needs one for each of its languages.
  set(anchors "")
  foreach(suffix cpp c)
    set(anchor "${PROJECT_BINARY_DIR}/pch/${kind}.${suffix}")
    if(NOT EXISTS "${anchor}")
      file(WRITE "${anchor}" "/* Compiled only for its precompiled header. */\n")
    endif()
    list(APPEND anchors "${anchor}")
  endforeach()
  add_library(vimek_pch_${kind} STATIC ${anchors})
  target_include_directories(vimek_pch_${kind} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(vimek_pch_${kind} PRIVATE ${ARG_LIBS})
  target_compile_options(vimek_pch_${kind} PRIVATE ${ARG_OPTIONS})
  list(TRANSFORM ARG_HEADERS REPLACE "^<(.+)>$" "$<$<COMPILE_LANGUAGE:CXX>:<\\1$<ANGLE-R>>")
  target_precompile_headers(vimek_pch_${kind} PRIVATE ${ARG_HEADERS}
    "$<$<COMPILE_LANGUAGE:C>:<gio/gio.h$<ANGLE-R>>")
endfunction()

# vimek_use_pch(TARGET KIND): TARGET reuses the precompiled header of KIND.
function(vimek_use_pch target kind)
  if(VIMEK_PCH)
    target_precompile_headers(${target} REUSE_FROM vimek_pch_${kind})
  endif()
endfunction()

vimek_pch_anchor(logic HEADERS ${VIMEK_PCH_LOGIC_HEADERS}
  LIBS PkgConfig::LOGIC_DEPS nlohmann_json::nlohmann_json)
vimek_pch_anchor(view HEADERS ${VIMEK_PCH_VIEW_HEADERS}
  LIBS PkgConfig::LOGIC_DEPS PkgConfig::VIEW_DEPS nlohmann_json::nlohmann_json)

# vimek_module(NAME DEPS other modules...)
#   NAME is the folder under src/ ("ai/panel" becomes vimek_ai_panel).
function(vimek_module folder)
  cmake_parse_arguments(ARG "" "" "DEPS;GTK_DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  set(dir "${PROJECT_SOURCE_DIR}/src/${folder}")
  file(GLOB logic_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(target vimek_${name})
  if(logic_sources)
    add_library(${target} STATIC ${logic_sources})
    vimek_use_pch(${target} logic)
  else()
    add_library(${target} INTERFACE)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} ${scope} PkgConfig::LOGIC_DEPS nlohmann_json::nlohmann_json)
  foreach(dep IN LISTS ARG_DEPS)
    string(REPLACE "/" "_" dep_name "${dep}")
    target_link_libraries(${target} ${scope} vimek_${dep_name})
  endforeach()

  file(GLOB gtk_sources CONFIGURE_DEPENDS "${dir}/gtk/*.cpp")
  if(gtk_sources)
    add_library(${target}_gtk STATIC ${gtk_sources})
    vimek_use_pch(${target}_gtk view)
    target_link_libraries(${target}_gtk PUBLIC ${target} PkgConfig::VIEW_DEPS)
    foreach(dep IN LISTS ARG_GTK_DEPS)
      string(REPLACE "/" "_" dep_name "${dep}")
      target_link_libraries(${target}_gtk PUBLIC vimek_${dep_name})
    endforeach()
  endif()
endfunction()

# vimek_test(NAME SOURCES... LIBS ...): one GoogleTest binary, its cases discovered when
# ctest runs (so binaries that need a display are listed under Xvfb, not at build time).
function(vimek_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # View tests start with a display of their own (tests/support/main); the others with
  # GoogleTest's own main.
  if(name MATCHES "_gtk$")
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/main/ViewTestMain.cpp)
    # The main draws as the program does, with the toolkit set up from the UI kit.
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vimek_ui_gtk vimek_testsupport GTest::gtest GTest::gmock)
    vimek_use_pch(${name} test_view)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vimek_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
    vimek_use_pch(${name} test)
    add_dependencies(headless_tests ${name})
  endif()
  target_compile_options(${name} PRIVATE ${VIMEK_TEST_COMPILE_OPTIONS})
  # Under the sanitizers, the toolkit and the engine keep caches for the life of the
  # process that LeakSanitizer reports as leaks; leaks are checked in the headless tests.
  set(environment "")
  set(label headless)
  # The sanitizer build runs several times slower; its limit is a hang check, not a timing.
  set(timeout 120)
  if(VIMEK_SANITIZE)
    set(timeout 480)
    set(environment ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  endif()
  if(name MATCHES "_gtk$")
    set(label gtk)
    if(VIMEK_SANITIZE)
      set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${timeout} LABELS ${label} ${environment})
endfunction()

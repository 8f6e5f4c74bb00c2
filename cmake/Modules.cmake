# Every folder under src/ is a static library. Its own sources (src/NAME/*.cpp) form the
# logic library `vimek_NAME`, which never sees GTK or WebKitGTK: its include path holds only
# GLib-level libraries, so an #include of a toolkit header fails to compile. Sources under
# src/NAME/gtk/ form `vimek_NAME_gtk`, the views and engine adapters that sit above it.

find_package(PkgConfig REQUIRED)
pkg_check_modules(LOGIC_DEPS REQUIRED IMPORTED_TARGET
  glib-2.0 gio-2.0 gio-unix-2.0 glibmm-2.68 giomm-2.68 sigc++-3.0 libsoup-3.0 libsecret-1
  sqlite3 libxml-2.0 libpsl)
pkg_check_modules(VIEW_DEPS REQUIRED IMPORTED_TARGET gtkmm-4.0 webkitgtk-6.0)
find_package(nlohmann_json 3 REQUIRED)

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
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vimek_testsupport GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vimek_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  # Under the sanitizers, the toolkit and the engine keep caches for the life of the
  # process that LeakSanitizer reports as leaks; leaks are checked in the headless tests.
  set(environment "")
  set(label headless)
  if(VIMEK_SANITIZE)
    set(environment ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  endif()
  if(name MATCHES "_gtk$")
    set(label gtk)
    if(VIMEK_SANITIZE)
      set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 LABELS ${label} ${environment})
endfunction()

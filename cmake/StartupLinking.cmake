# The dynamic linker resolves every symbol reference of every library at start (Debian links
# its libraries with -z now) by asking each library of the program's search order in turn,
# and the order is the program's own list of needed libraries followed by theirs. The web
# engine brings about 170 libraries, and some of them, far down that order, make tens of
# thousands of references to symbols of their own: the speech synthesiser's voice data alone
# makes 31,000. Measured with LD_DEBUG=symbols, a start asked 4.4 million libraries for a
# symbol and a bare engine view 3.2 million; the program took 86 ms from exec to the
# toolkit's start, against the bare view's 75.
#
# vimek_link_first(TARGET LIBRARY...) names the libraries that the start looks the most
# symbols up in first among TARGET's needed libraries, so that each is asked early: the count
# falls to 1.4 million, and the time to that of the bare view. Each LIBRARY is a file name
# without its version (libgtk-4); one that is not installed is left out. Only the order of
# the search changes: no library is loaded that was not loaded before, and every symbol
# still binds where it did, which the program's list was checked for (LD_DEBUG=bindings gave
# the same pairs of library and symbol over a start with a page, before and after). The sanitizer build keeps the usual order, whose runtime
# must come first.
function(vimek_link_first target)
  if(VIMEK_SANITIZE)
    return()
  endif()
  set(folders ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_C_IMPLICIT_LINK_DIRECTORIES})
  list(REMOVE_DUPLICATES folders)
  set(files "")
  foreach(name IN LISTS ARGN)
    set(found "")
    foreach(folder IN LISTS folders)
      # The run-time name: the library's file name with its major version only.
      file(GLOB candidates "${folder}/${name}.so.[0-9]" "${folder}/${name}.so.[0-9][0-9]")
      if(candidates)
        list(SORT candidates)
        list(GET candidates 0 found)
        break()
      endif()
    endforeach()
    if(found)
      list(APPEND files "${found}")
    endif()
  endforeach()
  if(files)
    list(JOIN files " " joined)
    # Link options come before the program's objects and libraries, so these are the first
    # needed libraries; each library is needed once, where it first appears. The whole
    # group is one option, so that CMake keeps it together and in order.
    target_link_options(${target} PRIVATE "SHELL:-Wl,--push-state,--no-as-needed ${joined} -Wl,--pop-state")
  endif()
endfunction()

# vimek_open_on_first_use(TARGET DEFINE PREFIX NAME): TARGET compiles with the headers of the
# pkg-config module found under PREFIX, but does not link NAME (libNAME.so); DEFINE holds the
# library's run-time name (its SONAME), which the code opens the first time it needs it. For
# a library the start never uses, which would otherwise be loaded, relocated and searched on
# every start.
function(vimek_open_on_first_use target define prefix name)
  target_include_directories(${target} SYSTEM PRIVATE ${${prefix}_INCLUDE_DIRS})
  set(link "")
  foreach(folder IN LISTS ${prefix}_LIBDIR ${prefix}_LIBRARY_DIRS CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    if(NOT link AND EXISTS "${folder}/lib${name}.so")
      set(link "${folder}/lib${name}.so")
    endif()
  endforeach()
  set(soname "lib${name}.so")
  if(link)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${link}" OUTPUT_VARIABLE header ERROR_QUIET)
    if(header MATCHES "SONAME +([^ \n]+)")
      set(soname "${CMAKE_MATCH_1}")
    endif()
  endif()
  target_compile_definitions(${target} PRIVATE ${define}="${soname}")
endfunction()

# Compiles writing help's page scripts into the program: each scripts/NAME.js becomes the
# string returned by writingScriptSource("NAME").
set(writing_script_dir "${CMAKE_CURRENT_LIST_DIR}")
file(GLOB writing_scripts CONFIGURE_DEPENDS "${writing_script_dir}/*.js")
set(writing_script_output "${CMAKE_BINARY_DIR}/generated/tabtools/WritingScriptSources.cpp")
add_custom_command(
  OUTPUT "${writing_script_output}"
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${writing_script_output} -DSCRIPT_DIR=${writing_script_dir}
          -DFUNCTION=writingScriptSource -DHEADER=tabtools/WritingScripts.h
          -P "${CMAKE_CURRENT_LIST_DIR}/../../agent/server/scripts/EmbedPageScripts.cmake"
  DEPENDS ${writing_scripts} "${CMAKE_CURRENT_LIST_DIR}/../../agent/server/scripts/EmbedPageScripts.cmake"
  COMMENT "Embedding the writing help page scripts")
target_sources(vimek_tabtools PRIVATE "${writing_script_output}")

# Compiles the agent's page scripts into the program: each scripts/NAME.js becomes the
# string returned by pageScriptSource("NAME"). The generated file is rebuilt whenever a
# script changes.
set(page_script_dir "${CMAKE_CURRENT_LIST_DIR}")
file(GLOB page_scripts CONFIGURE_DEPENDS "${page_script_dir}/*.js")
set(page_script_output "${CMAKE_BINARY_DIR}/generated/agent/server/PageScriptSources.cpp")
add_custom_command(
  OUTPUT "${page_script_output}"
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${page_script_output} -DSCRIPT_DIR=${page_script_dir}
          -P "${page_script_dir}/EmbedPageScripts.cmake"
  DEPENDS ${page_scripts} "${page_script_dir}/EmbedPageScripts.cmake"
  COMMENT "Embedding the agent page scripts")
target_sources(vimek_agent_server PRIVATE "${page_script_output}")

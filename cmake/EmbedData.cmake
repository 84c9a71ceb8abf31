# Compiles the authored data files (data/*.json) into the game, so that it runs from its binary
# alone. Included by CMakeLists.txt, it offers rowguard_embed_data(target): a build step that
# writes one source file holding every file's bytes and the list returned by
# rg::EmbeddedDataFiles() (config/EmbeddedData.h). Adding, removing or editing a data file
# rewrites that source on the next build. Run as a script (cmake -P) it is that build step.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: INPUTS (the files, separated by "|") and OUTPUT (the source to write).
  string(REPLACE "|" ";" inputs "${INPUTS}")
  list(SORT inputs)
  set(arrays "")
  set(entries "")
  set(index 0)
  foreach(file IN LISTS inputs)
    if(file STREQUAL "")
      continue()
    endif()
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    # Sixteen bytes a line keeps the generated source readable and the compiler fast.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
    get_filename_component(name "${file}" NAME_WE)
    string(APPEND arrays "// ${name}.json\nconst unsigned char kFile${index}[] = {\n    ${bytes}0x00};\n\n")
    string(APPEND entries "    {\"${name}\", std::string_view(reinterpret_cast<const char*>(kFile${index}), ${size})},\n")
    math(EXPR index "${index} + 1")
  endforeach()

  set(text "// Written by the build from data/*.json (cmake/EmbedData.cmake); do not edit.\n")
  string(APPEND text "#include \"config/EmbeddedData.h\"\n\nnamespace rg {\n\nnamespace {\n\n${arrays}")
  if(index EQUAL 0)
    string(APPEND text "}  // namespace\n\nstd::span<const EmbeddedDataFile> EmbeddedDataFiles() { return {}; }\n")
  else()
    string(APPEND text "const EmbeddedDataFile kFiles[] = {\n${entries}};\n\n}  // namespace\n\n")
    string(APPEND text "std::span<const EmbeddedDataFile> EmbeddedDataFiles() { return kFiles; }\n")
  endif()
  string(APPEND text "\n}  // namespace rg\n")
  # Written through a copy so that an unchanged result does not rebuild anything.
  file(WRITE "${OUTPUT}.tmp" "${text}")
  configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

function(rowguard_embed_data target)
  file(GLOB dataFiles CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*.json")
  list(SORT dataFiles)
  set(output "${CMAKE_BINARY_DIR}/generated/EmbeddedData.cpp")
  string(REPLACE ";" "|" joined "${dataFiles}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUTS=${joined}" "-DOUTPUT=${output}" -P "${CMAKE_SOURCE_DIR}/cmake/EmbedData.cmake"
    DEPENDS ${dataFiles} "${CMAKE_SOURCE_DIR}/cmake/EmbedData.cmake"
    COMMENT "Embedding data/*.json"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()

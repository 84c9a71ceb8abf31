# The header-only libraries for the browser build, taken from the machine's Debian packages
# (fmt in its header-only mode). Their headers are copied into the build folder, because the
# compiler for WebAssembly must not see the rest of the machine's /usr/include.
set(ROWGUARD_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir fmt nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/setup.sh")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${ROWGUARD_WEB_HEADERS})
endforeach()

add_library(rowguard_web_fmt INTERFACE)
target_include_directories(rowguard_web_fmt SYSTEM INTERFACE ${ROWGUARD_WEB_HEADERS})
target_compile_definitions(rowguard_web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS rowguard_web_fmt)
add_library(rowguard_web_json INTERFACE)
target_include_directories(rowguard_web_json SYSTEM INTERFACE ${ROWGUARD_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS rowguard_web_json)
add_library(rowguard_web_cli INTERFACE)
target_include_directories(rowguard_web_cli SYSTEM INTERFACE ${ROWGUARD_WEB_HEADERS})
add_library(CLI11::CLI11 ALIAS rowguard_web_cli)

# C++ exceptions are caught in the browser too (the JSON readers report faults by throwing).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# What the browser compiler's C++ library keeps elsewhere (see the headers' own notes).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-compat)

# The engine's sequences hand over to each other with symmetric transfer, which the compiler
# turns into tail calls (every browser of the last years runs them); the warning says only
# that the compiler would rather see the coroutine names its library does not have yet.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# Two type identities are compared by their names, as the desktop's C++ library does: a pointer
# to a class that is only declared gets a type identity of its own in each file that names it,
# so comparing their addresses (this library's default) tells a notification's argument apart
# from the very type its receiver asks for.
add_compile_definitions(_LIBCPP_TYPEINFO_COMPARISON_IMPLEMENTATION=2)

# What the browser build takes from the system: header-only libraries of Debian's packages, seen through a
# folder of their own so that none of the system's other headers (glibc's) reach emscripten's compiler.
set(QUORVANE_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${QUORVANE_WEB_HEADERS})
foreach(header nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${header} ${QUORVANE_WEB_HEADERS}/${header} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${QUORVANE_WEB_HEADERS})
# No threads in the browser build (they need cross-origin isolation that many hosts cannot give).
add_library(Threads::Threads INTERFACE IMPORTED)

# The fonts the desktop draws with, packed into the build's data.
set(QUORVANE_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${QUORVANE_FONT_DIR}/${font})
    message(FATAL_ERROR "${QUORVANE_FONT_DIR}/${font} is missing: run scripts/install-deps")
  endif()
endforeach()

find_program(QUORVANE_NODE node REQUIRED)

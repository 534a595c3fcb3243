find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
# Optional: lets the window ask the X server whether GL would draw on the CPU before loading GL.
pkg_check_modules(XCB_GLX QUIET IMPORTED_TARGET xcb xcb-glx)
# Optional: lets the window see whether a window manager runs on the X server (full screen without one).
pkg_check_modules(X11 QUIET IMPORTED_TARGET x11)
if(QUORVANE_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

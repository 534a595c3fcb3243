# The browser build's own targets (included from src/ after the core, the art and the drawing libraries).

# The number texts and prices of the game, printed the same way by both builds and compared in a test.
add_executable(quorvane-number-table ${PROJECT_SOURCE_DIR}/tools/quorvane-number-table/main.cpp)
target_link_libraries(quorvane-number-table PRIVATE quorvane_core)
target_link_options(quorvane-number-table PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)

# The desktop build's program to compare with (make test builds the ci preset first).
set(QUORVANE_DESKTOP_BIN_DIR ${PROJECT_SOURCE_DIR}/build-ci/bin CACHE PATH
    "The desktop build's programs that the browser build's are compared with")
add_test(NAME web_number_texts_match_desktop
         COMMAND ${CMAKE_COMMAND} -DNAME=number-texts
                 "-DFIRST=${QUORVANE_DESKTOP_BIN_DIR}/quorvane-number-table"
                 "-DSECOND=${QUORVANE_NODE};$<TARGET_FILE:quorvane-number-table>"
                 -P ${PROJECT_SOURCE_DIR}/tests/web/CompareOutputs.cmake)
set_tests_properties(web_number_texts_match_desktop PROPERTIES LABELS web)

# The drawing layer on our own software renderer (src/platform/web/sdl) and stb_truetype's fonts.
set(WEB_RENDER_SOURCES)
foreach(file Compositor DrawPlan PictureRegistry RetainedFrame SceneRenderer StretchCache TextCache WindowCanvas)
  list(APPEND WEB_RENDER_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render/${file}.cpp)
endforeach()
# The canvas's side of drawing (each changed rectangle converted to the canvas's bytes) goes with it.
list(APPEND WEB_RENDER_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/sdl/SoftRenderer.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/TextCacheStb.cpp ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/WebCanvas.cpp)
add_library(quorvane_web_render STATIC ${WEB_RENDER_SOURCES})
target_include_directories(quorvane_web_render PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/sdl)
target_include_directories(quorvane_web_render SYSTEM PRIVATE ${QUORVANE_WEB_HEADERS})
target_link_libraries(quorvane_web_render PUBLIC quorvane_core quorvane_art quorvane_draw)

# Exceptions are thrown and caught only where a malformed save is read; everywhere else the cheaper code
# without unwinding serves (the drawing above all).
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/state/DataJson.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)

# The browser's platform services, with the desktop's plain-file services for the data folder.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
list(REMOVE_ITEM WEB_PLATFORM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/TextCacheStb.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/WebCanvas.cpp)
foreach(file FilePreferenceStore FolderFiles FileLog SystemClock SystemDeviceClock JsonLinesAnalytics SoundSynth
             DesktopNotifications ProgramRunner ProgramQueue LocaleNumberRegion)
  list(APPEND WEB_PLATFORM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/${file}.cpp)
endforeach()
add_library(quorvane_web STATIC ${WEB_PLATFORM_SOURCES})
target_link_libraries(quorvane_web PUBLIC quorvane_core)

option(QUORVANE_WEB_TEST_HOOK "Export the game's state to the page's tests (test builds only)" OFF)

# The game for the page: build-web/web/ holds every file the page needs.
set(QUORVANE_WEB_DIR ${CMAKE_BINARY_DIR}/web)
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/web/*.cpp)
if(QUORVANE_WEB_TEST_HOOK)
  # The hook reports the game as the headless runner's dump does.
  list(APPEND WEB_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/DumpSections.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/platform/fake/RecordingLinkHandler.cpp)
else()
  list(REMOVE_ITEM WEB_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/web/WebTestHook.cpp)
endif()
foreach(file GameSceneLoad SlicedSceneLoad FramePacer)
  list(APPEND WEB_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/${file}.cpp)
endforeach()
# The game is linked twice: quorvane.wasm for every browser, and quorvane-simd.wasm for the browsers that
# run wasm SIMD (the page loads the one its browser runs; a module with SIMD anywhere fails to load
# without it, so the plain one stays). In the second, the drawing (where a frame's time goes) is compiled
# with wasm SIMD: the compiler's own vectors, and the SSE2 kernels through emscripten's SSE2 headers.
# Everything else is the same objects in both.
set(web_simd_flags -msimd128 -msse2)
add_library(quorvane_draw_simd STATIC ${DRAW_SOURCES})
target_link_libraries(quorvane_draw_simd PUBLIC quorvane_engine)
add_library(quorvane_web_render_simd STATIC ${WEB_RENDER_SOURCES})
target_include_directories(quorvane_web_render_simd PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/sdl)
target_include_directories(quorvane_web_render_simd SYSTEM PRIVATE ${QUORVANE_WEB_HEADERS})
target_link_libraries(quorvane_web_render_simd PUBLIC quorvane_core quorvane_art quorvane_draw_simd)
foreach(target quorvane_draw_simd quorvane_web_render_simd)
  target_compile_options(${target} PRIVATE ${web_simd_flags})
endforeach()

# The SIMD module's kernels against the plain ones, under node (which runs wasm SIMD).
add_executable(quorvane-web-kernel-check ${PROJECT_SOURCE_DIR}/tests/web/PixelKernelsCheck.cpp)
target_include_directories(quorvane-web-kernel-check PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(quorvane-web-kernel-check PRIVATE quorvane_draw_simd)
target_compile_options(quorvane-web-kernel-check PRIVATE ${web_simd_flags})
target_link_options(quorvane-web-kernel-check PRIVATE ${web_simd_flags} -sSINGLE_FILE=1 -sENVIRONMENT=node
                    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
add_test(NAME web_simd_kernels COMMAND ${QUORVANE_NODE} $<TARGET_FILE:quorvane-web-kernel-check>)
set_tests_properties(web_simd_kernels PROPERTIES LABELS web PASS_REGULAR_EXPRESSION "all checks held"
                     FAIL_REGULAR_EXPRESSION "FAILED")

# The page's app, compiled once for both.
add_library(quorvane_web_app OBJECT ${WEB_APP_SOURCES})
target_link_libraries(quorvane_web_app PRIVATE quorvane_web quorvane_web_render quorvane_art quorvane_draw quorvane_core)
if(QUORVANE_WEB_TEST_HOOK)
  target_compile_definitions(quorvane_web_app PRIVATE QUORVANE_WEB_TEST_HOOK)
  include(${PROJECT_SOURCE_DIR}/cmake/WebBrowserTests.cmake)
endif()
set(web_js ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/js)
foreach(variant plain simd)
  if(variant STREQUAL plain)
    set(target quorvane-web)
    set(name quorvane)
    set(drawing quorvane_web_render quorvane_draw)
  else()
    set(target quorvane-web-simd)
    set(name quorvane-simd)
    set(drawing quorvane_web_render_simd quorvane_draw_simd)
  endif()
  add_executable(${target} $<TARGET_OBJECTS:quorvane_web_app>)
  target_link_libraries(${target} PRIVATE quorvane_web ${drawing} quorvane_art quorvane_core)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${QUORVANE_WEB_DIR}
                                              LINK_DEPENDS "${web_js}/page.js;${web_js}/audio.js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=0 -fexceptions
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_quorvane_page_event,_quorvane_page_text,_quorvane_frame"
    -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--pre-js ${web_js}/page.js" "SHELL:--pre-js ${web_js}/audio.js"
    "SHELL:--preload-file ${QUORVANE_FONT_DIR}/DejaVuSans.ttf@${QUORVANE_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${QUORVANE_FONT_DIR}/DejaVuSans-Bold.ttf@${QUORVANE_FONT_DIR}/DejaVuSans-Bold.ttf")
endforeach()
target_link_options(quorvane-web-simd PRIVATE ${web_simd_flags})

# The page and its web app files beside the game's: the page, the manifest, the icons painted by our own
# art, and the service worker named after the build.
set(web_page ${CMAKE_CURRENT_SOURCE_DIR}/app/web/page)
add_executable(quorvane-web-icons ${CMAKE_CURRENT_SOURCE_DIR}/app/web/build/PaintIcons.cpp)
target_link_libraries(quorvane-web-icons PRIVATE quorvane_art)
target_link_options(quorvane-web-icons PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
set(web_icons ${QUORVANE_WEB_DIR}/icon-192.png ${QUORVANE_WEB_DIR}/icon-512.png
              ${QUORVANE_WEB_DIR}/icon-maskable-512.png)
add_custom_command(OUTPUT ${web_icons}
  COMMAND ${QUORVANE_NODE} $<TARGET_FILE:quorvane-web-icons> ${QUORVANE_WEB_DIR}
  DEPENDS quorvane-web-icons COMMENT "Painting the web app's icons" VERBATIM)
set(web_copied)
foreach(file index.html manifest.webmanifest)
  add_custom_command(OUTPUT ${QUORVANE_WEB_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_page}/${file} ${QUORVANE_WEB_DIR}/${file}
    DEPENDS ${web_page}/${file} VERBATIM)
  list(APPEND web_copied ${QUORVANE_WEB_DIR}/${file})
endforeach()
set(web_kept index.html manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
set(web_plain quorvane.js quorvane.wasm quorvane.data)
set(web_simd quorvane-simd.js quorvane-simd.wasm quorvane-simd.data)
add_custom_command(OUTPUT ${QUORVANE_WEB_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${QUORVANE_WEB_DIR} -DTEMPLATE=${web_page}/sw.js.in "-DFILES=${web_kept}"
          "-DPLAIN=${web_plain}" "-DSIMD=${web_simd}" -DVERSION=${PROJECT_VERSION}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS quorvane-web quorvane-web-simd ${web_icons} ${web_copied} ${web_page}/sw.js.in
          ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  COMMENT "The service worker of this build" VERBATIM)
add_custom_target(quorvane-web-page ALL DEPENDS ${QUORVANE_WEB_DIR}/sw.js)

# Compressed twins of the files that compress (the icons are compressed already), which the leaderboard
# service sends to browsers that take them.
find_program(QUORVANE_GZIP gzip REQUIRED)
find_program(QUORVANE_BROTLI brotli)
set(web_compressed index.html manifest.webmanifest ${web_plain} ${web_simd} sw.js)
set(web_compressed_stamp ${CMAKE_CURRENT_BINARY_DIR}/web-compressed.stamp)
add_custom_command(OUTPUT ${web_compressed_stamp}
  COMMAND ${CMAKE_COMMAND} -DDIR=${QUORVANE_WEB_DIR} "-DFILES=${web_compressed}" -DGZIP=${QUORVANE_GZIP}
          -DBROTLI=${QUORVANE_BROTLI} -DSTAMP=${web_compressed_stamp} -P ${PROJECT_SOURCE_DIR}/cmake/WebCompress.cmake
  DEPENDS ${QUORVANE_WEB_DIR}/sw.js ${PROJECT_SOURCE_DIR}/cmake/WebCompress.cmake
  COMMENT "Compressing the web game's files" VERBATIM)
add_custom_target(quorvane-web-compressed ALL DEPENDS ${web_compressed_stamp})
# After the page's own target, which alone makes sw.js (two targets making one file would race).
add_dependencies(quorvane-web-compressed quorvane-web-page)

# The preference store on the browser build's file system, under node.
add_executable(quorvane-web-store-check ${PROJECT_SOURCE_DIR}/tests/web/PreferenceStoreCheck.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/platform/fake/MemoryLog.cpp)
target_link_libraries(quorvane-web-store-check PRIVATE quorvane_web quorvane_core)
target_link_options(quorvane-web-store-check PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1 -lidbfs.js -sFETCH=1)
add_test(NAME web_preference_store COMMAND ${QUORVANE_NODE} $<TARGET_FILE:quorvane-web-store-check>)
set_tests_properties(web_preference_store PROPERTIES LABELS web PASS_REGULAR_EXPRESSION "all checks held"
                     FAIL_REGULAR_EXPRESSION "FAILED")

# Every folder of sources is globbed, so adding a file needs no edit here.
function(quorvane_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A test program per folder under tests/ that holds sources of its own: test_<folder>, and for a subfolder
# test_<folder>_<subfolder>. The top folder names its ctest label. Every program links the shared test
# support (the core and its fakes); the libraries after `dir` are what the folder needs beyond that.
function(quorvane_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH folder ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" name ${folder})
  string(REGEX REPLACE "/.*" "" top ${folder})
  set(label unit)
  if(top MATCHES "^(e2e|interop|server|fuzz)$")
    set(label ${top})
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE quorvane_test_common ${ARGN} GTest::gtest_main)
  gtest_discover_tests(test_${name}
    # One variable per property: a list here would be split apart on its way through test discovery.
    PROPERTIES LABELS ${label} ENVIRONMENT "QUORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    ENVIRONMENT_MODIFICATION "QUORVANE_BIN_DIR=set:${CMAKE_BINARY_DIR}/bin"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A static library even while its folder is still empty.
function(quorvane_library name)
  if(NOT ARGN)
    set(stub ${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${stub} "namespace quorvane {}\n")
    set(ARGN ${stub})
  endif()
  add_library(${name} STATIC ${ARGN})
endfunction()

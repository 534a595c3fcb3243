# Every folder of sources is globbed, so adding a file needs no edit here.
function(quorvane_glob out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A test executable per folder under tests/; the folder name becomes its ctest label.
function(quorvane_test_folder dir)
  get_filename_component(name ${dir} NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(label unit)
  if(name MATCHES "^(e2e|interop|server|fuzz)$")
    set(label ${name})
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE quorvane_test_common GTest::gtest_main)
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

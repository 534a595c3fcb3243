# Run by CPack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS): moves the game itself from
# usr/bin to usr/games, where Debian keeps the programs of a package in section games. Its tools stay in
# usr/bin, and the menu entry starts the game by name, which /usr/games on the path finds.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/quorvane"
     "${CPACK_TEMPORARY_DIRECTORY}/bin/quorvane")
if(NOT staged)
  message(FATAL_ERROR "the staged package holds no bin/quorvane under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program ${staged})
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(prefix ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${prefix}/games)
  file(RENAME ${program} ${prefix}/games/quorvane)
endforeach()

# Run when installing (install(CODE) includes it): copies QUORVANE_FILL_IN to QUORVANE_FILL_OUT with the
# install folders of this install filled in, since the prefix may differ from the configured one (CPack
# installs under /usr, `cmake --install --prefix DIR` anywhere). QUORVANE_FILL_BINDIR is the configured
# bin folder, relative to the prefix or absolute.
set(bindir ${QUORVANE_FILL_BINDIR})
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir ${CMAKE_INSTALL_PREFIX}/${bindir})
endif()
file(READ ${QUORVANE_FILL_IN} text)
# The service's unit names the program where a hand install puts it.
string(REPLACE "/usr/local/bin/quorvane-leaderboard" "${bindir}/quorvane-leaderboard" text "${text}")
string(REPLACE "{{BINDIR}}" "${bindir}" text "${text}")
string(REPLACE "{{UNITDIR}}" "${CMAKE_INSTALL_PREFIX}/lib/systemd/system" text "${text}")
file(WRITE ${QUORVANE_FILL_OUT} "${text}")
# Manual pages are kept compressed, with neither name nor time in the header, so every build is the same.
if(QUORVANE_FILL_COMPRESS)
  execute_process(COMMAND gzip -9n -f ${QUORVANE_FILL_OUT} RESULT_VARIABLE gzipped)
  if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${QUORVANE_FILL_OUT}")
  endif()
endif()

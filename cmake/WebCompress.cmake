# Writes NAME.gz (gzip -9n: no name, no time, so the same build gives the same bytes) and, when brotli is
# installed, NAME.br beside each of FILES in DIR, for the leaderboard service to send to browsers that
# take them. Each twin is written after its file, so the service sees it as new as the file.
# Usage: cmake -DDIR=... "-DFILES=a;b" -DGZIP=... [-DBROTLI=...] -DSTAMP=... -P WebCompress.cmake
foreach(file ${FILES})
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${DIR}/${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${DIR}/${file}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${DIR}/${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli failed on ${DIR}/${file}")
    endif()
  else()
    file(REMOVE ${DIR}/${file}.br)
  endif()
endforeach()
file(TOUCH ${STAMP})

# Starts the note beside the default dictionary: which word list, from which package version.
# cmake -DWORD_LIST=... -DPACKAGE=... -DNOTE=... -P RecordSource.cmake
execute_process(COMMAND dpkg-query -W "-f=\${Version}" ${PACKAGE}
                OUTPUT_VARIABLE version RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR version STREQUAL "")
  set(version "unknown (not installed as a Debian package)")
endif()
file(WRITE ${NOTE} "Built from ${WORD_LIST}, Debian package ${PACKAGE} ${version}\n")

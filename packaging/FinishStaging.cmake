# Run by cpack once it has installed each package's files in its staging folder, before it packs
# them: strips the programs and sets every file time, so the packages carry neither symbols nor
# the build's or the packing's times.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set (packaging/CPackProjectConfig.cmake.in)")
endif()

# Stripped as Debian's dh_strip strips programs: every symbol, and the compiler's .comment and
# .note sections, which nothing reads at run time.
# Each package's files are in a folder of its own, named after its component.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/*/usr/bin/*")
if(programs STREQUAL "")
  message(FATAL_ERROR "No program in ${CPACK_TEMPORARY_DIRECTORY}/*/usr/bin")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${HUELOOM_STRIP} --remove-section=.comment --remove-section=.note
                          ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The time of every file, folder and link: SOURCE_DATE_EPOCH, the newest change-log entry's.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec
                        touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)

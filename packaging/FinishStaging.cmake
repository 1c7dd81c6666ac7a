# Run by cpack once it has installed each package's files in its staging folder, before it packs
# them: strips the programs as Debian's dh_strip strips them, of every symbol and of the
# compiler's .comment and .note sections, which nothing reads at run time.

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

# Debian's build flags for the Release build, as dpkg-buildflags gives them with all of Debian's
# hardening (hardening=+all adds immediate binding, -z now, to the default set): the stack
# protector, _FORTIFY_SOURCE, format checks, RELRO; plus its reproducibility flags.
#
# The Debian flags go before the build type's, so Release's -O3 stays in force over Debian's
# -O2: the speed figures under bench/ are taken at -O3, and flags given by the user
# (CXXFLAGS at the first configure) still come last and win.
#
# Other build types leave them out: the sanitizer build is at -O0, where _FORTIFY_SOURCE does
# nothing and glibc warns about it.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT HUELOOM_SANITIZE)
  set(debian_flags_default ON)
else()
  set(debian_flags_default OFF)
endif()
option(HUELOOM_DEBIAN_FLAGS "Build with the flags of dpkg-buildflags (Release builds)"
       ${debian_flags_default})

# The value of one of dpkg-buildflags' variables, as a command-line string.
function(hueloom_dpkg_buildflag name out)
  set(options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
  if(options STREQUAL "")
    set(options "hardening=+all")
  endif()
  # Run from the source folder: the file-prefix map it gives rewrites that folder's paths.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${options}
                          ${DPKG_BUILDFLAGS} --get ${name}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

if(HUELOOM_DEBIAN_FLAGS)
  if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "HUELOOM_DEBIAN_FLAGS needs dpkg-buildflags (Debian's dpkg-dev)")
  endif()
  hueloom_dpkg_buildflag(CPPFLAGS debian_cppflags)
  hueloom_dpkg_buildflag(CXXFLAGS debian_cxxflags)
  hueloom_dpkg_buildflag(LDFLAGS debian_ldflags)
  set(CMAKE_CXX_FLAGS "${debian_cppflags} ${debian_cxxflags} ${CMAKE_CXX_FLAGS}")
  set(CMAKE_EXE_LINKER_FLAGS "${debian_ldflags} ${CMAKE_EXE_LINKER_FLAGS}")
  message(STATUS "Debian's flags: ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE}; "
                 "linker: ${CMAKE_EXE_LINKER_FLAGS}")
endif()

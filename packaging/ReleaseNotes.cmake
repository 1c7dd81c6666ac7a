# packaging/changelog is the one place where Hueloom's versions, release dates and release notes
# are written, in Debian's change-log format, newest entry first:
#
#   hueloom (0.2) unstable; urgency=medium
#
#     * A change, whose text may go on
#       over indented lines.
#
#    -- Name <address>  Wed, 16 Dec 2026 00:00:00 +0000
#
# hueloom_read_changelog(<file>) reads it and sets in the caller's scope:
#   HUELOOM_CHANGELOG_VERSION  the newest entry's version, as written
#   HUELOOM_VERSION            its upstream part (no Debian revision), for project(VERSION)
#   HUELOOM_VERSION_EPOCH      its Debian epoch (the number before ":"), empty when it has none
#   HUELOOM_DEBIAN_REVISION    its Debian revision (after the last "-"), empty when it has none
#   HUELOOM_RELEASE_DATE       the newest entry's date, YYYY-MM-DD
#   HUELOOM_RELEASE_EPOCH      the newest entry's time in seconds since 1970 (SOURCE_DATE_EPOCH)
#   HUELOOM_APPSTREAM_RELEASES the AppStream <release> elements of every entry, newest first,
#                              each with its changes as the description's list
# and stops with an error naming the line when the file does not follow the format.

# `text` with the characters XML reserves in element content written as references.
function(hueloom_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The trailer's RFC 5322 date as "YYYY-MM-DD SECONDS", read by GNU date, in UTC.
function(hueloom_changelog_date when out)
  execute_process(COMMAND date -u -d "${when}" "+%F %s" OUTPUT_VARIABLE result
                  RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "changelog: \"${when}\" is not a date")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Closes the change being collected: appends it as a list item to `items`.
macro(hueloom_changelog_end_item)
  if(NOT change STREQUAL "")
    hueloom_xml_escape("${change}" change)
    string(APPEND items "          <li>${change}</li>\n")
    set(change "")
  endif()
endmacro()

function(hueloom_read_changelog file)
  file(READ "${file}" content)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  set(releases "")
  set(version "")   # of the entry being read; empty between entries
  set(newest "")
  set(change "")
  set(items "")
  set(number 0)
  # The text is walked line by line as one string, never as a CMake list, so that the
  # semicolons of the header lines and of the notes stay text.
  while(NOT content STREQUAL "")
    string(FIND "${content}" "\n" end)
    if(end EQUAL -1)
      set(line "${content}")
      set(content "")
    else()
      string(SUBSTRING "${content}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${content}" ${end} -1 content)
    endif()
    math(EXPR number "${number} + 1")

    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([0-9][A-Za-z0-9.+~:-]*)\\) ")
      if(NOT version STREQUAL "")
        message(FATAL_ERROR "${file}:${number}: a new entry before the trailer of ${version}")
      endif()
      set(version "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  \\* (.+)$" AND NOT version STREQUAL "")
      hueloom_changelog_end_item()
      set(change "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.+)$" AND NOT change STREQUAL "")
      string(APPEND change " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- [^<]+<[^>]+>  (.+)$" AND NOT version STREQUAL "")
      hueloom_changelog_end_item()
      if(items STREQUAL "")
        message(FATAL_ERROR "${file}:${number}: the entry of ${version} lists no change")
      endif()
      hueloom_changelog_date("${CMAKE_MATCH_1}" when)
      string(REPLACE " " ";" when "${when}")
      list(GET when 0 date)
      if(newest STREQUAL "")
        set(newest "${version}")
        set(newest_date "${date}")
        list(GET when 1 newest_epoch)
      endif()
      string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n"
                             "      <description>\n        <ul>\n${items}"
                             "        </ul>\n      </description>\n    </release>\n")
      set(version "")
      set(items "")
    elseif(line MATCHES "^ *$")
      hueloom_changelog_end_item()
    else()
      message(FATAL_ERROR "${file}:${number}: not a change-log line: ${line}")
    endif()
  endwhile()
  if(NOT version STREQUAL "")
    message(FATAL_ERROR "${file}: the entry of ${version} has no trailer")
  endif()
  if(newest STREQUAL "")
    message(FATAL_ERROR "${file}: no entry")
  endif()

  # Debian's epoch ("1:") and revision ("-1") are not part of the program's own version.
  if(newest MATCHES "^(([0-9]+):)?(.+)$")
    set(epoch "${CMAKE_MATCH_2}")
    set(upstream "${CMAKE_MATCH_3}")
  endif()
  set(revision "")
  if(upstream MATCHES "^(.*)-([^-]*)$")
    set(upstream "${CMAKE_MATCH_1}")
    set(revision "${CMAKE_MATCH_2}")
  endif()
  set(HUELOOM_CHANGELOG_VERSION "${newest}" PARENT_SCOPE)
  set(HUELOOM_VERSION "${upstream}" PARENT_SCOPE)
  set(HUELOOM_VERSION_EPOCH "${epoch}" PARENT_SCOPE)
  set(HUELOOM_DEBIAN_REVISION "${revision}" PARENT_SCOPE)
  set(HUELOOM_RELEASE_DATE "${newest_date}" PARENT_SCOPE)
  set(HUELOOM_RELEASE_EPOCH "${newest_epoch}" PARENT_SCOPE)
  set(HUELOOM_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

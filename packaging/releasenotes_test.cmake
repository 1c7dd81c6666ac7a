# Tests of hueloom_read_changelog (ReleaseNotes.cmake): cmake -P releasenotes_test.cmake
# Reads small change logs written here and checks the version, dates and AppStream releases it
# gives; and that each kind of malformed change log stops the configuration with its line.
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseNotes.cmake)
set(work ${CMAKE_CURRENT_BINARY_DIR}/releasenotes_test)
file(MAKE_DIRECTORY ${work})
set(failures 0)

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what}:\n  got      [${actual}]\n  expected [${expected}]")
  endif()
endfunction()

# Two entries, newest first: a change over two lines, text the XML must escape, a semicolon in a
# note, Debian's epoch and revision in the newest version, and a date that is the day before in
# UTC.
file(WRITE ${work}/two-entries "\
hueloom (1:2.3-1) unstable; urgency=medium

  * Colour stops for <b> & <i>;
    over two lines.
  * A second change.

 -- A Maintainer <a@example.org>  Mon, 01 Jan 2024 00:30:00 +0100

hueloom (2.2) unstable; urgency=low

  * The first release.

 -- A Maintainer <a@example.org>  Fri, 15 Dec 2023 12:00:00 +0000
")
set(ENV{TZ} "UTC-14")  # a local clock a day ahead: the dates must still be UTC's
hueloom_read_changelog(${work}/two-entries)
expect_equal("changelog version" "${HUELOOM_CHANGELOG_VERSION}" "1:2.3-1")
expect_equal("program version" "${HUELOOM_VERSION}" "2.3")
expect_equal("epoch" "${HUELOOM_VERSION_EPOCH}" "1")
expect_equal("Debian revision" "${HUELOOM_DEBIAN_REVISION}" "1")
expect_equal("release date" "${HUELOOM_RELEASE_DATE}" "2023-12-31")
expect_equal("release epoch" "${HUELOOM_RELEASE_EPOCH}" "1704065400")
expect_equal("AppStream releases" "${HUELOOM_APPSTREAM_RELEASES}" "\
    <release version=\"1:2.3-1\" date=\"2023-12-31\">
      <description>
        <ul>
          <li>Colour stops for &lt;b&gt; &amp; &lt;i&gt;; over two lines.</li>
          <li>A second change.</li>
        </ul>
      </description>
    </release>
    <release version=\"2.2\" date=\"2023-12-15\">
      <description>
        <ul>
          <li>The first release.</li>
        </ul>
      </description>
    </release>
")

# Malformed change logs: each must stop with a message naming the fault and where it is.
function(expect_rejected name expected text)
  file(WRITE ${work}/bad "${text}")
  file(WRITE ${work}/read.cmake "include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ReleaseNotes.cmake)\n"
                                "hueloom_read_changelog(${work}/bad)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${work}/read.cmake
                  RESULT_VARIABLE failed ERROR_VARIABLE error OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")  # CMake wraps long messages
  string(FIND "${error}" "${expected}" at)
  if(NOT failed)
    message(SEND_ERROR "${name}: the change log was accepted")
  elseif(at EQUAL -1)
    message(SEND_ERROR "${name}: expected \"${expected}\" in: ${error}")
  endif()
endfunction()

set(header "hueloom (0.2) unstable; urgency=medium\n\n")
set(change "  * A change.\n\n")
set(trailer " -- A Maintainer <a@example.org>  Wed, 16 Dec 2026 00:00:00 +0000\n")
expect_rejected("empty" "bad: no entry" "")
expect_rejected("no trailer" "the entry of 0.2 has no trailer" "${header}${change}")
expect_rejected("no change" "bad:3: the entry of 0.2 lists no change" "${header}${trailer}")
expect_rejected("stray text" "bad:3: not a change-log line: A change." "${header}A change.\n")
expect_rejected("two headers" "bad:5: a new entry before the trailer of 0.2"
                "${header}${change}${header}")
expect_rejected("bad date" "\"Wed, 99 Dec 2026\" is not a date"
                "${header}${change} -- A Maintainer <a@example.org>  Wed, 99 Dec 2026\n")

// Screenshots of a page by Firefox (Debian's firefox-esr, headless) and by WebKit (WebKitGTK
// through tests/webkitshot.py, in an offscreen window under Xvfb), beside chromium's in
// browsershot.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "codeout/codetest_util.h"
#include "imagefile/exporttest_util.h"
#include "tests/browsershot.h"

namespace engineshot {

using browsershot::FindProgram;
using browsershot::Quoted;
using exporttest::TTempFolder;

// Firefox's preferences for a screenshot that shows the page's own colours, one CSS pixel to a
// pixel: no scale from the screen's resolution, no colour management (which would take CSS
// colours from sRGB into a display profile), and nothing that starts on its own and reaches for
// the network or delays the first paint.
inline const char* const kFirefoxPreferences = R"(user_pref("layout.css.devPixelsPerPx", "1.0");
user_pref("gfx.color_management.mode", 0);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("app.normandy.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
)";

// Runs the command (with standard output and error to files in the folder); fails the test when
// it fails.
inline void RunShot(const TTempFolder& folder, const std::string& command) {
  const std::string full =
      command + " >" + Quoted(folder.File("shot.out")) + " 2>" + Quoted(folder.File("shot.err"));
  const int status = std::system(full.c_str());
  EXPECT_EQ(status, 0) << full << "\n"
                       << exporttest::ReadText(folder.File("shot.out"))
                       << exporttest::ReadText(folder.File("shot.err"));
}

// Headless Firefox's screenshot of the file in a window of the given size, with a fresh profile
// of its own; nullopt (and a failure) when firefox-esr is missing or gives no shot of that size.
inline std::optional<codetest::TDecodedPng> FirefoxScreenshot(const TTempFolder& folder,
                                                              const std::string& file, int width,
                                                              int height) {
  const std::string firefox = FindProgram("firefox-esr");
  if (firefox.empty()) {
    ADD_FAILURE() << "firefox-esr is missing: the Firefox tests need Debian's package firefox-esr "
                     "(listed in packages.txt; make test installs it)";
    return std::nullopt;
  }
  const std::string profile = folder.File("firefox-profile");
  std::filesystem::create_directories(profile);
  std::ofstream(profile + "/user.js") << kFirefoxPreferences;
  const std::string shot = folder.File("firefox.png");
  RunShot(folder, "HOME=" + Quoted(folder.File("")) + " MOZ_CRASHREPORTER_DISABLE=1 timeout 120 " +
                      Quoted(firefox) + " --headless --no-remote -profile " + Quoted(profile) +
                      " --screenshot " + Quoted(shot) + " --window-size=" + std::to_string(width) +
                      "," + std::to_string(height) + " " + Quoted("file://" + file));
  return browsershot::ReadShot(shot, width, height);
}

// WebKitGTK's snapshot of the file in a view of the given size (tests/webkitshot.py under
// xvfb-run); nullopt (and a failure) when WebKitGTK, its Python bindings or Xvfb are missing or
// it gives no shot of that size.
inline std::optional<codetest::TDecodedPng> WebKitScreenshot(const TTempFolder& folder,
                                                             const std::string& script,
                                                             const std::string& file, int width,
                                                             int height) {
  const std::string xvfb = FindProgram("xvfb-run");
  if (xvfb.empty()) {
    ADD_FAILURE() << "xvfb-run is missing: the WebKit tests need Debian's package xvfb (listed in "
                     "packages.txt; make test installs it)";
    return std::nullopt;
  }
  // Debian's own Python, whose gi module has the packages' bindings (python3-gi,
  // gir1.2-webkit2-4.1); the script says which of them is missing.
  const std::string shot = folder.File("webkit.png");
  RunShot(folder, "HOME=" + Quoted(folder.File("")) + " timeout 120 " + Quoted(xvfb) +
                      " -a -s '-screen 0 640x480x24' /usr/bin/python3 " + Quoted(script) + " " +
                      Quoted(file) + " " + Quoted(shot) + " " + std::to_string(width) + " " +
                      std::to_string(height));
  return browsershot::ReadShot(shot, width, height);
}

}  // namespace engineshot

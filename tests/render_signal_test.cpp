// hueloom-render stopped by a signal half-way through a large save: the temporary file beside
// the output goes, and the tool ends as that signal ends a program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "imagefile/exporttest_util.h"

namespace {

using exporttest::TTempFolder;

// A bar of 5000 x 5000 pixels: its BMP file holds 75 MB, long enough to write to be caught.
constexpr const char* kLargeBarPreset = R"(<?xml version="1.0" encoding="iso-8859-1"?>
<GradientLineFile>
  <settings>
    <height>5000</height>
    <width>5000</width>
    <direction>1</direction>
    <g1s>#ff0000</g1s>
    <g1e>#00ff00</g1e>
    <g2s>#0000ff</g2s>
    <g2e>#ffffff</g2e>
    <percentage>0.5</percentage>
    <gpos1>1</gpos1>
    <gpos2>0</gpos2>
  </settings>
</GradientLineFile>
)";

bool HasTemporaryFile(const TTempFolder& folder) {
  for (const std::string& name : folder.Names())
    if (name.starts_with(".hueloom-")) return true;
  return false;
}

// Starts the tool with the signals at their defaults, as a shell starts a command.
pid_t StartTool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(HUELOOM_RENDER)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
    ::execv(HUELOOM_RENDER, argv.data());
    ::_exit(127);
  }
  return child;
}

TEST(RenderToolSignals, SaveStoppedBySignalLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    TTempFolder folder;
    exporttest::WriteFile(folder.File("large.glp"), kLargeBarPreset);
    exporttest::WriteFile(folder.File("large.bmp"), "former");
    const pid_t tool = StartTool({"-p", folder.File("large.glp"), folder.File("large.bmp")});
    ASSERT_GT(tool, 0);
    int status = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!HasTemporaryFile(folder) && std::chrono::steady_clock::now() < deadline) {
      if ((ended = ::waitpid(tool, &status, WNOHANG) == tool)) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!ended) {
      ::kill(tool, signal);
      ASSERT_EQ(::waitpid(tool, &status, 0), tool);
    }
    EXPECT_FALSE(ended) << "the save ended before the signal; exit status " << status;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"large.bmp", "large.glp"}));
    EXPECT_EQ(exporttest::ReadText(folder.File("large.bmp")), "former");
  }
}

}  // namespace

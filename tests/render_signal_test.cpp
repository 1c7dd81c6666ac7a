// hueloom-render stopped by a signal half-way through a large save: the temporary file beside
// the output goes, as does the scratch folder of an output named -, and the tool ends as that
// signal ends a program. A file over the size limit is an error, not a silent end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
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

// The signals whose default action ends a program, as a user or the system sends them.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE, SIGQUIT,
                                  SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ};

// The folder may go at any moment, with the tool that made it.
bool HasTemporaryFile(const std::string& folder) {
  std::error_code gone;
  for (const auto& entry : std::filesystem::directory_iterator(folder, gone))
    if (entry.path().filename().string().starts_with(".hueloom-")) return true;
  return false;
}

bool HasTemporaryFile(const TTempFolder& folder) { return HasTemporaryFile(folder.File("")); }

// Starts the tool with the signals at their defaults, as a shell starts a command, and without
// core files; `setUp` runs in the child before the tool starts.
pid_t StartTool(
    const std::vector<std::string>& arguments, const std::function<void()>& setUp = [] {}) {
  std::vector<char*> argv{const_cast<char*>(HUELOOM_RENDER)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    for (const int signal : kEndingSignals) ::signal(signal, SIG_DFL);
    const rlimit noCoreFile{0, 0};  // SIGQUIT and SIGXCPU would leave one
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
    setUp();
    ::execv(HUELOOM_RENDER, argv.data());
    ::_exit(127);
  }
  return child;
}

// Waits until `ready()` or the tool's end, at most two minutes; true when `ready()` came first.
bool WaitUntil(pid_t tool, int& status, const std::function<bool()>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!ready() && std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(tool, &status, WNOHANG) == tool) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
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
    const bool running = WaitUntil(tool, status, [&] { return HasTemporaryFile(folder); });
    if (running) {
      ::kill(tool, signal);
      ASSERT_EQ(::waitpid(tool, &status, 0), tool);
    }
    EXPECT_TRUE(running) << "the save ended before the signal; exit status " << status;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"large.bmp", "large.glp"}));
    EXPECT_EQ(exporttest::ReadText(folder.File("large.bmp")), "former");
  }
}

// The output named - is written whole in a scratch folder under $TMPDIR before its bytes go out.
// Whether the tool ends by itself or is stopped while it writes that file or while it sends its
// bytes, $TMPDIR is left as it was found: empty.
TEST(RenderToolSignals, OutputToStandardOutputLeavesNoScratchFolder) {
  enum TMoment { kRunToTheEnd, kWhileTheScratchFileIsWritten, kWhileTheBytesAreSent };
  struct TScratchCase {
    TMoment moment;
    int signal;
  };
  std::vector<TScratchCase> cases = {{kRunToTheEnd, 0},
                                     {kWhileTheScratchFileIsWritten, SIGINT},
                                     {kWhileTheScratchFileIsWritten, SIGTERM},
                                     {kWhileTheScratchFileIsWritten, SIGHUP}};
  // SIGPIPE is ignored while the bytes are sent (a reader that goes away is an error with a
  // message), and SIGXFSZ always.
  for (const int signal : kEndingSignals)
    if (signal != SIGPIPE && signal != SIGXFSZ) cases.push_back({kWhileTheBytesAreSent, signal});
  for (const TScratchCase& c : cases) {
    SCOPED_TRACE(std::string(c.moment == kRunToTheEnd                    ? "run to the end"
                             : c.moment == kWhileTheScratchFileIsWritten ? "while written"
                                                                         : "while sent") +
                 (c.signal != 0 ? std::string(", ") + strsignal(c.signal) : ""));
    TTempFolder tmpdir;
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    // Larger than the pipe's buffer, so that the tool waits in the middle of sending its bytes;
    // the largest bar when the scratch file itself must take long to write.
    const std::string size = c.moment == kWhileTheScratchFileIsWritten ? "5000x5000" : "600x600";
    const pid_t tool = StartTool({"--size", size, "--format", "bmp", "-"}, [&] {
      ::setenv("TMPDIR", tmpdir.File("").c_str(), 1);
      ::dup2(output[1], STDOUT_FILENO);
      ::close(output[0]);
    });
    ASSERT_GT(tool, 0);
    ::close(output[1]);
    int status = 0;
    std::size_t received = 0;
    char buffer[65536];
    if (c.moment == kRunToTheEnd) {
      for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) received += got;
      ASSERT_EQ(::waitpid(tool, &status, 0), tool);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
      EXPECT_EQ(received, 54u + 600 * 600 * 3) << "the whole BMP file";
    } else {
      const bool running = c.moment == kWhileTheBytesAreSent
                               ? ::read(output[0], buffer, 1) == 1
                               : WaitUntil(tool, status, [&] {
                                   for (const std::string& scratch : tmpdir.Names())
                                     if (HasTemporaryFile(tmpdir.File(scratch))) return true;
                                   return false;
                                 });
      EXPECT_TRUE(running) << "the tool ended before the signal";
      ::kill(tool, c.signal);
      ASSERT_EQ(::waitpid(tool, &status, 0), tool);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "wait status " << status;
    }
    ::close(output[0]);
    EXPECT_EQ(tmpdir.Names(), std::vector<std::string>{}) << "the scratch folder is gone";
  }
}

// Beyond the file size limit (ulimit -f) a write fails with EFBIG: an error with a message and
// exit status 1, and nothing left behind, for a file as for the output named -.
TEST(RenderToolSignals, FileOverTheSizeLimitIsAnError) {
  for (const bool standardOutput : {false, true}) {
    SCOPED_TRACE(standardOutput ? "output named -" : "file");
    TTempFolder folder;
    TTempFolder tmpdir;
    const std::vector<std::string> arguments =
        standardOutput ? std::vector<std::string>{"--size", "1000x1000", "--format", "bmp", "-"}
                       : std::vector<std::string>{"--size", "1000x1000", folder.File("large.bmp")};
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t tool = StartTool(arguments, [&] {
      const rlimit limit{1000 * 1024, RLIM_INFINITY};  // ulimit -f 1000
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::setenv("TMPDIR", tmpdir.File("").c_str(), 1);
      const int nowhere = ::open("/dev/null", O_WRONLY);
      ::dup2(nowhere, STDOUT_FILENO);
      ::dup2(errors[1], STDERR_FILENO);
      ::close(errors[0]);
    });
    ASSERT_GT(tool, 0);
    ::close(errors[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;)
      message.append(buffer, got);
    ::close(errors[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(tool, &status, 0), tool);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    EXPECT_TRUE(message.starts_with("hueloom-render: ")) << message;
    EXPECT_TRUE(message.ends_with(": File too large\n")) << message;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
    EXPECT_EQ(tmpdir.Names(), std::vector<std::string>{});
  }
}

}  // namespace

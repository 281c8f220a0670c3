// The game binary against hostile users and CI jobs: signals, unwritable
// targets, broken data files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "game_run.h"
#include "main/main.h"

namespace {

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts the headless game with no frame limit, waits for its first trace
// lines, sends the signal and reports the exit code (-1 when it did not end
// within ten seconds; it is then killed).
int ExitCodeAfterSignal(int signal, const char* record = nullptr) {
  int out[2];
  if (pipe(out) != 0) return -2;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (record) {
      execl(GAME_BINARY, GAME_BINARY, "--headless", "--trace", "--record", record,
            static_cast<char*>(nullptr));
    } else {
      execl(GAME_BINARY, GAME_BINARY, "--headless", "--trace", static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(out[1]);
  // Keep reading so a full pipe never blocks the game.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  std::string seen;
  bool sent = false;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    char buffer[65536];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) seen.append(buffer, static_cast<size_t>(n));
    if (!sent && seen.find("frame=20 ") != std::string::npos) {
      kill(pid, signal);
      sent = true;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(out[0]);
      return -1;
    }
    pollfd p{out[0], POLLIN, 0};
    poll(&p, 1, 10);
  }
  close(out[0]);
  if (!sent) return -3;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Signals, InterruptAndTerminateEndAHeadlessRunAtAFrameEnd) {
  EXPECT_EQ(ExitCodeAfterSignal(SIGTERM), 0);
  EXPECT_EQ(ExitCodeAfterSignal(SIGINT), 0);
}

}  // namespace

/*
 * Runs a client program as a child process and talks to it over two pipes: commands go to its
 * standard input as text lines, and its standard output comes back as lines of JSON. The pipe is
 * read inside ReadEvent, which WaitFor and Drain call; both append what they get to one history,
 * with a parallel flag for what a wait has handed out. Quit and Kill close the command pipe, reap
 * the process and record an exit status, which makes later calls of either return at once.
 */
#include "tests/driver/DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Vevidu::Game::Testing {
namespace {

constexpr const char* kSettingsVariable = "PELLMORA_ENVIRONMENT_SETTINGS";

// The test's own environment with the settings file named.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& settingsFile) {
  std::vector<std::string> variables;
  const std::string prefix = std::string(kSettingsVariable) + "=";
  for (char** variable = environ; *variable != nullptr; ++variable) {
    // The prefix ends in "=", so a variable whose name merely begins the same is kept. Leaving an
    // inherited value in would put the name in the list twice.
    if (std::strncmp(*variable, prefix.c_str(), prefix.size()) != 0) variables.emplace_back(*variable);
  }
  variables.push_back(prefix + settingsFile.string());
  return variables;
}

// The pointers borrow the strings' own buffers, so `texts` must stay alive and unchanged until the
// spawn has returned. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

DriverProcess::DriverProcess(const std::filesystem::path& program, const std::filesystem::path& dataDirectory,
                             const std::string& deviceId, const std::filesystem::path& settingsFile,
                             const std::vector<std::string>& extraArguments)
    : logFile_(dataDirectory.string() + ".log") {
  // A client that died must fail the test, not end it.
  std::signal(SIGPIPE, SIG_IGN);
  std::filesystem::create_directories(dataDirectory);
  std::array<int, 2> toChild{};
  std::array<int, 2> fromChild{};
  // Close-on-exec keeps the child from inheriting the parent's ends; with its own copy of the
  // command pipe's write end it would not see end of file when the parent closes. The copies made
  // by dup2 lose the flag and survive.
  if (::pipe2(toChild.data(), O_CLOEXEC) != 0 || ::pipe2(fromChild.data(), O_CLOEXEC) != 0)
    throw std::runtime_error("No pipes for the test client");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> arguments = {program.string(), "--data-dir", dataDirectory.string(), "--device-id",
                                        deviceId};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  std::vector<std::string> variables = ChildEnvironment(settingsFile);
  auto argv = Pointers(arguments);
  auto envp = Pointers(variables);
  const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // With the parent's copy of the child's write end closed, a read on `output_` can report end of
  // file once the child is gone.
  input_ = toChild[1];
  output_ = fromChild[0];
  // posix_spawn returns the error number itself and need not set errno.
  if (spawned != 0) {
    pid_ = -1;
    throw std::runtime_error("The test client " + program.string() + " did not start: " + std::strerror(spawned));
  }
}

DriverProcess::~DriverProcess() {
  Quit();
  if (output_ >= 0) ::close(output_);
}

void DriverProcess::Send(const std::string& command) {
  if (input_ < 0) return;
  const std::string line = command + "\n";
  // A pipe takes a short line whole; a client that went away answers EPIPE, seen by the next wait.
  [[maybe_unused]] const ssize_t written = ::write(input_, line.data(), line.size());
}

// Lines already buffered are served first, even after the deadline, so one chunk with three lines
// answers three calls. An unfinished line stays in `pending_` for the next chunk.
std::optional<nlohmann::json> DriverProcess::ReadEvent(std::chrono::steady_clock::time_point until) {
  for (;;) {
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      // With exceptions off, a line that is not JSON parses to a discarded value, which is no
      // object and is skipped.
      auto event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_object() && event.contains("event")) return event;
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || output_ < 0) return std::nullopt;
    pollfd ready{.fd = output_, .events = POLLIN, .revents = 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    // The time left is worked out again on the next round, so signals do not stretch the deadline.
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    std::array<char, 4096> chunk{};
    const ssize_t read = ::read(output_, chunk.data(), chunk.size());
    if (read <= 0) {
      ::close(output_);
      output_ = -1;
      return std::nullopt;
    }
    pending_.append(chunk.data(), static_cast<std::size_t>(read));
  }
}

std::optional<nlohmann::json> DriverProcess::WaitFor(const std::string& event, std::chrono::milliseconds timeOut) {
  const auto until = std::chrono::steady_clock::now() + timeOut;
  std::size_t looked = 0;
  for (;;) {
    // Earlier events come first: after a wait for B has read A and B, a later wait for A finds it
    // here without reading.
    for (; looked < seen_.size(); ++looked) {
      if (!taken_[looked] && seen_[looked]["event"] == event) {
        taken_[looked] = true;
        return seen_[looked];
      }
    }
    auto next = ReadEvent(until);
    if (!next) return std::nullopt;
    seen_.push_back(std::move(*next));
    taken_.push_back(false);
  }
}

void DriverProcess::Drain(std::chrono::milliseconds duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  while (auto next = ReadEvent(until)) {
    seen_.push_back(std::move(*next));
    taken_.push_back(false);
  }
}

std::size_t DriverProcess::Count(const std::string& event) const {
  std::size_t count = 0;
  for (const auto& seen : seen_) count += seen["event"] == event ? 1 : 0;
  return count;
}

int DriverProcess::Quit(std::chrono::milliseconds timeOut) {
  // Covers a second call, a call after Kill and the destructor's call after either.
  if (exitStatus_ || pid_ < 0) return exitStatus_.value_or(-1);
  Send("quit");
  ::close(input_);
  input_ = -1;
  const auto until = std::chrono::steady_clock::now() + timeOut;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      exitStatus_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // An exit code of 3 gives 3; death by a signal gives -1.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return *exitStatus_;
}

// `output_` stays open, so events written before the kill can still be read.
void DriverProcess::Kill() {
  if (exitStatus_ || pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  exitStatus_ = -1;
  ::close(input_);
  input_ = -1;
}

}  // namespace Vevidu::Game::Testing

#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Vevidu::Game::Testing {

// A test's handle on one test client process (pellmora-driver): starts it
// over its own data directory with its own device id and the settings file
// naming the services, sends it commands and waits for its milestones. Its
// standard error (the client's log) goes to a file beside the data
// directory. The process is asked to quit when the handle goes, and killed
// if it has not ended within a few seconds.
class DriverProcess {
 public:
  // `arguments` go after the data directory and the device id (a seed, say).
  DriverProcess(const std::filesystem::path& program, const std::filesystem::path& dataDirectory,
                const std::string& deviceId, const std::filesystem::path& settingsFile,
                const std::vector<std::string>& arguments = {});
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  void Send(const std::string& command);
  // The next milestone named `event`, skipping others (kept in Seen); empty
  // when the time-out comes first or the process ended.
  std::optional<nlohmann::json> WaitFor(const std::string& event,
                                        std::chrono::milliseconds timeOut = std::chrono::seconds(40));
  // Reads what arrives for that long.
  void Drain(std::chrono::milliseconds duration);
  // Asks it to quit and waits for its exit status; -1 when it had to be killed.
  int Quit(std::chrono::milliseconds timeOut = std::chrono::seconds(20));
  // Ends it at once, as a crash or the system would: nothing of it runs on.
  void Kill();

  // Every milestone read so far, in order.
  const std::vector<nlohmann::json>& Seen() const { return seen_; }
  std::size_t Count(const std::string& event) const;
  const std::filesystem::path& LogFile() const { return logFile_; }

 private:
  // One line or nothing within the time given.
  std::optional<nlohmann::json> ReadEvent(std::chrono::steady_clock::time_point until);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  std::vector<nlohmann::json> seen_;
  // Which of them a WaitFor has handed out already.
  std::vector<bool> taken_;
  std::filesystem::path logFile_;
  std::optional<int> exitStatus_;
};

}  // namespace Vevidu::Game::Testing

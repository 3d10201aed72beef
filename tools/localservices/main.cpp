// pellmora-services: the local stand-in of the maker's services and content
// host, on one HTTPS port of 127.0.0.1, until interrupted.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/localservices/ServiceHost.h"

namespace {

// The type a signal handler may portably write; volatile makes the waiting loop in main read it
// afresh each time round.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag, since little else is allowed inside a handler. Stopping the host and
// removing the port files is left to main.
void OnSignal(int) { stopRequested = 1; }

// Answers the exit status for a wrong command line, 2, apart from the 1 that main returns when the
// host fails.
int Usage() {
  std::cerr << "usage: pellmora-services --data-dir DIR --seeds DIR --content-pack FILE [--port N] [--env NAME]\n"
               "       [--control-port N]\n"
               "  Serves HTTPS on 127.0.0.1; the authority to trust is DIR/ca.pem, the port is written to\n"
               "  DIR/port once it listens. The control port (faults, clock, request log) is off unless given;\n"
               "  0 picks a free one, written to DIR/control-port. Storage URLs and promotion vouchers are\n"
               "  signed with the key in DIR/url-signing.key, made on first start; the social service's\n"
               "  integrity salt, which the game's settings must hold as \"session_id\" and the link service\n"
               "  checks as well, is DIR/integrity-salt, made on first start. The sign-in stand-ins' tokens\n"
               "  are checked with the key in DIR/signin-signing.key, made on first start, which the game's\n"
               "  local settings must hold. The help requests' payloads are signed with the build constant in\n"
               "  DIR/build-constant, made on first start, which the game's settings must hold as\n"
               "  \"xcode_build_version\".\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using Vevidu::Tools::LocalServices::ServiceHost;
  ServiceHost::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Each option takes a value, so an argument with nothing after it is an error whatever its
    // name.
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--data-dir") {
      options.DataDirectory = value;
    } else if (arg == "--seeds") {
      options.SeedsDirectory = value;
    } else if (arg == "--content-pack") {
      options.ContentPack = value;
    } else if (arg == "--port") {
      options.Port = static_cast<unsigned short>(std::stoi(value));
    } else if (arg == "--control-port") {
      options.ControlPort = static_cast<unsigned short>(std::stoi(value));
    } else if (arg == "--env") {
      options.EnvName = value;
    } else {
      return Usage();
    }
  }
  if (options.DataDirectory.empty() || options.SeedsDirectory.empty()) return Usage();
  // Installed before the host starts, so an interrupt during the start does not kill the process:
  // the flag is already set when the loop is reached, and the host is stopped in the usual order.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    ServiceHost host(options);
    host.Start();
    // Writes the port the host reports, not the one asked for, as the two differ when 0 was given.
    if (options.ControlPort) std::ofstream(options.DataDirectory / "control-port") << host.ControlPort() << "\n";
    // Written last, so a reader that sees the port finds the host listening.
    std::ofstream(options.DataDirectory / "port") << host.Port() << "\n";
    // std::endl flushes, so a process reading this through a pipe gets the line before the wait
    // begins.
    std::cout << "pellmora-services listening on " << host.BaseUrl() << "; trust " << host.CaFile().string()
              << std::endl;
    while (!stopRequested) pause();
    host.Stop();
    // Removing a file that does not exist is no error, so the control port's file needs no check
    // for whether that port was on.
    std::filesystem::remove(options.DataDirectory / "port");
    std::filesystem::remove(options.DataDirectory / "control-port");
  } catch (const std::exception& error) {
    // Reached when the host cannot be built or started, among other failures, so a script sees a
    // message and a failing status.
    std::cerr << "pellmora-services: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

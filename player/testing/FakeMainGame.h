#pragma once

#include <string>
#include <vector>

#include "player/ports/IMainGame.h"

namespace Vevidu::Game {

// Records the panics it is asked to show. Use it where a test checks that a
// failure panics, or that nothing did.
class FakeMainGame : public IMainGame {
 public:
  struct PanicCall {
    std::string Header;
    std::string Body;
    std::string Message;
    PanicSolution Solution;
  };

  void Panic(const std::string& header, const std::string& body, const std::string& message,
             PanicSolution solution) override {
    Panics.push_back({header, body, message, solution});
  }

  std::vector<PanicCall> Panics;
};

}  // namespace Vevidu::Game

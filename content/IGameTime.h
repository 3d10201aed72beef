#pragma once

#include "common/DateTime.h"

namespace Vevidu::Game {

// The game clock as content reads it (`GameTime` of the shell's time manager):
// server time plus elapsed time plus the developer offset, in UTC and in
// device local time.
class IGameTime {
 public:
  virtual ~IGameTime() = default;
  virtual Common::DateTime Now() const = 0;
  virtual Common::DateTime NowLocal() const = 0;
};

// Where content finds the game clock. The time manager installs its clock at
// start-up; until then the device clock answers.
class GameTimeSource {
 public:
  static const IGameTime& Current();
  static void Set(const IGameTime* gameTime);

  // Installs a clock for a scope and restores the previous one after, for tests.
  class Scope {
   public:
    explicit Scope(const IGameTime& gameTime);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const IGameTime* previous_;
  };
};

}  // namespace Vevidu::Game

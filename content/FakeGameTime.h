#pragma once

#include "content/IGameTime.h"

namespace Vevidu::Game {

// A game clock that tests set by hand; installed for its lifetime.
class FakeGameTime : public IGameTime {
 public:
  FakeGameTime(Common::DateTime now, Common::DateTime nowLocal) : now_(now), nowLocal_(nowLocal), scope_(*this) {}

  Common::DateTime Now() const override { return now_; }
  Common::DateTime NowLocal() const override { return nowLocal_; }
  void Set(Common::DateTime now, Common::DateTime nowLocal) {
    now_ = now;
    nowLocal_ = nowLocal;
  }

 private:
  Common::DateTime now_;
  Common::DateTime nowLocal_;
  GameTimeSource::Scope scope_;
};

}  // namespace Vevidu::Game

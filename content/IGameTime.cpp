/*
 * Holds one process-wide pointer to the game clock, which Current reads on every call and falls
 * back to the device clock when it is null.
 */
#include "content/IGameTime.h"

namespace Vevidu::Game {
namespace {

class DeviceTime : public IGameTime {
 public:
  Common::DateTime Now() const override { return Common::DateTime::UtcNow(); }
  Common::DateTime NowLocal() const override { return Common::DateTime::Now(); }
};

const DeviceTime deviceTime;
// Borrowed, not owned: an installed clock must outlive its installation.
const IGameTime* installed = nullptr;

}  // namespace

const IGameTime& GameTimeSource::Current() { return installed != nullptr ? *installed : deviceTime; }

void GameTimeSource::Set(const IGameTime* gameTime) { installed = gameTime; }

GameTimeSource::Scope::Scope(const IGameTime& gameTime) : previous_(installed) { installed = &gameTime; }

// Nested scopes must end in reverse order, or an older clock is put back.
GameTimeSource::Scope::~Scope() { installed = previous_; }

}  // namespace Vevidu::Game

#pragma once

#include <cstdint>
#include <optional>

#include "player/ports/MOTD.h"
#include "services/social/liveops/BaseLiveOpsEffect.h"

namespace Vevidu::Services::Social {

// A message of the day that lives as long as its window: its live date and
// id come from the instance. It is handed to the messages manager as soon as
// its instance has read, whatever the window; the message's live date
// decides when it shows.
class MOTDLiveOpsEffect : public BaseLiveOpsEffect {
 public:
  // Keeps these ids apart from the other messages of the day.
  static constexpr std::int64_t LiveOpsMotdOffset = 300000000;

  const std::optional<Game::MOTD>& Motd() const { return motd_; }

  void OnParsedSuccessfully() override;

 protected:
  bool ParseEffect(const Common::JsonValue& raw) override;

 private:
  std::optional<Game::MOTD> motd_;
};

}  // namespace Vevidu::Services::Social

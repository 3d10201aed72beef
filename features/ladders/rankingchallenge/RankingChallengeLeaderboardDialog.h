#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/events/EventLeaderboard.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Services::Social {
class EventInstance;
struct EventRewardTier;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class RankingChallengeDateLabel;
class RankingChallengeLeaderboardView;
class StateSwitch;

// A day's or the week's board. Before its event has ended it only shows the
// board; after, closing it is the claim: the event-over command with the
// tier the player reached, the celebration of the rewards and the
// achievement report, and only then does `Display` complete. A close before
// the board has given the player's row claims nothing and resolves nothing,
// and so does the close of a board opened while its event ran: it shows the
// standings from before the end, and the result stays owed.
class RankingChallengeLeaderboardDialog : public BaseDialog {
  ENGINE_COMPONENT(RankingChallengeLeaderboardDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, buttonStateSwitch, leaderboardView, dayLabel)
 public:
  using EventInstance = Services::Social::EventInstance;
  static constexpr const char* Asset = "UI/RankingChallenge/RankingChallengeLeaderboardDialog";

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<StateSwitch> buttonStateSwitch;
  Engine::Ref<RankingChallengeLeaderboardView> leaderboardView;
  Engine::Ref<RankingChallengeDateLabel> dayLabel;
  std::optional<Services::Social::EventLeaderboardMember> playerMember;
  const Services::Social::EventRewardTier* rewardTier = nullptr;

  // The week's board when `dailyEvent` is null; true once it has closed.
  static Engine::Task<bool> Display(const EventInstance* weeklyEvent, const EventInstance* dailyEvent);

  void Show() override;
  void Close() override;
  // Completes when the board and the player's tier are loaded.
  Engine::Task<void> Loaded() const;

 private:
  Engine::Task<void> Setup();
  Engine::Task<void> Claim();
  void ShowButtons(bool shown);

  std::optional<Engine::Task<void>> setup_;
  // The event had ended when the board was asked for, so the row shown is the final one.
  bool showsFinalResult_ = false;
  bool closing_ = false;
};

}  // namespace Vevidu::Game

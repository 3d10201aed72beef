#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class LeagueLeaderboardCell;
class StateSwitch;
class TextLabel;

// One slot of the ways to earn points.
struct LeagueReminderCupActions {
  Engine::Ref<Engine::Node> Container;
  Engine::Ref<TextLabel> LeagueActionName;
  Engine::Ref<TextLabel> LeagueActionPoints;
};

enum class LeaderboardReminderState { First = 0, AlmostFirst = 1, AlmostPromotion = 2 };

class LeagueReminderDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Leagues/LeagueReminderDialog";

  LeagueReminderDialogParams(std::shared_ptr<Engine::Promise<bool>> promise,
                             std::vector<Services::Social::EventLeaderboardMember> leaderboardMembers,
                             LeaderboardReminderState state, Services::Social::LeagueTier tier)
      : Promise(std::move(promise)),
        LeaderboardMembers(std::move(leaderboardMembers)),
        State(state),
        Tier(std::move(tier)) {
    AssetName = Asset;
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // In state First the top rows with the player first; otherwise the rows to
  // compare with and the player's own row last.
  std::vector<Services::Social::EventLeaderboardMember> LeaderboardMembers;
  LeaderboardReminderState State;
  // The player's tier now.
  Services::Social::LeagueTier Tier;
};

// A prompt during a season: the player beside the leader, beside the last
// promotion place, or at the top; the points still missing, the season's
// time left and the ways to earn points. It closes itself when the season
// ends while it is open, and holds the ad banner down while it is open.
class LeagueReminderDialog : public BaseDialog {
  ENGINE_COMPONENT(LeagueReminderDialog)
 public:
  static constexpr float RefreshSeconds = 0.5F;

  static Engine::Task<bool> Display(std::vector<Services::Social::EventLeaderboardMember> leaderboardMembers,
                                    LeaderboardReminderState state, Services::Social::LeagueTier tier);
  static const char* StateName(LeaderboardReminderState state);

  void Show() override;
  void Close() override;
  void RenderTimeLeft();
  void VisitRefs(Engine::RefVisitor& visitor) override;

  Engine::Ref<TextLabel> AlmostFirstText;
  Engine::Ref<TextLabel> AlmostPromotionText;
  Engine::Ref<TextLabel> TimeLeftLabel;
  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  std::vector<Engine::Ref<LeagueLeaderboardCell>> FirstPlaceStateCells;
  std::vector<Engine::Ref<LeagueLeaderboardCell>> AlmostFirstStateCells;
  std::vector<Engine::Ref<LeagueLeaderboardCell>> AlmostPromotionStateCells;
  // Plain records: their parts are referenced one by one.
  std::vector<LeagueReminderCupActions> Actions;

 protected:
  void OnUpdate() override;

 private:
  void RenderMembers();
  void RenderActions();

  std::shared_ptr<LeagueReminderDialogParams> parameters_;
  float lastUpdated_ = -1;
  bool closed_ = false;
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game

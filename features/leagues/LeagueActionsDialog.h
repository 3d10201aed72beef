#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/widgets/ListCellData.h"
#include "ui/widgets/ListCellItem.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ScrollingListView;
class TextLabel;
class LeagueActionsDialog;

class LeagueActionsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Leagues/LeagueActionsDialogQuarn";
  LeagueActionsDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// One listed scoring action.
class LeagueActionCellData : public ListCellData {
 public:
  std::string Action;
  std::int32_t Points = 0;
  // May be empty: the icon is then named after the action.
  std::string Icon;
  Services::Social::LeagueScoringAction ScoringAction;
  Engine::Ref<LeagueActionsDialog> ContainingDialog;
};

// How to earn league points: every scoring action of the league's
// configuration not hidden from the list, with its points, and while a
// live-ops league-points bonus applies, the bonus and its countdown. A row
// jumps to its action. It only reads; it holds the ad banner down while open.
class LeagueActionsDialog : public BaseDialog {
  ENGINE_COMPONENT(LeagueActionsDialog)
  ENGINE_REFS(BaseDialog, ActionList)
 public:
  static constexpr const char* PlaySource = "league_action_dialog";

  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  static bool IsActionUnlocked(const Services::Social::LeagueScoringAction& /*action*/) { return true; }
  void OnLeagueActionItemClicked(const Services::Social::LeagueScoringAction& action);

  Engine::Ref<ScrollingListView> ActionList;

 private:
  std::shared_ptr<LeagueActionsDialogParams> parameters_;
  BannerSuppression banner_;
};

// A row of the actions dialog; it re-reads the bonus every half second of
// real time while shown, so the countdown follows the live-ops calendar.
class LeagueActionLineItem : public ListCellItem {
  ENGINE_COMPONENT(LeagueActionLineItem)
  ENGINE_REFS(ListCellItem, TitleLabel, DescriptionLabel, ActionImage, PointLabel, BonusState, BonusTimeRemaining,
              BonusAmount, BonusPointLabel)
 public:
  static constexpr const char* IconFolder = "UI/Leagues/Actions/";
  static constexpr float RefreshSeconds = 0.5F;

  void OnNewDataReceived() override;
  void RenderPointsWithBonus();
  void OnDeepLinkClicked();
  // The sprite path of the row's icon.
  static std::string IconPath(const LeagueActionCellData& data);
  // The bonus multiplier as the current culture writes it, to the hundredth and without trailing zeros, then
  // "x": a bonus of 1.5 reads "1.5x" (its integer part alone would read as no bonus), one of 2 reads "2x".
  static std::string BonusAmountText(double multiplier);

  Engine::Ref<TextLabel> TitleLabel;
  Engine::Ref<TextLabel> DescriptionLabel;
  Engine::Ref<Engine::Image> ActionImage;
  Engine::Ref<TextLabel> PointLabel;
  Engine::Ref<Engine::Node> BonusState;
  Engine::Ref<TextLabel> BonusTimeRemaining;
  Engine::Ref<TextLabel> BonusAmount;
  Engine::Ref<TextLabel> BonusPointLabel;

 protected:
  void OnUpdate() override;

 private:
  std::shared_ptr<LeagueActionCellData> currData_;
  float lastTick_ = 0;
};

}  // namespace Vevidu::Game

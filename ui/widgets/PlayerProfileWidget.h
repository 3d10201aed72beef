#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {

// The player card: name, picture, win streak, VIP crown and league frame of
// a social profile and, for the local player, the level and the experience
// bar. One of the set-up entry points decides who is shown; as the local
// player it follows the player's own profile updates until it is set up
// otherwise or destroyed.
class PlayerProfileWidget : public Engine::Component {
  ENGINE_COMPONENT(PlayerProfileWidget)
  ENGINE_REFS(Engine::Component, vipCrown, nameText, pictureContainer, unknownPicture, statsButton, XpIconRt, XpFill,
              XpTextLabel, LevelLabel, ProgressContainer, Tooltip, WinStreakContainer, WinStreakStateSwitch,
              WinStreakLabel, LeagueFrameContainer, LeagueFrameSwitch, loadedProfilePicture_)
 public:
  static constexpr const char* PracticeBotAvatar = "PracticeBot";

  PlayerProfileWidget() = default;
  PlayerProfileWidget(const PlayerProfileWidget& other);

  void SetupAsMe();
  void Setup(const Common::PlayerProfile* profile);
  void Setup(std::int64_t playerId);
  void SetupAsOpponent(const std::string& matchId);
  void SetupAsPracticeBot();
  void SetupAsLocalBot(const std::string& botName, const std::string& botAvatarIcon);
  // Shows the league frame only; touches nothing else.
  void SetupFrameOnly(const std::string& league);

  void UpdateXpProgressBar(std::int32_t levelConfigId);
  Engine::Task<void> AnimateProgressBar(bool full, std::int32_t levelConfigId);
  void SetWinStreak(bool overrideWinStreak, bool overrideWin);
  void SetProfilePicture(const std::string& overrideAvatar);
  void PopXpTooltip();
  void PopTooltip(const std::string& text);
  // The name control's handler: opens the profile editing, not awaited.
  void OnEditName();
  void OnClicked();
  void EnableStatsButton(bool enabled);
  float GetProgressFill() const { return lastProgressPercentage_; }
  void SetProgressBarFill(float fill);

  const std::optional<Common::PlayerProfile>& Profile() const { return profile_; }
  const std::string& LoadedPictureId() const { return loadedPictureId_; }
  bool FollowsMyProfile() const { return myProfileSubscription_.IsActive(); }

  Engine::Ref<Engine::Node> vipCrown;
  bool includeNameSuffix = false;
  bool overrideSuffixColor = false;
  Engine::Color suffixColor = Engine::Color::White();
  Engine::Ref<TextLabel> nameText;
  bool showMyNameAsYou = false;
  Engine::Ref<Engine::Node> pictureContainer;
  Engine::Ref<Engine::Node> unknownPicture;
  Engine::Ref<GameButton> statsButton;
  Engine::Ref<Engine::Node> XpIconRt;
  Engine::Ref<Engine::Image> XpFill;
  Engine::Ref<TextLabel> XpTextLabel;
  bool ShowXpFraction = true;
  bool ShowXpNameLabel = true;
  Engine::Ref<TextLabel> LevelLabel;
  // The level and the experience bar together: the local player's alone, so another's card shows no empty badge.
  Engine::Ref<Engine::Node> ProgressContainer;
  Engine::Ref<Game::Tooltip> Tooltip;
  Engine::Ref<Engine::Node> WinStreakContainer;
  Engine::Ref<StateSwitch> WinStreakStateSwitch;
  std::vector<Engine::Ref<TextLabel>> WinStreakLabel;
  bool ShowOpponentLeagueFrame = false;
  bool HideMyLeagueFrame = false;
  Engine::Ref<Engine::Node> LeagueFrameContainer;
  Engine::Ref<StateSwitch> LeagueFrameSwitch;
  std::function<void()> OnOpenStats;

  // The profile editing dialog, which sits above the widgets: installed by the boot; without it the name opens nothing.
  static std::function<Engine::Task<bool>()> EditProfile;

 protected:
  void OnDestroy() override { EndMyProfileSubscription(); }

 private:
  void EndMyProfileSubscription();
  void OnMyProfileUpdated();
  void SetScreenName(const std::string& overrideScreenName);
  void SetVipCrown(const Common::PlayerProfile& profile);
  void SetLeagueFrame(const Common::PlayerProfile& profile);
  void ShowLeagueFrame(const std::string& league);
  void ShowProgress(bool shown);
  bool IsMe(const Common::PlayerProfile& profile) const;
  std::string XpText(std::int32_t have, std::int32_t need) const;
  Engine::Task<void> LoadProfilePic(std::optional<Common::PlayerProfile> profile, std::string overrideAvatar);
  void OpenStats() {}

  std::optional<Common::PlayerProfile> profile_;
  std::string loadedPictureId_;
  Engine::Ref<Engine::Node> loadedProfilePicture_;
  float lastProgressPercentage_ = 0;
  std::int32_t lastXpNeeded_ = 0;
  Engine::Subscription myProfileSubscription_;
};

}  // namespace Vevidu::Game

/*
 * Fills a player card with name, picture, crown, win streak, league frame and XP bar, for the
 * current player, another player or a bot. The entry points pick a profile and lead to the `Setup`
 * that takes a profile pointer, or to `SetupAsLocalBot` when there is only a name and an icon.
 * Both end the subscription to the player's own profile and replace `profile_`, which later calls
 * read. Pictures load asynchronously, with `loadedPictureId_` naming the last one asked for.
 * `UpdateXpProgressBar` leaves the threshold that `AnimateProgressBar` needs. Widget references
 * are optional and tested before use.
 */
#include "ui/widgets/PlayerProfileWidget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "common/view/UIUtils.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/ports/IBotManager.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/ports/ISocialManager.h"
#include "player/rules/Feature.h"
#include "player/rules/LevelManager.h"
#include "player/rules/NoLeagueManager.h"
#include "schema/game/match/KeepStreakTuning.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/StreakTierLooks.h"

namespace Vevidu::Game {
namespace {

constexpr const char* SubscriptionsExperiment = "subscriptions";
constexpr const char* UnknownPictureId = "unknown";

// Null before the social start-up has made the profiles.
Common::IProfileManager* Profiles() { return ServiceLocator::Profiles(); }

// The player's own profile; none without a profile manager.
const Common::PlayerProfile* Me() {
  const Common::IProfileManager* profiles = Profiles();
  return profiles != nullptr ? &profiles->Me() : nullptr;
}

// A bot's streak; 0 while no social manager serves bots.
std::int32_t BotWinStreak(const Common::PlayerProfile& bot) {
  ISocialManager* social = ServiceLocator::Social();
  const IBotManager* bots = social != nullptr ? social->Bots() : nullptr;
  return bots != nullptr ? bots->GetBotWinStreak(bot) : 0;
}

const IGameLeagueManager& Leagues() {
  IGameLeagueManager* leagues = ServiceLocator::Leagues();
  return leagues ? *leagues : NoLeagueManager::Instance();
}

using Common::N0;

std::string HexOf(const Engine::Color& color) {
  // Clamped first, so each channel is exactly two digits: 0.5 gives 127.5, rounded to 128 and
  // written 80, while 1.2 gives FF.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255)); };
  return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

// The screen name, its suffix (from the last "#") shown or left off, and
// coloured when a colour is given.
std::string DisplayName(const Common::PlayerProfile* profile, bool withSuffix,
                        const std::optional<Engine::Color>& colour) {
  if (profile == nullptr) return Common::Loc::alize(game::General, "unknown_player_name");
  const std::string& name = profile->ScreenName;
  // Searches from the end, so a "#" inside the name survives: "A#B#12" is shown as "A#B" without
  // its suffix. With a colour, only "#12" is coloured.
  const std::size_t hash = name.rfind('#');
  if (!withSuffix) return hash == std::string::npos ? name : name.substr(0, hash);
  if (!colour || hash == std::string::npos) return name;
  return name.substr(0, hash) + "<color=#" + HexOf(*colour) + ">" + name.substr(hash) + "</color>";
}

// The badge's look for a shown streak: by the keep-streak costs in force,
// "empty" when none holds it or the content has no global tuning.
// The keep-streak tuning in force; null without one, or without the global tuning.
const game::KeepStreakTuning* StreakTuning(Player& player) {
  // Choosing a tuning reports failure by throwing; here that becomes null, which `SetWinStreak`
  // turns into the empty look.
  try {
    return game::ChooseKeepStreakTuning(player.Tuning().keep_streak_tuning(),
                                        game::RequirementCheck::For(player, GameTime::Now()));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

std::int32_t XpInLevel(const Player& player, std::int32_t levelConfigId) {
  const auto& levels = player.Record().level_state();
  const auto found = levels.find(levelConfigId);
  // A level without an entry counts as 0 XP, and looking it up adds nothing to the record.
  return found == levels.end() ? 0 : found->second.xp_in_level();
}

}  // namespace

// Shared by all the widgets and empty until someone assigns it, which is why `OnEditName` tests it
// first.
std::function<Engine::Task<bool>()> PlayerProfileWidget::EditProfile;

// Copies the references and options only. The profile, subscription, loaded picture and last XP
// threshold are left out, so a copy must be set up itself and does not share the picture that the
// original will destroy. A new option field has to be added to this list, or copies will lose it.
PlayerProfileWidget::PlayerProfileWidget(const PlayerProfileWidget& other)
    : Engine::Component(other),
      vipCrown(other.vipCrown),
      includeNameSuffix(other.includeNameSuffix),
      overrideSuffixColor(other.overrideSuffixColor),
      suffixColor(other.suffixColor),
      nameText(other.nameText),
      showMyNameAsYou(other.showMyNameAsYou),
      pictureContainer(other.pictureContainer),
      unknownPicture(other.unknownPicture),
      statsButton(other.statsButton),
      XpIconRt(other.XpIconRt),
      XpFill(other.XpFill),
      XpTextLabel(other.XpTextLabel),
      ShowXpFraction(other.ShowXpFraction),
      ShowXpNameLabel(other.ShowXpNameLabel),
      LevelLabel(other.LevelLabel),
      ProgressContainer(other.ProgressContainer),
      Tooltip(other.Tooltip),
      WinStreakContainer(other.WinStreakContainer),
      WinStreakStateSwitch(other.WinStreakStateSwitch),
      WinStreakLabel(other.WinStreakLabel),
      ShowOpponentLeagueFrame(other.ShowOpponentLeagueFrame),
      HideMyLeagueFrame(other.HideMyLeagueFrame),
      LeagueFrameContainer(other.LeagueFrameContainer),
      LeagueFrameSwitch(other.LeagueFrameSwitch) {}

void PlayerProfileWidget::EndMyProfileSubscription() { myProfileSubscription_.Reset(); }

void PlayerProfileWidget::SetupAsMe() {
  Common::IProfileManager* profiles = Profiles();
  if (profiles == nullptr) {
    Setup(nullptr);
    return;
  }
  const Common::PlayerProfile me = profiles->Me();
  Setup(&me);
  // Subscribing has to come after `Setup`, which ends any subscription; done earlier, it would be
  // dropped at once.
  if (Engine::Signal<const Common::PlayerProfile&>* updated = profiles->MyProfileUpdated())
    myProfileSubscription_ = updated->Subscribe([this](const Common::PlayerProfile&) { OnMyProfileUpdated(); });
}

void PlayerProfileWidget::OnMyProfileUpdated() {
  // An update can change the picture while the player id stays the same. With the old id kept,
  // `LoadProfilePic` would take the picture as already loaded and return.
  loadedPictureId_.clear();
  SetupAsMe();
}

void PlayerProfileWidget::Setup(std::int64_t playerId) {
  Common::IProfileManager* profiles = Profiles();
  const std::optional<Common::PlayerProfile> cached =
      profiles != nullptr ? profiles->GetCachedProfile(playerId) : std::nullopt;
  // The pointer leads into the local `cached`, which lives until the call returns; a player who is
  // not cached gets the empty card.
  Setup(cached ? &*cached : nullptr);
}

void PlayerProfileWidget::Setup(const Common::PlayerProfile* profile) {
  EndMyProfileSubscription();
  if (Tooltip) Tooltip->Hide();
  // `profile` must not point into `profile_`, which is emptied before the copy is made. The
  // caller's object is needed only during the call.
  profile_.reset();
  if (profile != nullptr) profile_ = *profile;
  if (!profile_) {
    ShowProgress(false);
    if (nameText) nameText->SetText("");
    Common::TaskExtensions::WrapErrors(LoadProfilePic(std::nullopt, ""));
    if (WinStreakContainer) WinStreakContainer->SetActive(false);
    if (vipCrown) vipCrown->SetActive(false);
    if (LeagueFrameContainer) LeagueFrameContainer->SetActive(false);
    EnableStatsButton(true);
    return;
  }
  // An empty override means the name comes from `profile_`, so this has to follow the assignment
  // above.
  SetScreenName("");
  Common::TaskExtensions::WrapErrors(LoadProfilePic(profile_, ""));
  SetWinStreak(false, false);
  SetVipCrown(*profile_);
  const Common::PlayerProfile* me = Me();
  const bool mine = me != nullptr && me->PlayerId == profile_->PlayerId;
  ShowProgress(mine);
  if (mine) {
    UpdateXpProgressBar(KnownETs::FeaturePlayerLevel);
    // Written after `SetScreenName`, so it replaces the name set there.
    if (showMyNameAsYou && nameText) nameText->SetText(Common::Loc::alize(game::Embedded, "you"));
  }
  SetLeagueFrame(*profile_);
  EnableStatsButton(true);
}

void PlayerProfileWidget::SetupAsOpponent(const std::string& matchId) {
  PellmoraGameManager* games = ServiceLocator::Pellmora();
  const MaybeOwned<Services::Social::Match> match =
      games ? games->GetMatch(matchId) : MaybeOwned<Services::Social::Match>();
  if (!match) {
    Setup(nullptr);
    return;
  }
  // Practice is tested first, so a match that is both practice and local shows the practice bot.
  if (match->IsPracticeMatch()) {
    SetupAsPracticeBot();
  } else if (match->IsLocalMatch()) {
    SetupAsLocalBot(match->LocalMatch->opponent_name(), match->LocalMatch->opponent_icon());
  } else {
    Setup(match->OpponentId());
  }
}

void PlayerProfileWidget::SetupAsPracticeBot() {
  SetupAsLocalBot(Common::Loc::alize(game::General, "practice_bot_name"), PracticeBotAvatar);
}

void PlayerProfileWidget::SetupAsLocalBot(const std::string& botName, const std::string& botAvatarIcon) {
  EndMyProfileSubscription();
  // With no profile kept, a later `SetWinStreak` only hides the streak, and `SetProfilePicture`
  // with an empty name shows the unknown picture.
  profile_.reset();
  ShowProgress(false);
  SetScreenName(botName);
  Common::TaskExtensions::WrapErrors(LoadProfilePic(std::nullopt, botAvatarIcon));
  if (WinStreakContainer) WinStreakContainer->SetActive(false);
  if (vipCrown) vipCrown->SetActive(false);
  EnableStatsButton(false);
  if (LeagueFrameContainer) LeagueFrameContainer->SetActive(false);
  const Common::PlayerProfile* me = Me();
  // A local bot has no league of its own here, so its frame, when shown, takes the league of the
  // current player.
  const std::string myLeague = me != nullptr ? me->CurrentLeague : std::string();
  if (Feature::IsUnlocked(KnownETs::FeatureLeagues) && !myLeague.empty() && ShowOpponentLeagueFrame)
    ShowLeagueFrame(myLeague);
}

void PlayerProfileWidget::ShowProgress(bool shown) {
  if (ProgressContainer) ProgressContainer->SetActive(shown);
}

// Leaves the rest of the card as it is and, unlike `SetLeagueFrame`, does not ask whether leagues
// are unlocked.
void PlayerProfileWidget::SetupFrameOnly(const std::string& league) { ShowLeagueFrame(league); }

void PlayerProfileWidget::ShowLeagueFrame(const std::string& league) {
  if (LeagueFrameContainer) LeagueFrameContainer->SetActive(true);
  if (LeagueFrameSwitch) LeagueFrameSwitch->SetState(league);
}

// Compares with the player's record and not with the profile manager, so it also works before the
// profiles exist; without a record nobody is "me".
bool PlayerProfileWidget::IsMe(const Common::PlayerProfile& profile) const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && record->id() == profile.PlayerId;
}

void PlayerProfileWidget::SetScreenName(const std::string& overrideScreenName) {
  if (!nameText) return;
  if (!overrideScreenName.empty()) {
    nameText->SetText(overrideScreenName);
    return;
  }
  const Common::PlayerProfile* profile = profile_ ? &*profile_ : nullptr;
  const bool coloured = includeNameSuffix && overrideSuffixColor;
  std::optional<Engine::Color> colour;
  // Filled only when the suffix is shown and its colour overridden; left empty, the text keeps the
  // label's own colour.
  if (coloured) colour = suffixColor;
  nameText->SetText(DisplayName(profile, includeNameSuffix, colour));
}

void PlayerProfileWidget::SetVipCrown(const Common::PlayerProfile& profile) {
  if (!vipCrown) return;
  Player* player = GameState::Player();
  bool shown = false;
  if (player != nullptr) {
    // A function, so that the experiment is asked about only for bots and other players who
    // otherwise qualify. The player's own crown does not depend on it.
    auto subscriptions = [player] { return player->GetExperimentVariant(SubscriptionsExperiment, 0) >= 1; };
    if (IsMe(profile)) {
      shown = player->IsSubscriptionActive() || player->Record().gratis_account();
    } else if (profile.IsBot) {
      // Tied to the id, so a given bot gets the same answer each time: 14 can have a crown, 15
      // cannot.
      shown = profile.PlayerId % 7 == 0 && subscriptions();
    } else {
      shown = profile.PlayerStatistics && profile.PlayerStatistics->IsVip && subscriptions();
    }
  }
  vipCrown->SetActive(shown);
}

void PlayerProfileWidget::SetLeagueFrame(const Common::PlayerProfile& profile) {
  // Hidden first, so that each way out below without a frame also clears the one of the previous
  // profile.
  if (LeagueFrameContainer) LeagueFrameContainer->SetActive(false);
  const std::string league = profile.IsBot ? Leagues().GetBotLeague(profile) : profile.CurrentLeague;
  if (league.empty() || !Feature::IsUnlocked(KnownETs::FeatureLeagues)) return;
  const bool shown = IsMe(profile) ? !HideMyLeagueFrame : ShowOpponentLeagueFrame;
  if (shown) ShowLeagueFrame(league);
}

void PlayerProfileWidget::SetWinStreak(bool overrideWinStreak, bool overrideWin) {
  if (WinStreakContainer) WinStreakContainer->SetActive(false);
  if (!profile_ || !WinStreakContainer || !Feature::IsUnlocked(KnownETs::FeatureKeepStreak)) return;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  std::optional<std::int32_t> recorded;
  if (IsMe(*profile_)) {
    // The player's own streak comes from the live record, as the copy in `profile_` may be older.
    if (player->Record().has_player_stats()) recorded = player->Record().player_stats().current_win_streak();
  } else if (profile_->PlayerStatistics) {
    recorded = profile_->PlayerStatistics->CurrentWinStreak;
  }
  // Past this line either the profile is a bot or `recorded` holds a value, which the dereference
  // below relies on. Someone without statistics shows no streak at all, not a 0.
  if (!recorded && !profile_->IsBot) return;
  const std::int32_t streak = profile_->IsBot ? BotWinStreak(*profile_) : *recorded;
  // The override previews a result: a streak of 4 shows 5 after a win and 0 after a loss, and 4
  // without the override.
  const std::int32_t shown = overrideWinStreak ? (overrideWin ? streak + 1 : 0) : streak;
  WinStreakContainer->SetActive(true);
  for (const Engine::Ref<TextLabel>& label : WinStreakLabel)
    if (label) label->SetText(N0(shown));
  if (WinStreakStateSwitch) {
    const game::KeepStreakTuning* tuning = StreakTuning(*player);
    StreakTierLooks::SetState(*WinStreakStateSwitch, tuning,
                              tuning ? game::GetStreakDisplayState(*tuning, shown) : StreakTierLooks::Empty);
  }
}

// The arguments are taken by value because the coroutine can still be waiting after its caller has
// returned. An override icon goes before the profile, and the profile before the unknown picture.
Engine::Task<void> PlayerProfileWidget::LoadProfilePic(std::optional<Common::PlayerProfile> profile,
                                                       std::string overrideAvatar) {
  const Engine::Ref<PlayerProfileWidget> self(*this);
  std::string id = UnknownPictureId;
  if (!overrideAvatar.empty()) {
    id = overrideAvatar;
  } else if (profile) {
    id = std::to_string(profile->PlayerId);
  }
  // The same picture is kept as it is, without a reload; clearing `loadedPictureId_` is the way to
  // force one.
  if (id == loadedPictureId_) co_return;
  if (loadedProfilePicture_) Engine::Object::Destroy(loadedProfilePicture_.Get());
  loadedProfilePicture_ = nullptr;
  if (unknownPicture) unknownPicture->SetActive(false);
  // Noted before the wait, so a second request for the same picture returns at once instead of
  // loading it twice.
  loadedPictureId_ = id;
  Engine::Node* container = pictureContainer.Get();
  if (container == nullptr) co_return;
  Engine::Node* created = nullptr;
  if (!overrideAvatar.empty()) {
    created = co_await Common::UIUtils::LoadCannedAvatarIcon(overrideAvatar, container);
  } else if (profile) {
    created = co_await Common::UIUtils::LoadPlayerProfileIcon(*profile, container);
  } else if (unknownPicture) {
    unknownPicture->SetActive(true);
  }
  // The widget may have been destroyed during the load, so its field is written only if `self`
  // still refers to it.
  if (self && created != nullptr) loadedProfilePicture_ = created;
}

void PlayerProfileWidget::SetProfilePicture(const std::string& overrideAvatar) {
  Common::TaskExtensions::WrapErrors(LoadProfilePic(profile_, overrideAvatar));
}

std::string PlayerProfileWidget::XpText(std::int32_t have, std::int32_t need) const {
  // For 40 of 100 the text is "40/100 XP" with both options on, "40/100" without the name, "40 XP"
  // without the fraction and "40" with neither.
  const std::string suffix = ShowXpNameLabel ? " XP" : "";
  if (ShowXpFraction) return N0(have) + "/" + N0(need) + suffix;
  return N0(have) + suffix;
}

void PlayerProfileWidget::UpdateXpProgressBar(std::int32_t levelConfigId) {
  Player* player = GameState::Player();
  LevelManager* levels = ServiceLocator::LevelManager();
  if (player == nullptr) return;
  const std::int32_t have = XpInLevel(*player, levelConfigId);
  const std::int32_t need = levels ? levels->GetNextLevelTheshold(*player, GameTime::Now(), levelConfigId) : 0;
  // Kept so that `AnimateProgressBar` measures against the threshold last drawn, even if the
  // player has gained a level since.
  lastXpNeeded_ = need;
  float fill = 0;
  // Covers a missing level manager and a level with no further threshold, and keeps the division
  // below from dividing by zero. The bar is then empty and has no text.
  if (need < 1) {
    if (XpTextLabel) XpTextLabel->SetText("");
  } else {
    // 40 of 100 fills 0.4, and 150 of 100 stops at 1.
    fill = std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0F, 1.0F);
    if (XpTextLabel) XpTextLabel->SetText(XpText(have, need));
  }
  if (LevelLabel) LevelLabel->SetText(N0(player->PlayerLevel()));
  SetProgressBarFill(fill);
}

Engine::Task<void> PlayerProfileWidget::AnimateProgressBar(bool full, std::int32_t levelConfigId) {
  const Engine::Ref<PlayerProfileWidget> self(*this);
  Player* player = GameState::Player();
  // Comes from the last `UpdateXpProgressBar`, which therefore has to run first; a threshold below
  // 1 ends the animation before it starts.
  const std::int32_t need = lastXpNeeded_;
  if (player == nullptr || need < 1) co_return;
  // `full` runs the bar to its end whatever XP the record holds, for example when a level has just
  // been completed.
  const std::int32_t have = full ? need : XpInLevel(*player, levelConfigId);
  if (XpTextLabel) XpTextLabel->SetText(XpText(have, need));
  const float target = std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0F, 1.0F);
  Engine::Tweens::To<float>([this] { return GetProgressFill(); }, [this](float v) { SetProgressBarFill(v); }, target,
                            0.5F)
      .SetEase(Engine::Ease::InSine)
      .SetTarget(*this);
  // Matches the 0.5 seconds of the tween, so the level number changes as the bar arrives. A full
  // run leaves the number alone.
  co_await Engine::Delay(500);
  if (self && !full && LevelLabel) LevelLabel->SetText(N0(player->PlayerLevel()));
}

void PlayerProfileWidget::SetProgressBarFill(float fill) {
  if (XpFill) XpFill->SetFillAmount(fill);
  // A fraction from 0 to 1, not a percentage, and stored even when there is no fill image.
  lastProgressPercentage_ = fill;
}

void PlayerProfileWidget::PopXpTooltip() {
  if (Tooltip) Tooltip->ShowLocKey(game::General, "xp_tooltip");
}

void PlayerProfileWidget::PopTooltip(const std::string& text) {
  if (Tooltip) Tooltip->Show(text);
}

void PlayerProfileWidget::OnEditName() {
  if (EditProfile) Common::TaskExtensions::WrapErrors(EditProfile());
}

void PlayerProfileWidget::OnClicked() {
  if (OnOpenStats) OnOpenStats();
}

void PlayerProfileWidget::EnableStatsButton(bool enabled) {
  if (!statsButton) return;
  statsButton->SetInteractable(enabled);
  // Replaces any handler set before, and each setup passes through here, so a caller with its own
  // handler has to assign it after the setup.
  OnOpenStats = [this] { OpenStats(); };
}

}  // namespace Vevidu::Game

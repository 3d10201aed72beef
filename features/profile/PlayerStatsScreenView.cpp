/*
 * Fills the player's statistics screen from the player record each time the screen is shown.
 * Render does the parts that need only feature unlocks first, then the totals and fill bars, and
 * leaves the win streaks to RenderWinStreaks, which also needs the tuning. Bars take fractions
 * from Ratio, and streak looks come from StreakStyle. The small helpers above the class code skip
 * references that aren't set, so a layout may leave out labels, bars or switches.
 */
#include "features/profile/PlayerStatsScreenView.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsDialog.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/profile/EditPlayerProfileDialog.h"
#include "features/profile/ProfileServices.h"
#include "game/match/tuning_keep_streak.pb.h"
#include "game/player/player.pb.h"
#include "game/player/tuning_global.pb.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/StreakTierLooks.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::N0;

void SetText(const Engine::Ref<TextLabel>& label, std::int64_t value) {
  if (label) label->SetText(N0(value));
}

void SetFill(const Engine::Ref<Engine::Image>& image, float fill) {
  if (image) image->SetFillAmount(fill);
}

void SetShown(const std::vector<Engine::Ref<Engine::Node>>& nodes, bool shown) {
  for (const Engine::Ref<Engine::Node>& node : nodes)
    if (node) node->SetActive(shown);
}

void SetState(const Engine::Ref<StateSwitch>& target, const std::string& state) {
  if (target) target->SetState(state);
}

}  // namespace

// A new player has played nothing, so a zero whole gives an empty bar instead of a division by
// zero. The division is done in double because a float can't hold large counts exactly; 3 of 4
// gives 0.75.
float PlayerStatsScreenView::Ratio(std::int64_t part, std::int64_t whole) {
  return whole == 0 ? 0.0F : static_cast<float>(static_cast<double>(part) / static_cast<double>(whole));
}

std::string PlayerStatsScreenView::StreakStyle(const game::KeepStreakTuning& tuning, std::int32_t streak) {
  std::string style = EmptyStreakStyle;
  for (const game::KeepStreakCost& cost : tuning.costs()) {
    // Both bounds are inclusive, and a maximum of 0 means no upper limit: a range of 3 to 5 takes
    // a streak of 5, and one of 3 to 0 takes any from 3 up. The loop doesn't stop at a match, so
    // the last fitting entry decides where ranges overlap. With no match the empty style stays.
    if (cost.min_streak() <= streak && (cost.max_streak() == 0 || streak <= cost.max_streak()))
      style = cost.streak_state_switch();
  }
  return style;
}

void PlayerStatsScreenView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  if (ProfileWidget) ProfileWidget->SetupAsMe();
  Render();
}

void PlayerStatsScreenView::Render() {
  if (CollectionLevel) {
    CollectionLevel->Init(KnownETs::ResourceCollectionLevel);
    CollectionLevel->GetNode().SetActive(Feature::IsUnlocked(KnownETs::FeatureCosmetics));
  }
  SetState(WinStreakSwitch, Feature::IsUnlocked(KnownETs::FeatureKeepStreak) ? "streak_on" : "streak_off");
  const game::Player* record = GameState::PlayerRecord();
  // Without a record the numbers keep what they showed; the feature-dependent parts above are
  // already up to date.
  if (record == nullptr) return;
  const game::PlayerStatistics& stats = record->player_stats();
  const std::int64_t played = stats.games_played();
  const std::int64_t won = stats.games_won();
  // Ties are derived from the other counts: 10 played, 6 won and 3 lost leave 1 tied.
  const std::int64_t tied = played - won - stats.games_lost();
  SetShown(TiedObjects, tied > 0);
  SetText(GamesPlayedLabel, played);
  SetText(GamesWonLabel, won);
  SetText(GamesLostLabel, stats.games_lost());
  SetText(GamesTiedLabel, tied);
  SetText(HighestScoreLabel, stats.highest_score());
  SetText(AverageScoreLabel, stats.average_score());
  SetText(BestTurnScoreLabel, stats.best_turn());
  SetFill(GameWonFill, Ratio(won, played));
  // This fill includes the wins. With 6 won and 1 tied of 10 it reaches 0.7 against 0.6 for the
  // won fill, and the difference is the tied share.
  SetFill(GameTiedFill, Ratio(tied + won, played));

  const std::int64_t doubleLetter = stats.double_letter_played();
  const std::int64_t tripleLetter = stats.triple_letter_played();
  const std::int64_t tripleWord = stats.triple_word_played();
  // The shared whole for the three fills below. Double words count here though they have no fill
  // of their own.
  const std::int64_t total = doubleLetter + tripleLetter + stats.double_word_played() + tripleWord;
  SetText(BonusTilesPlayedLabel, total);
  SetText(DoubleLetterPlayedLabel, doubleLetter);
  SetText(TripleLetterPlayedLabel, tripleLetter);
  SetText(DoubleWordPlayedLabel, stats.double_word_played());
  SetText(TripleWordPlayedLabel, tripleWord);
  SetFill(DoubleLetterFill, Ratio(doubleLetter, total));
  SetFill(TripleLetterFill, Ratio(tripleLetter, total));
  // Cumulative like the tied fill: it covers triple words and triple letters together. With 4
  // double letters, 3 triple letters, 2 double words and 1 triple word, the fills are 0.4, 0.3 and
  // 0.4.
  SetFill(TripleWordFill, Ratio(tripleWord + tripleLetter, total));

  RenderWinStreaks();
  RenderDailyChallenge();

  // The cast gives null for a missing service as well as for one of another type, and the section
  // is hidden in both cases.
  const auto* journeys = dynamic_cast<const DuelJourneyManager*>(ServiceLocator::DuelJourney());
  SetShown(DuelJourneyObjects, journeys != nullptr && journeys->IsUnlocked());
  std::int64_t victories = 0;
  // The map holds a count per boss; the label shows their sum, or 0 for an empty map.
  for (const auto& boss : record->duel_journey_boss_counts()) victories += boss.second;
  SetText(DuelJourneyVictories, victories);
}

void PlayerStatsScreenView::RenderWinStreaks() {
  Player* player = GameState::Player();
  const game::Player* record = GameState::PlayerRecord();
  if (player == nullptr || record == nullptr) return;
  const auto& tunings = player->Tuning().keep_streak_tuning();
  const game::KeepStreakTuning* picked = nullptr;
  // Built once, so the tunings are all judged at the same moment.
  const game::RequirementCheck check = game::RequirementCheck::For(*player, GameTime::Now());
  for (const game::KeepStreakTuning& tuning : tunings) {
    // The first tuning whose requirements pass wins, so their order in the list is a priority.
    if (check.Passes(tuning.requirements())) {
      picked = &tuning;
      break;
    }
  }
  // When none passes, the first tuning serves as the default.
  if (picked == nullptr && !tunings.empty()) picked = &tunings.Get(0);
  // Stands in when the list is empty. It has no cost entries, so StreakStyle returns the empty
  // style; it must live as long as the reference below.
  const game::KeepStreakTuning none;
  const game::KeepStreakTuning& tuning = picked != nullptr ? *picked : none;
  // The labels and the switch are held by reference to this view's members, so the table copies
  // neither and is meant for this call alone.
  struct Streak {
    std::int32_t value;
    const std::vector<Engine::Ref<TextLabel>>& labels;
    const Engine::Ref<StateSwitch>& style;
  };
  const Streak streaks[] = {
      {record->player_stats().current_win_streak(), CurrentWinStreakLabel, CurrentStreakStateSwitch},
      {record->player_stats().highest_win_streak(), HighestWinStreakLabel, HighestStreakStateSwitch},
  };
  for (const Streak& streak : streaks) {
    // One streak value may appear in several labels, so the whole list is updated.
    for (const Engine::Ref<TextLabel>& label : streak.labels) SetText(label, streak.value);
    if (streak.style) StreakTierLooks::SetState(*streak.style, &tuning, StreakStyle(tuning, streak.value));
  }
}

// The daily challenge section is hidden whatever the record says.
void PlayerStatsScreenView::RenderDailyChallenge() { SetShown(DailyChallengeObjects, false); }

void PlayerStatsScreenView::OnEditProfile() { Common::TaskExtensions::WrapErrors(EditPlayerProfileDialog::Display()); }

void PlayerStatsScreenView::OnDuelJourneyStatsClicked() {
  const std::shared_ptr<Services::Social::PlayerProfile> me = ProfileServices::Hooks().CurrentProfile();
  // Without a current profile the click does nothing.
  if (me != nullptr) Common::TaskExtensions::WrapErrors(DuelJourneyBossStatsDialog::Display(*me));
}

}  // namespace Vevidu::Game

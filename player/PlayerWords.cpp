// The player model's word progress: stages and levels, the reward per word
// and the bonus-word reward with its caps, and the daily puzzle's times.
#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/SaturateInt32.h"
#include "common/text/Utf16.h"
#include "common/time/DateTimeExtensions.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "schema/game/minigames/WordLevelPersistentState.h"
#include "schema/game/player/GlobalTuningComponent.h"
#include "schema/game/templates/EntityInstance.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Player"); }

// Local time of the device's UTC clock by the player's offset, and back.
Common::DateTime LocalNow(std::int32_t utcOffsetSeconds) {
  // The result carries local clock fields, though it is built from UTC. It serves for reading hour
  // and day and must pass through LocalHourToUtc before it is used as an instant.
  return Common::DateTime::UtcNow().AddSeconds(static_cast<double>(utcOffsetSeconds));
}

// Takes only the date from localDay and sets the full hour. Subtracting the offset gives the real
// instant: 8:00 at an offset of -18000 seconds becomes 13:00 UTC.
Common::DateTime LocalHourToUtc(Common::DateTime localDay, std::int32_t hour, std::int32_t utcOffsetSeconds) {
  const Common::DateTime local(localDay.Year(), localDay.Month(), localDay.Day(), hour, 0, 0,
                               Common::DateTimeKind::Utc);
  return local.AddSeconds(-static_cast<double>(utcOffsetSeconds));
}

}  // namespace

// Stage and level lookups below answer from wordLinks_ and don't search the record, so the links
// have to be built from a loaded record before those lookups can find saved progress.
void Player::BuildLevelAndStageMaps() { game::BindWordProgress(record_, *this, wordLinks_); }

game::EntityInstance& Player::StartStage(const game::EntityTemplate& stage) {
  // Creating the instance needs the bound content, so a call before Init ends here, before the
  // record is touched.
  if (templates_ == nullptr) throw std::logic_error("No content to start a word stage with");
  return game::StoreStartedStage(record_, templates_->CreateEntityInstance(&stage, record_), *this, wordLinks_);
}

game::WordLevelPersistentState& Player::StartLevel(const game::EntityTemplate& et, game::EntityInstance& stage,
                                                   Common::DateTime currentTime) {
  game::WordStagePersistentState& stageState = *stage.mutable_persistent_data()->mutable_word_stage();
  // Records are bound by address, so the level is bound where it is kept.
  game::WordLevelPersistentState& level = *stageState.add_levels();
  // The level gets its template id and start time first and is bound afterwards, so that binding
  // works on a filled record.
  game::StartLevel(level, et.entity_template_id(), currentTime);
  game::OnDeserialized(level, *this, stageState, wordLinks_);
  // The link is keyed by the level id from the reference, not by the template id. Without it,
  // GetLevelState and IsLevelCompleted wouldn't find a level started in this session until the
  // maps were built again.
  if (et.components().has_word_level_reference()) {
    wordLinks_.SetLevel(et.components().word_level_reference().level_id(), level);
  }
  return level;
}

game::WordLevelPersistentState& Player::RestartLevel(const game::EntityTemplate& et, game::EntityInstance&,
                                                     Common::DateTime currentTime,
                                                     game::WordLevelPersistentState& state) {
  // A restart starts the run over; the level's completion marks stay.
  const bool completed = state.completed();
  // The flag is read before this call and written back after it, so it survives whatever the
  // restart does to the state.
  game::RestartLevel(state, et.entity_template_id(), currentTime);
  state.set_completed(completed);
  return state;
}

// An unknown id is simply not completed and logs nothing here. A known template of another kind
// reaches GetStageState, which logs an error.
bool Player::IsStageCompleted(std::int32_t entityTemplateId) {
  const auto* et = GetEntityTemplateById(entityTemplateId);
  return et != nullptr && IsStageCompleted(*et);
}

bool Player::IsStageCompleted(const game::EntityTemplate& et) const {
  const game::EntityInstance* stage = GetStageState(et);
  // A stage that was never started has no state and counts as not completed.
  return stage != nullptr && stage->persistent_data().word_stage().is_completed();
}

bool Player::IsLevelCompleted(std::int32_t levelId) {
  const auto* et = GetEntityTemplateById(levelId);
  return et != nullptr && IsLevelCompleted(*et);
}

bool Player::IsLevelCompleted(const game::EntityTemplate& et) const {
  if (!et.components().has_word_level_reference()) {
    // Content may not be bound yet, in which case the message falls back to the template id.
    const std::string name =
        templates_ != nullptr ? templates_->GetEntityTemplateName(&et) : std::to_string(et.entity_template_id());
    Log().Error(name + " was not a level");
    return false;
  }
  const auto* level = wordLinks_.GetLevel(et.components().word_level_reference().level_id());
  // Asks whether the level was ever completed, not whether the current run is, so replaying a
  // level doesn't take its completion away.
  return level != nullptr && level->has_ever_been_completed();
}

// The id is that of a stage's template. Null stands for an unknown id, for a template that is no
// stage and for a stage not yet started.
game::EntityInstance* Player::GetStageState(std::int32_t levelId) {
  const auto* et = GetEntityTemplateById(levelId);
  return et != nullptr ? GetStageState(*et) : nullptr;
}

game::EntityInstance* Player::GetStageState(const game::EntityTemplate& et) const {
  if (!et.components().has_word_stage()) {
    Log().Error(std::to_string(et.entity_template_id()) + " was not a stage");
    return nullptr;
  }
  // The pointer leads to the linked state itself, so changes made through it are changes to the
  // player's progress, even though this method is const.
  return wordLinks_.GetStage(et.components().word_stage().stage_id());
}

// Only the template id decides; the level type and the last number are accepted but not used.
game::WordLevelPersistentState* Player::GetLevelState(std::int32_t entityTemplateId, game::LevelType, std::int32_t) {
  const auto* et = GetEntityTemplateById(entityTemplateId);
  return et != nullptr ? GetLevelState(*et) : nullptr;
}

game::WordLevelPersistentState* Player::GetLevelState(const game::EntityTemplate& et) const {
  if (!et.components().has_word_level_reference()) {
    Log().Error(std::to_string(et.entity_template_id()) + " was not a level");
    return nullptr;
  }
  return wordLinks_.GetLevel(et.components().word_level_reference().level_id());
}

const game::WordGrant* Player::GetWordGrant(const google::protobuf::RepeatedPtrField<game::WordGrant>& list,
                                            const std::string& word) {
  // Grants are chosen by word length in UTF-16 units and not in UTF-8 bytes. "ÉTÉ" counts as 3
  // this way, while its UTF-8 form takes 5 bytes.
  return game::FindWordGrant(list, static_cast<std::int32_t>(Common::Utf16::FromUtf8(word).size()));
}

// Adds up the pay for the first count words, using only the first grant of each matching entry.
// Type and subject come from the first match and later matches add just their amount, so the
// entries in the tuning need to share both. Amounts of 5, 5 and 10 give one grant of 20. Without a
// match, or with a count of 0 or less, the result is empty.
std::optional<game::Grant> Player::SumBonusWordGrants(const game::WordLevelPersistentState& state, std::int32_t count,
                                                      std::int32_t* rewardedWords) {
  std::optional<game::Grant> sum;
  const auto& bonusWordGrants = Tuning().bonus_word_grants();
  for (std::int32_t i = 0; i < count && i < state.current_bonus_words_found_size(); ++i) {
    const game::WordGrant* match = GetWordGrant(bonusWordGrants, state.current_bonus_words_found(i));
    // An entry without grants has nothing to pay; the word counts as unmatched.
    if (match == nullptr || match->grants().empty()) continue;
    const game::Grant& first = match->grants(0);
    if (!sum) {
      sum.emplace();
      sum->set_grant_type(first.grant_type());
      sum->set_grant_subject_id(first.grant_subject_id());
      sum->set_grant_amount(first.grant_amount());
    } else {
      // The addition is done in 64 bits and then limited to the 32-bit range, so large amounts
      // stop at the maximum instead of overflowing.
      sum->set_grant_amount(
          Common::SaturateInt32(static_cast<std::int64_t>(sum->grant_amount()) + first.grant_amount()));
    }
    // The counter is added to and never reset here, so the caller has to start it at 0.
    if (rewardedWords != nullptr) ++*rewardedWords;
  }
  return sum;
}

// A preview that leaves the record alone: it reports the grant and which caps apply, while
// GetBonusWordGrant is the one that uses up the allowance.
Player::BonusWordGrantResult Player::PeekBonusWordGrant(const game::WordLevelPersistentState& state,
                                                        Common::DateTime now) {
  BonusWordGrantResult result;
  if (state.has_ever_been_completed() || state.current_bonus_words_found().empty()) return result;
  const auto& tuning = Tuning();
  const double elapsed = Common::DateTimeExtensions::ToUnixTime(now) - record_.bonus_word_start_time();
  // Once the period is over the saved count no longer matters. It is only treated as 0 here and
  // stays in the record.
  const std::int32_t windowCount = elapsed < tuning.bonus_word_time_period() ? record_.bonus_word_count() : 0;

  // The level cap comes first, and the daily cap is checked against what it leaves. With 12 words,
  // a level limit of 10, a global limit of 50 and 45 already counted, n drops to 10 and then to
  // the room of 5, so both exceeded marks are set and five words are looked at.
  std::int32_t n = state.current_bonus_words_found_size();
  if (n == tuning.bonus_word_level_limit()) {
    result.AtLevelCap = true;
  } else if (n > tuning.bonus_word_level_limit()) {
    result.ExceededLevelCap = true;
    n = tuning.bonus_word_level_limit();
  }
  const std::int32_t room = tuning.bonus_word_global_limit() - windowCount;
  if (n == room) result.AtDailyCap = true;
  if (n > room) {
    result.ExceededDailyCap = true;
    n = room;
  }
  // With no room left, the cap marks are still returned, but without a grant.
  if (room <= 0) return result;
  result.Grant = SumBonusWordGrants(state, n, nullptr);
  return result;
}

// Works out the grant and counts its words against the global limit at once. It doesn't pay
// anything itself and doesn't mark the level, so a second call for the same level would use up the
// allowance again.
std::optional<game::Grant> Player::GetBonusWordGrant(const game::WordLevelPersistentState& state,
                                                     Common::DateTime now) {
  if (state.has_ever_been_completed() || state.current_bonus_words_found().empty()) return std::nullopt;
  const auto& tuning = Tuning();
  const double nowSeconds = Common::DateTimeExtensions::ToUnixTime(now);
  if (nowSeconds - record_.bonus_word_start_time() > tuning.bonus_word_time_period()) {
    // A new period starts at this call, in whole seconds, and not at a fixed time of day. Start
    // and count are set together, so the old count can't weigh on the new period.
    record_.set_bonus_word_start_time(static_cast<std::int32_t>(std::trunc(nowSeconds)));
    record_.set_bonus_word_count(0);
  }
  const std::int32_t room = tuning.bonus_word_global_limit() - record_.bonus_word_count();
  // The smallest of the three wins: 12 words found, a level limit of 10 and a room of 5 give 5.
  const std::int32_t n = std::min({state.current_bonus_words_found_size(), tuning.bonus_word_level_limit(), room});
  if (room <= 0 || n <= 0) return std::nullopt;
  std::int32_t rewarded = 0;
  std::optional<game::Grant> sum = SumBonusWordGrants(state, n, &rewarded);
  // Only words that matched a grant are counted. If 3 of 5 words pay, a count of 45 goes to 48,
  // and the other two leave the limit untouched.
  record_.set_bonus_word_count(record_.bonus_word_count() + rewarded);
  return sum;
}

// The puzzle changes at 8:00 by the player's offset. At 7:59 the next one is today at 8:00; from
// 8:00 on it is tomorrow's, so the result lies ahead of the current time.
Common::DateTime Player::NextPuzzleDate() const {
  const Common::DateTime local = LocalNow(record_.utc_offset_seconds());
  const Common::DateTime day = local.Hour() >= 8 ? local.AddDays(1) : local;
  return LocalHourToUtc(day, 8, record_.utc_offset_seconds());
}

// One day before the next change, which is the latest 8:00 already reached: today's at 10:00,
// yesterday's at 6:00.
Common::DateTime Player::CurrPuzzleDate() const { return NextPuzzleDate().AddDays(-1); }

// Uses the same offset as the puzzle times. With i at 20, a local time of 18:00 gives today at
// 20:00 and 21:15 gives tomorrow, both returned in UTC.
Common::DateTime Player::NextLocalHour(std::int32_t i) const {
  const Common::DateTime local = LocalNow(record_.utc_offset_seconds());
  const Common::DateTime day = local.Hour() > i ? local.AddDays(1) : local;
  return LocalHourToUtc(day, i, record_.utc_offset_seconds());
}

}  // namespace Vevidu::Game

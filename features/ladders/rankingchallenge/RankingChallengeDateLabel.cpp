/*
 * Turns a date into a month and a day text and puts both into a localized label. A caller may set
 * the date, or the label fetches the current daily event's start itself when it starts.
 */
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"

#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "services/social/events/EventInstance.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

RankingChallengeDateLabel::MonthDay RankingChallengeDateLabel::Parts(Common::DateTime date, bool debugMode) {
  // The hour takes the day's place, as hour-long days would mostly share one date: 14:00 gives
  // "HOUR" and "14".
  if (debugMode) return {DebugMonth, std::to_string(date.Hour())};
  return {Common::CultureInfo::CurrentCulture().FormatAbbreviatedMonth(date), std::to_string(date.Day())};
}

RankingChallengeDateLabel::MonthDay RankingChallengeDateLabel::Parts(Common::DateTime date) {
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  return Parts(date, manager != nullptr && manager->IsDebugMode());
}

void RankingChallengeDateLabel::Set(Common::DateTime date) {
  const MonthDay parts = Parts(date);
  Common::SafeSetExtensions::SafeSetText(
      label, Common::Loc::alize(Common::Loc::GeneralSheet, locKey, {{"month", parts.month}, {"day", parts.day}}));
}

void RankingChallengeDateLabel::OnStart() {
  if (!setCurrentOnStart) return;
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  const Services::Social::EventInstance* daily = manager != nullptr ? manager->GetCurrentDailyEvent() : nullptr;
  // With no manager or no current daily event the label keeps the text it has.
  if (daily != nullptr) Set(daily->StartsOn);
}

}  // namespace Vevidu::Game

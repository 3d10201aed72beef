/*
 * Turns a player's rank and score into the medal state and the score text with its unit, and
 * applies both to a row view.
 */
#include "features/leaderboards/DailyLeaderboardRows.h"

#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "schema/game/competitions/DailyLeaderboardComponent.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

const char* DailyLeaderboardBadge(std::int32_t rank) {
  switch (rank) {
    case 0: return "gold";
    case 1: return "silver";
    case 2: return "bronze";
    default: return "normal";
  }
}

std::string DailyLeaderboardScoreText(std::int32_t score, game::DailyLeaderboardType type) {
  // The score also goes into the key lookup, since it picks the single or plural unit: 1 gives "1
  // win", 12 gives "12 wins".
  return Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{score}) + " " +
         Common::Loc::alize(game::General, game::GetDailyLeaderboardPointsKey(type, score));
}

void DailyLeaderboardCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseEventResultLeaderboardCellView<DailyLeaderboardCellData>::Setup(std::move(cellData));
  // The base Setup must run before this test of data. A break row has no LeaderboardCellData and
  // stops here.
  if (data == nullptr || data->LeaderboardCellData == nullptr) return;
  const auto& record = data->LeaderboardCellData->Record;
  if (BadgeSwitch) BadgeSwitch->SetState(DailyLeaderboardBadge(record.Rank));
  if (LeaderboardCell && LeaderboardCell->ScoreLabel)
    LeaderboardCell->ScoreLabel->SetText(DailyLeaderboardScoreText(record.Score, data->DailyLeaderboardType));
}

}  // namespace Vevidu::Game

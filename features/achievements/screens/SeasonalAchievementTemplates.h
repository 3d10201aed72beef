#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class SeasonalAchievementListItem;

// The seasonal track drawn in code: the seasonal row of the achievements
// list, the tracks our sample seasons name for the list and the carousel,
// and their starting and reminder dialogs.
namespace SeasonalAchievementTemplates {

inline constexpr float ListRowHeight = 360;
inline constexpr const char* ListTrackAsset = "UI/Seasonal/SeasonalTrackListItem";
inline constexpr const char* CarouselTrackAsset = "UI/Seasonal/SeasonalTrackCarouselItem";
inline constexpr const char* StartingDialogAsset = "UI/Seasonal/SeasonalStartingDialog";
inline constexpr const char* ReminderDialogAsset = "UI/Seasonal/SeasonalReminderDialog";

// The list's seasonal row, filling `row`; the track comes from the season's own asset.
SeasonalAchievementListItem& BuildListRow(Engine::NodeBuilder& row);
// The two tracks.
void Register();

}  // namespace SeasonalAchievementTemplates
}  // namespace Vevidu::Game

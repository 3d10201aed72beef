#pragma once

#include <string>

namespace Vevidu::Game {

// The icons our content and the code name, drawn in code as badges: one for
// each resource (at "UI/Icons/Resource/<Name>", the path its template's asset
// names), one for each tile set of our content (at "UI/Icons/TileSets/<Name>")
// and the league cup.
class GameIconTemplates {
 public:
  static constexpr const char* LeagueCupIcon = "UI/Icons/Resource/LeagueCupIcon";
  static constexpr const char* TileSetIconFolder = "UI/Icons/TileSets/";

  static void Register();
  // The reward chests a leaderboard's tiers name ("Gold", "Silver", "Bronze", "Wood"
  // and the journey's), as badges at `folder` followed by the name.
  static void RegisterRewardChests(const std::string& folder);
  // The same chests as pictures (closed, and open at "<name>_Open"), for an
  // image that shows a chest as its sprite.
  static void RegisterRewardChestSprites(const std::string& folder);
  // The pictures the leagues' configuration names for its actions
  // ("league_action_win", "league_action_play", "league_action_tutorial"), at `folder` followed by the name.
  static void RegisterLeagueActionIcons(const std::string& folder);
};

}  // namespace Vevidu::Game

#pragma once

#include <string>

namespace Vevidu::Game {

// The icons our content and the code name, drawn in code as badges: one for
// each resource (at "UI/Icons/Resource/<Name>", the path its template's asset
// names) and the league cup.
class GameIconTemplates {
 public:
  static constexpr const char* LeagueCupIcon = "UI/Icons/Resource/LeagueCupIcon";

  static void Register();
  // The reward chests a leaderboard's tiers name ("Gold", "Silver", "Wood"
  // and the journey's), as badges at `folder` followed by the name.
  static void RegisterRewardChests(const std::string& folder);
  // The same chests as pictures (closed, and open at "<name>_Open"), for an
  // image that shows a chest as its sprite.
  static void RegisterRewardChestSprites(const std::string& folder);
};

}  // namespace Vevidu::Game

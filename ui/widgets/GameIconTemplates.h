#pragma once

namespace Vevidu::Game {

// The icons our content and the code name, drawn in code as badges: one for
// each resource (at "UI/Icons/Resource/<Name>", the path its template's asset
// names) and the league cup.
class GameIconTemplates {
 public:
  static constexpr const char* LeagueCupIcon = "UI/Icons/Resource/LeagueCupIcon";

  static void Register();
};

}  // namespace Vevidu::Game

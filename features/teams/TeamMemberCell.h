#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/teams/TeamDialogRows.h"
#include "ui/widgets/ListCellItem.h"

namespace Vevidu::Game {

class TextLabel;

// One roster entry's rank, name, level and score; the local player's row has
// a layout of its own.
class TeamMemberCellDetails : public Engine::Component {
  ENGINE_COMPONENT(TeamMemberCellDetails)
  ENGINE_REFS(Engine::Component, ScoreLabel, ScreenName, RankLabel, LevelLabel)
 public:
  Engine::Ref<TextLabel> ScoreLabel;
  Engine::Ref<TextLabel> ScreenName;
  Engine::Ref<TextLabel> RankLabel;
  Engine::Ref<TextLabel> LevelLabel;

  void RenderDetails(const TeamMemberCellData& data);
  void OnClick();

 private:
  TeamMemberCellData currRecord;
  std::int64_t currPid = 0;
};

class TeamMemberCell : public ListCellItem {
  ENGINE_COMPONENT(TeamMemberCell)
  ENGINE_REFS(ListCellItem, MyDetails, OtherDetails)
 public:
  Engine::Ref<TeamMemberCellDetails> MyDetails;
  Engine::Ref<TeamMemberCellDetails> OtherDetails;

  void OnNewDataReceived() override;
};

}  // namespace Vevidu::Game

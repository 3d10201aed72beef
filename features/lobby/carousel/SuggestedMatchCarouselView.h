#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/match/tuning_match.pb.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Game {

class PlayerProfileWidget;
class StateSwitch;
struct LobbyCarouselSources;

// The carousel's suggested-opponent page: the bot, its background and the
// one statistic it is suggested for, and the way to play it.
class SuggestedMatchCarouselView : public CarouselScrollerItem {
  ENGINE_COMPONENT(SuggestedMatchCarouselView)
  ENGINE_REFS(CarouselScrollerItem, bgStateSwitch, stateSwitch, playerProfile)
 public:
  static constexpr const char* Asset = "UI/Carousel/SuggestedMatchCarouselView";
  static constexpr const char* PlaySource = "suggested_lobby";

  Engine::Ref<StateSwitch> bgStateSwitch;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<PlayerProfileWidget> playerProfile;
  // Set by the carousel before each Setup; none plays nothing.
  const LobbyCarouselSources* Sources = nullptr;

  // The stat switch's state: the statistic's name without its enum prefix ("AverageScore").
  static std::string StatStateName(game::SuggestedMatchStat stat);

  using CarouselScrollerItem::Setup;
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void OnPlayClicked();

  // The play of a suggestion, in the carousel and in the match list alike:
  // starts a match against the bot and takes the suggestion off at once,
  // without waiting for the match.
  static void PlaySuggestion(const SuggestedMatch& suggestion);
};

}  // namespace Vevidu::Game

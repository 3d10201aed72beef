#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "game/events/events_model.pb.h"
#include "game/templates/content.pb.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Game {

class Player;
class SeasonalAchievementUI;

// The lobby carousel's seasonal page: the running season's own track, made
// once from its carousel asset, redrawn whenever an achievement scores until
// the page goes.
class SeasonalAchievementCarouselItem : public CarouselScrollerItem {
  ENGINE_COMPONENT(SeasonalAchievementCarouselItem)
  ENGINE_REFS(CarouselScrollerItem, instance)
 public:
  static constexpr const char* Asset = "UI/Carousel/SeasonalAchievementCarouselItem";

  Engine::Ref<SeasonalAchievementUI> instance;

  using CarouselScrollerItem::Setup;
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void CreateAsset(const game::EntityTemplate& et);

 protected:
  void OnDestroy() override;

 private:
  void OnAchievementScored(game::ModelEvent& event);
  void Unsubscribe();

  Player* subscribedPlayer_ = nullptr;
};

}  // namespace Vevidu::Game

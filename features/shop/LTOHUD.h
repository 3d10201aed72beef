#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Node;
}

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class LTOHUDWidget;
class Player;

// The home screen's strip of running limited-time offers: one button an
// offer, lowest display priority first, as many as its layout groups hold
// (or MaxOffers, all in the first group); groups without a button show
// their filler. It renders once the offer manager is ready, then on each
// offer start, completion and store purchase.
class LTOHUD : public Engine::Component {
  ENGINE_COMPONENT(LTOHUD)
 public:
  static constexpr const char* DefaultButtonAsset = "UI/LTO/LTOHUDButton";
  static constexpr const char* ProgressiveButtonAsset = "UI/LTO/ProgressiveHUDButton";
  static constexpr std::int32_t ProgressiveIapButtonKey = 1;

  struct LayoutGroup {
    Engine::Ref<Engine::Node> container;
    Engine::Ref<LTOHUDWidget> fillerObject;
  };

  void VisitRefs(Engine::RefVisitor& visitor) override;

  Engine::Task<void> Render();
  void OnUpdateEvent(game::ModelEvent& event);
  void ClearLTOButtons(const std::vector<const game::EntityTemplate*>& activeLtos);
  Engine::Task<void> CreateLTOButtons(std::vector<const game::EntityTemplate*> activeLtos);
  Engine::Task<void> BuildLTOHudButton(const game::EntityTemplate& ltoEt);
  Engine::Task<void> CreateProgressiveIAPButton();
  void ReLayoutButtons();
  void UpdateFillerObjects();
  int GetMaxButtons() const;

  std::vector<LayoutGroup> EventLayoutGroups;
  bool AllInFirstGroup = false;
  std::int32_t MaxOffers = 1;
  bool ltoEnabled = false;
  std::map<std::int32_t, Engine::Ref<Engine::Node>> CurrentLTOButtons;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Player* subscribedTo_ = nullptr;
};

}  // namespace Vevidu::Game

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/events/events_model.pb.h"
#include "game/templates/content.pb.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {

class Player;

// The counter of one resource: its icon and an amount that follows the
// player's balance, counting to it when the balance changes; a tap opens the
// matching shop or dialog. Live widgets are kept in creation order, so that a
// reward can fly to the one that shows it.
class ResourceWidget : public Engine::Component {
  ENGINE_COMPONENT(ResourceWidget)
  ENGINE_REFS(Engine::Component, CurrencyLabel, Icon, IconRt, Tooltip, BadgeContainer, BadgeLabel, DooberMarker)
 public:
  ResourceWidget() = default;
  ResourceWidget(const ResourceWidget& other);
  ~ResourceWidget() override;

  // The current player's template of that id.
  void Init(std::int32_t resourceEtid);
  // Stays unbound without a template or without a Resource component.
  void Init(const game::EntityTemplate* resourceEt);

  int CurrentRenderedAmount() const { return currentRenderedAmount_; }
  int GetCurrentRenderedAmount() const { return currentRenderedAmount_; }
  // Shows the amount at once (below 0 as 0).
  void SetAmount(int amount);
  void TweenToCurrentValue(float duration);
  void KillTween();
  void OnCurrencyClicked();
  void HandleOnCollectionRewardClaimed() { UpdateBadge(); }
  // The bound resource; 0 while unbound.
  std::int32_t BoundEtid() const { return resourceEtid_; }

  // Flies the reward from the screen centre to the first visible widget of
  // its resource, then grants it.
  static Engine::Task<void> GrantRewardWithDoober(std::int32_t grantEtid, std::int32_t grantAmount, std::string source);
  // The live widgets in creation order.
  static const std::vector<ResourceWidget*>& LiveWidgets();

  Engine::Ref<TextLabel> CurrencyLabel;
  Engine::Ref<Engine::Image> Icon;
  Engine::Ref<Engine::Node> IconRt;
  std::string StatsSource;
  Engine::Ref<Game::Tooltip> Tooltip;
  Engine::Ref<Engine::Node> BadgeContainer;
  Engine::Ref<TextLabel> BadgeLabel;
  Engine::Ref<Engine::Node> DooberMarker;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Enters the registry; a variant may replace it.
  virtual void Register();

 private:
  void SetToCurrentValue();
  void SetIcon();
  void Subscribe();
  void UnSubscribe();
  void UpdateBadge();
  void OnResourceChanged(game::ModelEvent& event);
  int Balance(bool floorAtZero) const;

  std::int32_t resourceEtid_ = 0;
  const game::EntityTemplate* resourceEt_ = nullptr;
  Engine::Tween tween_;
  int currentRenderedAmount_ = 0;
  Engine::Ref<Engine::Node> iconRt_;
  Player* subscribedTo_ = nullptr;
  bool registered_ = false;
};

// The premium-currency counter; it binds itself when it starts.
class ResourceGemWidget : public ResourceWidget {
  ENGINE_COMPONENT(ResourceGemWidget)
 protected:
  void OnStart() override;
};

// The skip-its counter; it binds itself when it starts.
class ResourceSkipItWidget : public ResourceWidget {
  ENGINE_COMPONENT(ResourceSkipItWidget)
 public:
  // Opens the skip-its shop.
  void OnClicked();

 protected:
  void OnStart() override;
};

// The event-ticket counter; it binds itself when created and stays out of
// the registry, so rewards never fly to it.
class TicketResourceWidget : public ResourceWidget {
  ENGINE_COMPONENT(TicketResourceWidget)
 protected:
  void Register() override;
};

}  // namespace Vevidu::Game

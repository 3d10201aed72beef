#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "features/teams/BaseChatMessage.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class GameTeamManager;

// A team mate helped one of the player's requests: the helper, the gift the
// player gets for it and the claim button, the claiming panel while a claim
// is on its way, or the claimed panel. The state comes from the team manager
// and the click record, so a reused or rebuilt cell shows the same.
class ChatMessageClicker : public BaseChatMessage {
  ENGINE_COMPONENT(ChatMessageClicker)
  ENGINE_REFS(BaseChatMessage, CopyLabel, ProfilePicture, ScreenNameLabel, RequestTypeLabel, RequestDescLabel,
              QuantityLabel, Icon, ClaimButton, AlreadyClaimedState, ClaimedText, ClaimingState, ClaimingText)
 public:
  Engine::Ref<TextLabel> CopyLabel;
  Engine::Ref<Engine::Node> ProfilePicture;
  Engine::Ref<TextLabel> ScreenNameLabel;
  Engine::Ref<TextLabel> RequestTypeLabel;
  Engine::Ref<TextLabel> RequestDescLabel;
  Engine::Ref<TextLabel> QuantityLabel;
  Engine::Ref<Engine::Image> Icon;
  std::shared_ptr<ChatItemData> currRecord;
  float lastTick = 0;
  std::int64_t currPid = 0;
  Engine::Ref<Engine::Node> ClaimButton;
  Engine::Ref<Engine::Node> AlreadyClaimedState;
  Engine::Ref<AnimatedTextLabel> ClaimedText;
  Engine::Ref<Engine::Node> ClaimingState;
  Engine::Ref<AnimatedTextLabel> ClaimingText;

  void OnNewDataReceived() override;
  void Render();
  void OnClaimClicked();
  Engine::Task<void> BeginClaim();

 protected:
  void OnUpdate() override;

 private:
  GameTeamManager* Teams() const;
  void ShowGift();
};

}  // namespace Vevidu::Game

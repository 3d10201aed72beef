/*
 * Helpers that the chat cells call to measure and show a row and to celebrate a reward. Text goes
 * through one function for both display and measurement, pictures load asynchronously into a
 * holder node, and grants are read from a command result before being played as fly-ups or coins.
 * Nothing is kept between calls.
 */
#include "features/teams/ChatCellParts.h"

#include <memory>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "features/teams/ChatItemData.h"
#include "features/teams/ITeamCoinCounter.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/PlayerProfile.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game::ChatCellParts {
namespace {

constexpr const char* RewardSound = "CashRegister";

void PlayRewardSound() {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(RewardSound);
}

}  // namespace

std::string MessageText(const ChatItemData& row) {
  return row.ItemText.empty() ? std::string() : Common::StringUtils::PreparePossibleEmojiText(row.ItemText);
}

// Adds the text's preferred height at the rect's width to the base: text 40 high on a base of 60
// gives 100. Without a label or rect the base alone is returned.
float TextRowHeight(const TextLabel* label, const Engine::Node* textRect, float baseHeight, const ChatItemData& row) {
  if (label == nullptr || textRect == nullptr) return baseHeight;
  const float width = textRect->Rect().GetRect().width;
  return label->PreferredSizeOf(MessageText(row), width).y + baseHeight;
}

Engine::Task<void> LoadAuthorPicture(Engine::Ref<Engine::Node> holder, const ChatItemData& row,
                                     std::function<bool()> stillShowing) {
  if (!holder) co_return;
  // A reused cell drops the earlier author's picture before the new one comes.
  for (Engine::Node* child : holder->Children()) Engine::Object::Destroy(child);
  Engine::Node* picture = nullptr;
  if (row.SentBy != nullptr) {
    picture = co_await Common::UIUtils::LoadPlayerProfileIcon(*row.SentBy, holder.Get());
  } else {
    picture = co_await Common::UIUtils::LoadAnonIcon(holder.Get());
  }
  // The cell may have been rebound during the load, so the check comes after it.
  if (picture != nullptr && !stillShowing()) Engine::Object::Destroy(picture);
}

// The pointer refers into `result` and is valid only while that lives. No grants, several grants
// or another resource give null.
const game::Grant* SingleCoinGrant(const game::PlayerCommandResult& result) {
  const auto& grants = result.generic_grants_command_result().grants();
  if (grants.size() != 1) return nullptr;
  const game::Grant& grant = grants.Get(0);
  return grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::Coins ? &grant : nullptr;
}

std::vector<game::Grant> Grants(const game::PlayerCommandResult& result) {
  const auto& grants = result.generic_grants_command_result().grants();
  return {grants.begin(), grants.end()};
}

// Taken by value so that the list lives in the coroutine while Play uses its address.
Engine::Task<void> FlyUpGrants(std::vector<game::Grant> grants) {
  PlayRewardSound();
  co_await FlyUpText::Play(&grants, 0, false);
}

// Starts the coins without waiting for them; the index passed along staggers them. MaxFlyingCoins
// is not applied here, so the caller has to check it.
void FlyCoins(ITeamCoinCounter& counter, Engine::Node* source, std::int32_t amount) {
  PlayRewardSound();
  if (HapticsManager* haptics = ServiceLocator::Haptics()) haptics->PlayExpression(HapticsExpression::ImpactLight);
  for (std::int32_t i = 0; i < amount; ++i) Common::TaskExtensions::WrapErrors(counter.SpawnCoinDoober(source, i));
}

std::string Localized(const std::string& key) { return Common::Loc::alize(Common::Loc::GeneralSheet, key); }

}  // namespace Vevidu::Game::ChatCellParts

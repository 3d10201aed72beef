/*
 * Runs the look and movement of one card: it turns between its face-down and face-up sides, and
 * its face-down part flies to a shuffle point and back. The dialog calls Init first, which stores
 * the home position and resets the sides, and later drives the reveals, hides and flights; taps go
 * back to it through OnClick. Work that finishes later holds a Ref to the card and checks it,
 * since the card can be gone by then. Missing child nodes are skipped.
 */
#include "features/rewards/dailybonus/DailyBonusRandomCard.h"

#include <random>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "features/rewards/dailybonus/DailyBonusRandomCardsDialog.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

using Engine::PropertyTweens;
using Engine::Vec3;

float Jitter() {
  static std::minstd_rand generator(Engine::Random::NextSeed());
  return std::uniform_real_distribution<float>(-0.2F, 0.2F)(generator);
}

// The Ref is taken by value so that it lives in the coroutine across the wait. Checking it
// afterwards is what lets callers pass a callback that captures a bare this. The wait is cut to
// whole milliseconds: 0.25 seconds becomes 250.
Engine::Task<void> After(float seconds, Engine::Ref<DailyBonusRandomCard> card, std::function<void()> then) {
  co_await Engine::Delay(static_cast<int>(seconds * 1000));
  if (card) then();
}

}  // namespace

void DailyBonusRandomCard::Init(DailyBonusRandomCardsDialog& containingDialog, std::int32_t index) {
  containingDialog_ = containingDialog;
  Index = index;
  // Read while the card is at rest, because ResetBackToOrigin flies back to this point. Calling
  // Init during a flight would make a spot on the way the new home.
  if (HiddenState) origin_ = HiddenState->Rect().WorldPosition();
  if (SelectedState) SelectedState->SetActive(false);
  if (HiddenState) HiddenState->SetActive(true);
  if (RevealedState) RevealedState->SetActive(false);
  if (RevealPFX) RevealPFX->SetActive(false);
}

void DailyBonusRandomCard::OnClick() {
  if (containingDialog_) containingDialog_->OnCardTapped(*this);
}

bool DailyBonusRandomCard::IsRevealed() const { return RevealedState && RevealedState->ActiveSelf(); }

void DailyBonusRandomCard::ShowGrant(const game::Grant& grant) {
  if (QuantityLabel) QuantityLabel->SetText("x" + std::to_string(grant.grant_amount()));
  UIManager* manager = UIManager::Installed();
  Player* player = GameState::Player();
  const game::EntityTemplate* subject =
      player != nullptr ? player->GetEntityTemplateById(grant.grant_subject_id()) : nullptr;
  // A subject without art keeps the card's own look.
  if (manager != nullptr && IconContainer && subject != nullptr && subject->components().has_asset()) {
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*IconContainer, grant.grant_subject_id()));
  }
}

// A delayed call comes back here with a delay of 0 and so passes the first test only once. The
// grant is captured by value because the caller's object may not outlast the wait.
void DailyBonusRandomCard::Reveal(const game::Grant& grant, float delay, bool isSelected) {
  if (delay > 0) {
    Common::TaskExtensions::WrapErrors(
        After(delay, *this, [this, grant, isSelected] { Reveal(grant, 0, isSelected); }));
    return;
  }
  ShowGrant(grant);
  Engine::Node& node = GetNode();
  if (isSelected) {
    node.SetAsLastSibling();
    PropertyTweens::Scale(node, 1.5F, FlipSeconds);
  }
  const Engine::Ref<DailyBonusRandomCard> self(*this);
  // The sides are swapped when the card stands edge-on at 90 degrees, so the change isn't seen.
  // For a selected card the swap comes at 0.15 seconds, the turn back ends at 0.3, and the shrink
  // from 1.5 runs from 0.65 to 0.8.
  PropertyTweens::Rotate(node, Vec3(0, 90, 0), FlipSeconds).OnComplete([self, isSelected] {
    if (!self) return;
    Engine::Node& card = self->GetNode();
    PropertyTweens::Rotate(card, Vec3(0, 0, 0), FlipSeconds);
    if (isSelected) {
      if (self->RevealPFX) self->RevealPFX->SetActive(true);
      if (self->SelectedState) self->SelectedState->SetActive(true);
      if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("DailyBonusReveal");
      PropertyTweens::Scale(card, 1.0F, FlipSeconds).Delay(0.5F);
    }
    if (self->HiddenState) self->HiddenState->SetActive(false);
    if (self->RevealedState) self->RevealedState->SetActive(true);
  });
}

void DailyBonusRandomCard::RevealImmediate(const game::Grant& grant, bool isSelected) {
  ShowGrant(grant);
  if (HiddenState) HiddenState->SetActive(false);
  if (RevealedState) RevealedState->SetActive(true);
  if (SelectedState) SelectedState->SetActive(isSelected);
}

void DailyBonusRandomCard::Hide(float delay) {
  if (delay > 0) {
    Common::TaskExtensions::WrapErrors(After(delay, *this, [this] { Hide(0); }));
    return;
  }
  const Engine::Ref<DailyBonusRandomCard> self(*this);
  PropertyTweens::Rotate(GetNode(), Vec3(0, -90, 0), FlipSeconds).OnComplete([self] {
    if (!self) return;
    PropertyTweens::Rotate(self->GetNode(), Vec3(0, 0, 0), FlipSeconds);
    if (self->HiddenState) self->HiddenState->SetActive(true);
    if (self->RevealedState) self->RevealedState->SetActive(false);
    if (self->SelectedState) self->SelectedState->SetActive(false);
    if (self->RevealPFX) self->RevealPFX->SetActive(false);
  });
}

void DailyBonusRandomCard::FlyTo(Vec3 target, float delay) {
  if (!HiddenState) return;
  const Vec3 c = HiddenState->Rect().WorldPosition();
  // Bends the path: the middle point has covered only a tenth of the way in x but half of it in y.
  // From (0, 0) to (10, 4) the card passes through (1, 2).
  const Vec3 middle(c.x + (target.x - c.x) * 0.1F, c.y + (target.y - c.y) * 0.5F, target.z);
  PropertyTweens::Path(*HiddenState, {middle, target}, FlySeconds, 10).Delay(delay);
}

void DailyBonusRandomCard::FlyToPoint(const Engine::Node& point, float delay) {
  // One offset serves all three axes, so cards land scattered along a diagonal around the point
  // rather than in an exact stack.
  const float r = Jitter();
  const Vec3 p = point.Rect().WorldPosition();
  FlyTo(Vec3(p.x + r, p.y + r, p.z + r), delay);
}

void DailyBonusRandomCard::ResetBackToOrigin(float delay) { FlyTo(origin_, delay); }

}  // namespace Vevidu::Game

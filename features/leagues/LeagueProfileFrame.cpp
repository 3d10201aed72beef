/*
 * Puts a league tier's picture and stars on a profile. The profile overload only picks a tier name
 * and hands it to the name overload, which first clears the stars, then either hides the picture
 * or starts SetFrame to load it and switches the matching star on without waiting for that load.
 */
#include "features/leagues/LeagueProfileFrame.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/PlayerProfile.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

void LeagueProfileFrame::Render(const Common::PlayerProfile* profile) {
  if (profile == nullptr) {
    Render(std::string(), true);
    return;
  }
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  if (profile->IsBot && profiles != nullptr) profile = &profiles->Me();
  Render(profile->CurrentLeague, false);
}

void LeagueProfileFrame::Render(const std::string& leagueName, bool forceDisable) {
  for (const Engine::Ref<Engine::Node>& star : Stars) {
    if (Engine::Node* node = star.Get()) node->SetActive(false);
  }
  Engine::Image* image = Sprite.Get();
  if (!Feature::IsUnlocked(KnownETs::FeatureLeagues) || forceDisable || leagueName.empty()) {
    if (image != nullptr) image->SetEnabled(false);
    return;
  }
  if (image != nullptr) image->SetEnabled(true);
  Common::TaskExtensions::WrapErrors(SetFrame(leagueName));
  for (const Engine::Ref<Engine::Node>& star : Stars) {
    if (Engine::Node* node = star.Get(); node != nullptr && node->Name() == leagueName) node->SetActive(true);
  }
}

// Takes the name by value, since a suspended coroutine can outlive the caller's string. Sprite is
// read again after the wait, as the image found before it may be gone by then.
Engine::Task<void> LeagueProfileFrame::SetFrame(std::string leagueName) {
  Engine::Image* image = Sprite.Get();
  if (image == nullptr) co_return;
  co_await Common::UIUtils::SetSprite(image, FrameFolder + leagueName);
  if (Engine::Image* loaded = Sprite.Get()) loaded->SetNativeSize();
}

}  // namespace Vevidu::Game

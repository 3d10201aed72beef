/*
 * Gathers the facts for a support mail from the player's record, the build environment, the device
 * and optional services. Read takes everything available at once through ReadNow and then waits
 * for the push token if a source for it was given. Optional services and sources may be absent,
 * which leaves a fact unset or at a fallback, but a missing environment throws.
 */
#include "player/rules/SupportMailFactsReader.h"

#include <stdexcept>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "engine/device/App.h"
#include "player/Environment.h"
#include "player/Player.h"
#include "player/ports/IAdjustManager.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

SupportMailFactsReader::SupportMailFactsReader(std::string appDisplayName, std::string appId,
                                               std::string supportAddress, Sources sources)
    : appDisplayName_(std::move(appDisplayName)),
      appId_(std::move(appId)),
      supportAddress_(std::move(supportAddress)),
      sources_(std::move(sources)) {}

Engine::Task<Common::SupportMailFacts> SupportMailFactsReader::Read() {
  // Taken before the wait, so times and balances describe the moment of the request, however late
  // the token arrives. An exception from here ends up in the returned task and is not thrown at
  // the caller.
  Common::SupportMailFacts facts = ReadNow();
  // The reader lives as long as the boot's hooks, past the wait.
  if (sources_.PushToken) facts.PushToken = co_await sources_.PushToken();
  co_return facts;
}

Common::SupportMailFacts SupportMailFactsReader::ReadNow() const {
  const Player& player = GameState::RequirePlayer("SupportMailFactsReader::Read");
  const Environment* environment = Environment::Current();
  if (environment == nullptr) throw std::logic_error("No build environment to describe in a support mail");
  const game::Player& record = player.Record();
  const Engine::DeviceInfo device = Engine::App::Device();

  Common::SupportMailFacts facts;
  facts.AppDisplayName = appDisplayName_;
  facts.AppId = appId_;
  facts.SupportAddress = supportAddress_;
  facts.PlayerId = record.id();
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  // The profile is read only when a social service is installed too; otherwise the screen name
  // stays unset.
  if (profiles != nullptr && ServiceLocator::Social() != nullptr) facts.ScreenName = profiles->Me().ScreenName;
  facts.AppVersion = game::ToVersionString(environment->AppVersion);
  facts.InstallDate = game::ToDateTime(record.install_date());
  facts.GameNow = GameTime::Now();
  facts.LocalNow = Common::DateTime::Now();
  facts.UtcNow = Common::DateTime::UtcNow();
  facts.Platform = environment->Platform;
  facts.DeviceModel = device.model;
  facts.OperatingSystem = device.operatingSystem;
  facts.DeviceId = environment->DeviceId;
  facts.LifetimeSpendCents = record.lifetime_spend_cents();
  facts.LifetimeSubscriptionSpendCents = record.lifetime_spend_subscription_cents();
  facts.RevenueCode = Player::GetRevCode();
  facts.SessionSeconds = record.session_seconds();
  facts.ForcedInterstitialsSeen = record.has_player_history() ? record.player_history().forced_interstitials_seen() : 0;
  const IAdjustManager* attribution = ServiceLocator::Adjust();
  const std::string network = attribution != nullptr ? attribution->InstallNetwork() : std::string();
  // A missing attribution service and an empty network name give the same fallback.
  facts.InstallNetwork = network.empty() ? "Unknown" : network;
  // Calling an empty std::function throws, so an absent source has to be tested for first.
  if (sources_.Geo) facts.Geo = sources_.Geo();
  return facts;
}

}  // namespace Vevidu::Game

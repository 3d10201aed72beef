/*
 * Assembles a store, a manager over it and a player, all running on the time the test sets. The
 * store is made before the manager and destroyed after it, and the service locator lets go of the
 * manager before it is destroyed. Restart goes through the same order again over the same ledger
 * and saves. Frame is the step that moves everything on: time, the manager, saves and their
 * outcomes; waiting for a task means repeating it.
 */
#include "features/store/testing/StoreTestBed.h"

#include <chrono>
#include <stdexcept>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/device/App.h"
#include "features/analytics/StatsNames.h"
#include "features/store/StoreCommands.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"

namespace Vevidu::Game {

namespace {

// Answers for one experiment only; other names get the caller's default.
class RetryExperiment : public IExperimentManager {
 public:
  explicit RetryExperiment(bool on) : on_(on) {}
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool) override {
    return name == "iap_init_retry" ? (on_ ? 1 : 0) : defaultVal;
  }

 private:
  bool on_;
};

Platform::Store::CatalogueItem Item(const std::string& suffix, const std::string& title, std::int64_t cents,
                                    int periodDays = 0, int freeDays = 0) {
  // The price is in millionths of the currency unit: 499 cents times 10'000 is 4,990,000, or 4.99
  // dollars.
  return {{std::string(StoreTestContent::AppId) + "." + suffix}, title, periodDays, freeDays, {{"US", cents * 10'000}}};
}

Platform::Store::StandInStoreSettings Settings(
    const std::filesystem::path& ledger, const std::function<void(Platform::Store::StandInStoreSettings&)>& adjust) {
  Platform::Store::StandInStoreSettings settings;
  settings.ledgerDirectory = ledger;
  settings.signingKey = "test-only receipt key";
  settings.storefront = "US";
  settings.locale = "en-US";
  settings.catalogue = StoreTestBed::Catalogue();
  // Runs last, so a test can override any default above, the catalogue included.
  if (adjust) adjust(settings);
  return settings;
}

}  // namespace

Platform::Store::StoreCatalogue StoreTestBed::Catalogue() {
  Platform::Store::StoreCatalogue catalogue;
  catalogue.AddStorefront({"US", "USD"});
  catalogue.AddItem(Item("coins_500", "500 Coins", 499));
  catalogue.AddItem(Item("gems_100", "100 Gems", 999));
  catalogue.AddItem(Item("vip_weekly", "VIP Weekly", 299, 7, 3));
  catalogue.AddItem(Item("vip_monthly", "VIP Monthly", 799, 30));
  catalogue.AddItem(Item("vip_annual", "VIP Annual", 4999, 365));
  catalogue.AddItem(Item("piggy_bank", "Piggy Bank", 299));
  catalogue.AddItem(Item("ladder_step", "Ladder Step", 99));
  // "tip_jar" is not sold: its template keeps the content's price and cannot be bought.
  return catalogue;
}

StoreTestBed::StoreTestBed(std::function<void(Platform::Store::StandInStoreSettings&)> adjust,
                           const TestContentPack& pack)
    : Adjust(std::move(adjust)), Bed(pack) {
  // The store's clock is the game's, so renewals follow the time a test sets.
  Engine::Clock::Main().SetUtcSource([this] {
    // A tick is 100 nanoseconds: one second past the epoch is 10,000,000 ticks, or 1,000,000,000
    // nanoseconds. The cast then fits the system clock's own unit.
    const std::int64_t ticks = Bed.Time.GameTime().Ticks() - Common::DateTime::UnixEpochTicks;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ticks * 100)));
  });
  Engine::App::SetIdentifier(StoreTestContent::AppId);
  StoreCommands::Register(Bed.Registry);
  Store = std::make_unique<Platform::Store::StandInStore>(Settings(Directory.Path(), Adjust));
  Manager = std::make_unique<AndroidIAPManager>(*Store);
  ServiceLocator::SetIapManager(Manager.get());
  SetInitRetry(false);
}

StoreTestBed::~StoreTestBed() {
  // The source captures this bed, so it must be removed before the bed is gone.
  Engine::Clock::Main().SetUtcSource(nullptr);
  // Another manager may have been installed since; only this bed's own is cleared.
  if (ServiceLocator::IapManager() == Manager.get()) ServiceLocator::SetIapManager(nullptr);
  Manager.reset();
  Store.reset();
}

void StoreTestBed::Restart() {
  ServiceLocator::SetIapManager(nullptr);
  Manager.reset();
  Store.reset();
  Bed.Restart();
  // Without a loaded player the new store and manager would have nothing to work on, so the test
  // stops here.
  if (!Bed.Init().Successful) throw std::logic_error("The restarted player did not load");
  Store = std::make_unique<Platform::Store::StandInStore>(Settings(Directory.Path(), Adjust));
  Manager = std::make_unique<AndroidIAPManager>(*Store);
  ServiceLocator::SetIapManager(Manager.get());
  // The experiments belong to the player, so the reloaded one needs them set again.
  SetInitRetry(false);
}

void StoreTestBed::SetInitRetry(bool on) { Bed.Player().SetExperiments(std::make_unique<RetryExperiment>(on)); }

std::optional<bool> StoreTestBed::Initialize(double seconds) {
  const auto init = Manager->Init();
  // No value means Init did not end in time, which is different from an Init that ended with
  // false.
  if (!RunUntil(init, seconds)) return std::nullopt;
  Frame();  // the sales the store hands over after it initialised
  return init.Result();
}

void StoreTestBed::Frame(double seconds) {
  Bed.Loop.Frame(seconds);
  // The update comes before the wait, so saves it starts are finished within the same frame.
  Bed.Manager().Update();
  // The save worker writes on its own thread; its outcome comes back through the pump.
  Bed.Manager().WaitForSaves();
  Bed.Loop.Pump();
}

std::int32_t StoreTestBed::Amount(std::int32_t resource) {
  return Bed.Player().GetResourceValue(resource, Bed.Time.GameTime(), true);
}

// The id must be one the content pack holds, as the pointer is dereferenced at once.
const game::EntityTemplate& StoreTestBed::Template(std::int32_t id) { return *Bed.Player().GetEntityTemplateById(id); }

std::vector<std::string> StoreTestBed::Events() const {
  std::vector<std::string> names;
  for (const auto& count : Bed.Stats.Counts) names.push_back(StatsNames::Of(count.Action));
  return names;
}

}  // namespace Vevidu::Game

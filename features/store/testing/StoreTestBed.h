#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "features/store/AndroidIAPManager.h"
#include "features/store/testing/StoreTestContent.h"
#include "platform/store/StandInStore.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {

// The store manager's world: the store's test content on a player test bed
// with the store's commands, the stand-in store over its own ledger in a
// directory of its own, and the manager installed in the service locator.
// A restart (a new store and manager over the same ledger, a new simulation
// over the same saves) is what a new run of the app sees. The application id is
// "app.test"; the store sells in the US with prices in dollars.
class StoreTestBed {
 public:
  // `adjust` may change the store's settings before it is made.
  explicit StoreTestBed(std::function<void(Platform::Store::StandInStoreSettings&)> adjust = {},
                        const TestContentPack& pack = StoreTestContent::Pack());
  ~StoreTestBed();

  static Platform::Store::StoreCatalogue Catalogue();

  // A new run over the same saves and ledger: the old manager, store and simulation go first.
  void Restart();
  // Turns the experiment "iap_init_retry" on or off for the player.
  void SetInitRetry(bool on);
  // Runs Init to its end (or `seconds` of virtual time), and answers it.
  std::optional<bool> Initialize(double seconds = 2);
  // Runs the task pump and the clock until the task ends or `seconds` pass.
  template <class T>
  bool RunUntil(const Engine::Task<T>& task, double seconds = 10) {
    for (double passed = 0; passed < seconds && !task.IsCompleted(); passed += 0.05) Frame();
    return task.IsCompleted();
  }
  void Frame(double seconds = 0.05);
  std::int32_t Amount(std::int32_t resource);
  const game::EntityTemplate& Template(std::int32_t id);
  // The names of the analytics events counted, in order.
  std::vector<std::string> Events() const;

  std::function<void(Platform::Store::StandInStoreSettings&)> Adjust;
  Common::TempDirectory Directory;
  PlayerTestBed Bed;
  std::unique_ptr<Platform::Store::StandInStore> Store;
  std::unique_ptr<AndroidIAPManager> Manager;
};

}  // namespace Vevidu::Game

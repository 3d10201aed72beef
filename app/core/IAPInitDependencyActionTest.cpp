#include "app/core/IAPInitDependencyAction.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/ParallelDependencyExecutor.h"
#include "app/store/AndroidIAPManager.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLoop.h"
#include "platform/store/StandInStore.h"

namespace Vevidu::Game {
namespace {

using Platform::Store::StoreInitAnswer;

// The store step on its own: its real prerequisites are other tests' business.
class LoneIapStep : public IAPInitDependencyAction {
 public:
  std::vector<StepClass> GetDependencies() const override { return {}; }
};

// The step after it in the boot (the social step waits for it).
class NextStep : public BaseDependencyAction {
 public:
  Engine::Task<void> Execute() override {
    OnComplete();
    co_return;
  }
  std::vector<StepClass> GetDependencies() const override { return {StepClassOf<LoneIapStep>()}; }
};

Platform::Store::StandInStoreSettings StoreSettings(const std::filesystem::path& ledger, StoreInitAnswer answer) {
  Platform::Store::StandInStoreSettings settings;
  settings.ledgerDirectory = ledger;
  settings.signingKey = "test-only receipt key";
  settings.storefront = "US";
  settings.locale = "en-US";
  settings.catalogue = Platform::Store::StoreCatalogue::Sample("app.test");
  settings.initDelaySeconds = 2;
  settings.initAnswer = answer;
  return settings;
}

Platform::Store::ConfigurationBuilder Products() {
  Platform::Store::ConfigurationBuilder products;
  products.AddProduct("gems_small", Platform::Store::ProductType::Consumable, {{"GooglePlay", "app.test.gems_small"}});
  return products;
}

TEST(IAPInitDependencyActionTest, TheStepCompletesAtOnceHoweverTheStoreAnswersAndAFailureIsOnlyRaisedAside) {
  struct Case {
    const char* name;
    StoreInitAnswer answer;
    bool ready;
    const char* fault;  // the uncaught fault's text, empty for none
  };
  const Case cases[] = {
      {"completes", StoreInitAnswer::Completes, true, ""},
      {"fails", StoreInitAnswer::Fails, false,
       "The store failed to initialize: PurchasingUnavailable - The store was scripted to fail"},
      {"never answers", StoreInitAnswer::Never, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLoop loop;
    HubScope hubs;
    std::vector<std::string> uncaught;
    Engine::Dispatcher::Main().SetUncaughtHandler([&uncaught](std::exception_ptr fault) {
      try {
        std::rethrow_exception(fault);
      } catch (const std::exception& error) {
        uncaught.emplace_back(error.what());
      }
    });
    const Common::TempDirectory ledger;
    Platform::Store::StandInStore store(StoreSettings(ledger.Path(), c.answer));
    AndroidIAPManager manager(store, Products());
    ServiceLocator::SetIapManager(&manager);

    ParallelDependencyExecutor executor;
    executor.AddDependency(std::make_unique<LoneIapStep>());
    executor.AddDependency(std::make_unique<NextStep>());
    const auto run = executor.Execute({});
    for (int i = 0; i < 4; ++i) {
      executor.Update();
      loop.Frame(0.05);
    }
    ASSERT_TRUE(run.IsCompleted()) << "done before the store answers";
    EXPECT_TRUE(run.Result().ExecutionSucceeded);
    EXPECT_FALSE(manager.IsInitialized());

    const auto shared = manager.Init();  // shares the connection under way
    loop.Advance(3, 0.25);
    EXPECT_EQ(store.Calls(), std::vector<std::string>{"Initialize"});
    EXPECT_EQ(manager.IsInitialized(), c.ready);
    EXPECT_EQ(shared.IsCompleted(), c.answer != StoreInitAnswer::Never);
    if (*c.fault) {
      EXPECT_EQ(uncaught, std::vector<std::string>{c.fault});
    } else {
      EXPECT_TRUE(uncaught.empty());
    }
  }
}

TEST(IAPInitDependencyActionTest, WithoutAStoreManagerTheStepStillCompletes) {
  Engine::TestLoop loop;
  HubScope hubs;
  ParallelDependencyExecutor executor;
  executor.AddDependency(std::make_unique<LoneIapStep>());
  const auto run = executor.Execute({});
  executor.Update();
  loop.Frame(0.05);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_TRUE(run.Result().ExecutionSucceeded);
}

}  // namespace
}  // namespace Vevidu::Game

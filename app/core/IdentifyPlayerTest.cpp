/*
 * Boots the whole game against local services and checks what identifying the player leaves behind
 * on the device, in the cloud and in the hub. The fixture reads the local save and the cloud copy
 * outside the running game and decodes both with the same keys, so the tests can compare the two.
 * Most tests boot to the home screen, then change something, such as the identity, the save, the
 * clock, a second session or the linked account, and boot again or wait for the effect. Uploads
 * run in the background, so a test waits a bounded time for the cloud before it reads it. Request
 * counts and log lines add up over the boots of a test unless they are cleared.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/MainGame.h"
#include "app/core/SignInStandIns.h"
#include "app/core/StartupContext.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "app/environment/Environment.h"
#include "common/CryptUtil.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "common/time/ITimeManager.h"
#include "common/time/ITimeOffsetControl.h"
#include "common/time/TimeSpan.h"
#include "content/grants/GrantContext.h"
#include "engine/core/TestLogSink.h"
#include "features/account/AccountTemplates.h"
#include "features/store/lto/LTOManager.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "features/store/shop/ShopManager.h"
#include "features/tutorials/FtueUnlockingFeaturesManager.h"
#include "match/features/FeatureHardBotManager.h"
#include "platform/signin/StandInAppleSignIn.h"
#include "player/Player.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerPayload.h"
#include "player/pipeline/PlayerSaveFiles.h"
#include "player/ports/ISaveStateManager.h"
#include "player/rules/RegeneratingResourceManager.h"
#include "schema/game/player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/accounts/UserAccountManager.h"
#include "services/links/LinkManager.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/social/FacebookBindings.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/SocialNetworkManager.h"
#include "services/storage/SaveStateManager.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/StorageRoute.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "ui/loading/PanicPopup.h"

namespace Vevidu::Game {
namespace {

// An upload stamped, as the game's own are, with its manager's clock.
Engine::Task<bool> SaveNow(ISaveStateManager& states, const std::string& blob, std::span<const std::uint8_t> bytes) {
  return states.Save(blob, bytes, game::ToTimestamp(states.TimeProvider().GameTime()));
}

using Services::Accounts::PersistentDataPathStorageDriver;
using Services::Accounts::UserAccountCredentialType;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;

// One device booting the game against the local services; its identity,
// its local save and the cloud copy read back.
class IdentifyPlayerTest : public Testing::BootOnLocalServices {
 protected:
  // The account templates are registered before any test boots, since the deleted-account dialog
  // is looked for by its path in the scene.
  IdentifyPlayerTest() { RegisterAccountTemplates(); }
  // Valid only once a boot has got as far as identifying the account; before that there is no game
  // account to dereference.
  std::int64_t GameAccountId() const { return GameState::GameAccount()->GameAccountId; }
  std::optional<Services::Storage::SaveState> Cloud(std::int64_t account, const std::string& blobId) {
    // Reads the service's blob store directly instead of asking through the game's clients, so a
    // blob that is not there yet is an empty answer and not an error.
    const auto bytes = bed.Host().Blobs().Stored(account, "GameSave", blobId);
    if (!bytes) return std::nullopt;
    Services::Storage::SaveState state;
    EXPECT_TRUE(state.ParseFromString(*bytes));
    return state;
  }
  // Reads the save file from disk, not the player in memory, so it shows what a new boot would
  // find.
  std::optional<Services::Storage::SaveState> Local(std::int64_t account) const {
    return PlayerSaveFiles(data.Path()).ReadSaveState(account);
  }
  game::Player Decode(const Services::Storage::SaveState& state) const {
    // The payload is encrypted with keys taken from the environment, so a local and a cloud state
    // decode alike only while that environment stays the same.
    const auto& payload = state.pay_load();
    return PlayerPayload::Decode(std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()),
                                 Common::CryptUtil(environment->VediVaraSessionId, environment->SaveCipherSalt));
  }

  // Lives as long as the test, so its counts cover every boot the test makes.
  Engine::TestLogSink log;
};

TEST_F(IdentifyPlayerTest, AFreshInstallUploadsItsNewPlayerAndAnotherDeviceLoadsTheCloudCopy) {
  BootHome();
  // Exactly one account is made for a fresh device, and the identity file read below must hold
  // that one account with its device credentials.
  EXPECT_EQ(Requests("/Identity", "CreateAccount"), 1u);
  const auto identity = PersistentDataPathStorageDriver::LoadUserAccountStatic(
      data.Path() / PersistentDataPathStorageDriver::IdentityFileName);
  ASSERT_TRUE(identity);
  ASSERT_EQ(identity->KnownUserAccounts.size(), 1u);
  ASSERT_EQ(identity->KnownUserAccounts[0].AccountCredentials.size(), 1u);
  EXPECT_NE(identity->KnownUserAccounts[0].GetFirstCredential(UserAccountCredentialType::DeviceCredentials), nullptr);
  EXPECT_FALSE(std::filesystem::exists(data.Path() / PersistentDataPathStorageDriver::IdentityProbeFileName));
  // One request for the save state's three URLs and one for the log file's link.
  EXPECT_EQ(Requests("/Storage", "GenerateSignedUrl"), 2u);
  EXPECT_EQ(Requests("/Blob", "Get", 403), 1u) << "nothing stored yet";
  ASSERT_NE(GameState::Player(), nullptr);
  // The record carries the id of the identified game account, which is what ties the save to its
  // owner.
  EXPECT_EQ(GameState::Player()->Record().id(), GameAccountId());
  EXPECT_EQ(ServiceLocator::UserAccountManager(), context->Accounts.get());
  EXPECT_TRUE(log.Matching("through a signed url").empty());

  const std::int64_t account = GameAccountId();
  const std::string blob = Shell::Environment::MainPlayerStateBlobName();
  EXPECT_EQ(blob, "PlayerState-11");
  ASSERT_TRUE(FramesUntil([&] { return Cloud(account, blob).has_value(); }, 5000)) << "the new player is uploaded";
  const Services::Storage::SaveState firstUpload = *Cloud(account, blob);
  EXPECT_EQ(Requests("/Storage", "StorageSession"), 2u) << "opened, then validated before the upload";
  // The rest of the boot may still change the player. A save made while an upload is in flight waits for the
  // next upload window, so a forced save is what brings the cloud level with the disk.
  const auto inStep = [&] {
    const auto saved = Local(account);
    const auto uploaded = Cloud(account, blob);
    return saved && uploaded && saved->pay_load() == uploaded->pay_load();
  };
  LocalSimulationManager& simulation = *context->Simulation;
  const auto levelTheCloud = [&] {
    // At most five rounds, and none when cloud and disk already agree. Each round makes a change,
    // forces a save and waits for an upload to end.
    for (int attempt = 0; attempt < 5 && !inStep(); ++attempt) {
      // Read before the save, so that an upload ending quickly still counts as new: with 3 ended
      // before, the wait below needs at least 4 and no save in progress.
      const int ended = simulation.RemoteSavesEnded();
      game::PlayerCommand settle;
      settle.mutable_set_foreign_game_state_key()->set_key("settle");
      // The value is the number of the attempt, "0" to "4", so a further round within one call
      // writes something different from the round before.
      settle.mutable_set_foreign_game_state_key()->set_value(std::to_string(attempt));
      ASSERT_TRUE(Await(simulation.EnqueueCommand(settle)).successful());
      simulation.ForceSave();
      // A failed assertion inside the lambda leaves only the lambda, which is why the callers
      // assert inStep again after it.
      ASSERT_TRUE(FramesUntil([&] { return simulation.RemoteSavesEnded() > ended && !simulation.IsSaving(); }, 5000));
    }
  };
  levelTheCloud();
  ASSERT_TRUE(inStep()) << "the cloud holds the last local save";
  const auto local = Local(account);
  ASSERT_TRUE(local);
  const auto cloud = Cloud(account, blob);
  EXPECT_TRUE(cloud->pay_load() == local->pay_load()) << "byte for byte";
  EXPECT_EQ(cloud->application_version(), "0.1.000");
  // The archive is a second blob beside the main one, named by the main name, a dash and a suffix
  // taken from the game clock.
  const std::string archive =
      blob + "-" + Services::Storage::SaveStateManager::ArchiveSuffix(ServiceLocator::Time()->GameTime());
  ASSERT_TRUE(FramesUntil([&] { return Cloud(account, archive).has_value(); }, 5000)) << archive;
  // Taken once, right after the first upload, from a state the player was saved in since.
  const game::Player archived = Decode(*Cloud(account, archive));
  EXPECT_EQ(archived.id(), account);
  // The archive may have been taken at any save between the first upload and the last local one,
  // so its version is bounded from both sides instead of matched exactly.
  EXPECT_GE(archived.save_version(), Decode(firstUpload).save_version());
  EXPECT_LE(archived.save_version(), Decode(*local).save_version());

  // The start-up's own passes (the offers it starts, the goals it marks seen) settle first, so that the next
  // run's passes find nothing left to write into the record it loads.
  game::Player last = GameState::Player()->Record();
  int unchanged = 0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        const game::Player& now = GameState::Player()->Record();
        // Counts checks in a row without a change. A single change sets the count back to 0 and
        // makes the changed record the new baseline, so 299 quiet checks followed by a change
        // start again from nothing.
        unchanged = google::protobuf::util::MessageDifferencer::Equals(last, now) ? unchanged + 1 : 0;
        if (unchanged == 0) last = now;
        return unchanged >= 300;
      },
      20000))
      << "the start-up's passes settle";
  // A change after the start-up, saved and uploaded, so the cloud holds the bound record.
  game::PlayerCommand command;
  // A mark of the test's own, so that its arrival in the cloud proves this later change was
  // uploaded.
  command.mutable_set_foreign_game_state_key()->set_key("origin");
  command.mutable_set_foreign_game_state_key()->set_value("first device");
  ASSERT_TRUE(Await(ServiceLocator::SimulationManager()->EnqueueCommand(command)).successful());
  ServiceLocator::SimulationManager()->ForceSave();
  // The cloud copy can be dereferenced without a test because the upload was seen above and
  // nothing here removes it.
  ASSERT_TRUE(
      FramesUntil([&] { return Decode(*Cloud(account, blob)).foreign_game_state().map().contains("origin"); }, 5000));
  // A later change of the start-up may still be on its way up; the cloud is read once it holds the last save.
  levelTheCloud();
  ASSERT_TRUE(inStep()) << "the cloud holds the last local save";
  const game::Player uploaded = Decode(*Cloud(account, blob));

  // The same identity on a device without the local save.
  MainGame::Instance()->Restart();
  // Only the save files go and the identity stays, so the next run knows its account but has to
  // fetch the player from the cloud.
  std::filesystem::remove_all(PlayerSaveFiles(data.Path()).DataPath());
  // From here the counts describe the second boot alone: no account created and exactly one
  // successful blob read.
  bed.Host().Store().ClearRequests();
  WaitForTheBoot();
  ASSERT_FALSE(Panicked()) << PanicMessage();
  EXPECT_EQ(Requests("/Identity", "CreateAccount"), 0u);
  EXPECT_EQ(Requests("/Blob", "Get", 200), 1u);
  EXPECT_EQ(GameAccountId(), account);
  // The start of this run's session is all that tells the loaded record from the uploaded one.
  game::Player loaded = GameState::Player()->Record();
  // The new session adds exactly one login: an uploaded count of 1 loads as 2. Checked before the
  // field is levelled.
  EXPECT_EQ(loaded.login_count(), uploaded.login_count() + 1);
  // The fields that a new session or a save changes are overwritten with the uploaded values;
  // whatever still differs after that was lost or altered on the way through the cloud.
  loaded.mutable_player_history()->set_session_count(uploaded.player_history().session_count());
  loaded.set_login_count(uploaded.login_count());
  *loaded.mutable_last_seen_date() = uploaded.last_seen_date();
  *loaded.mutable_session_time() = uploaded.session_time();
  // This run's own saves since.
  loaded.set_save_version(uploaded.save_version());
  *loaded.mutable_last_save_date() = uploaded.last_save_date();
  google::protobuf::util::MessageDifferencer differ;
  std::string differences;
  // The differ writes into this string during Compare, so a failure names the fields that differ.
  differ.ReportDifferencesToString(&differences);
  EXPECT_TRUE(differ.Compare(uploaded, loaded)) << differences;
  // The game's own comparison has to agree with the field-by-field one.
  EXPECT_TRUE(game::Equals(loaded, uploaded));
}

// Succeeding calls show that both clients were initialised after the accounts had their tokens.
TEST_F(IdentifyPlayerTest, TheLoadedPlayersPromotionAndLinkClientsReachTheirServicesWithItsAccount) {
  BootHome();
  ASSERT_NE(context->PromoCodes, nullptr);
  ASSERT_NE(context->Links, nullptr);
  // Both send the run's tokens, and the link client tags its bodies with the salt the services check.
  EXPECT_TRUE(Await(context->PromoCodes->CheckPromotion("LANTERN500")).Successful);
  const auto link = Await(context->Links->CreateLink("https://example.test/invite", true));
  ASSERT_TRUE(link.has_value());
  // The service names the creator from the account behind the request, so a match shows the link
  // was made as the loaded player.
  EXPECT_EQ(link->CreatedByPlayer, GameAccountId());
}

TEST_F(IdentifyPlayerTest, TheLoadedPlayersHardBotFeatureIsReachableFromTheHub) {
  BootHome();
  ASSERT_NE(context->HardBots, nullptr);
  // The hub must hand out the very object the context owns, not just one that is not null.
  EXPECT_EQ(ServiceLocator::FeatureHardBotManager(), context->HardBots.get());
}

TEST_F(IdentifyPlayerTest, TheTeamEventsAndNewFeatureDialogsManagersFillTheirSlotsUntilTheTearDown) {
  BootHome();
  ASSERT_NE(context->TeamEvents, nullptr);
  ASSERT_NE(context->FtueUnlockingFeatures, nullptr);
  EXPECT_EQ(ServiceLocator::TeamEventManager(), context->TeamEvents.get());
  EXPECT_EQ(ServiceLocator::FtueUnlockingFeatures(), context->FtueUnlockingFeatures.get());
  // The tear down frees the managers, so the slots have to be empty afterwards; a pointer left in
  // the hub would refer to a freed object.
  context->TearDown();
  EXPECT_EQ(ServiceLocator::TeamEventManager(), nullptr);
  EXPECT_EQ(ServiceLocator::FtueUnlockingFeatures(), nullptr);
}

// The identify step makes the regenerating-resource manager: a spent temple
// pickaxe comes back once its step has fallen due, and the slot empties with
// the teardown.
TEST_F(IdentifyPlayerTest, ASpentRegeneratingResourceRefills) {
  BootHome();
  ASSERT_NE(context->RegeneratingResources, nullptr);
  // The reference is good only until the TearDown at the end, after which the test asks the hub
  // alone.
  RegeneratingResourceManager& regenerating = *context->RegeneratingResources;
  EXPECT_EQ(ServiceLocator::RegeneratingResourceManager(), &regenerating);
  constexpr std::int32_t pickaxe = KnownETs::ResourceTemplePickaxe;
  // With nothing to refill there is no next one, and the answer is -1 instead of 0 seconds.
  EXPECT_EQ(regenerating.GetSecondsUntilNextResource(pickaxe), -1) << "full at the start";
  // Spent outside a command, so no change event wakes the manager: a resume does.
  GameState::Player()->GrantResource(pickaxe, -2, GameTime::Now(), GrantContext(GrantContextType::Admin));
  regenerating.OnResume();
  ASSERT_TRUE(FramesUntil([&] { return regenerating.GetSecondsUntilNextResource(pickaxe) > 0; }));
  // A refill step is 1800 seconds, so a countdown that has just begun lies between 1 and 1800.
  EXPECT_LE(regenerating.GetSecondsUntilNextResource(pickaxe), 1800);
  // Once the step has fallen due (its clock moved back by a step), one pickaxe is back.
  const auto pickaxes = [] { return GameState::Player()->GetResourceValue(pickaxe, GameTime::Now(), true); };
  // Two were spent from a full five, which leaves three.
  EXPECT_EQ(pickaxes(), 3);
  auto& clocks = *GameState::Player()->Record().mutable_regenerating_resource_state();
  // Set back by exactly one step, so one refill falls due and 3 becomes 4; the fifth would need a
  // further 1800 seconds.
  clocks[pickaxe] = game::ToTimestamp(game::ToDateTime(clocks.at(pickaxe)).AddSeconds(-1800));
  EXPECT_TRUE(FramesUntil([&] { return pickaxes() == 4; }));
  context->TearDown();
  EXPECT_EQ(ServiceLocator::RegeneratingResourceManager(), nullptr);
}

TEST_F(IdentifyPlayerTest, TheLoadedPlayersStoreManagersAreInstalledAndTheOffersTick) {
  BootHome();
  ASSERT_NE(context->Offers, nullptr);
  ASSERT_NE(context->PiggyBank, nullptr);
  ASSERT_NE(context->ProgressiveOffer, nullptr);
  ASSERT_NE(context->Shop, nullptr);
  EXPECT_EQ(LTOManager::Installed(), context->Offers.get());
  // The sample content unlocks the offers, so the scheduler's ticks make them ready.
  EXPECT_TRUE(FramesUntil([&] { return context->Offers->IsEnabled(); }));
  // Visible shelves show that the shop has built its view from the player's content.
  EXPECT_FALSE(context->Shop->GetMainView().AllVisibleShelves.empty());
}

// Each case breaks one later stage of the start-up than the cases before it, or breaks the same
// stage in another way, and must end in a panic with that stage's own text.
TEST_F(IdentifyPlayerTest, FaultsOfTheServicesEndTheStartUpWithTheirTexts) {
  // A rule with an empty path stands for no request fault, as in the case that leaves a URL out of
  // an otherwise good reply.
  struct Case {
    std::string name;
    FaultRule rule;
    bool omitSignedUrl;
    std::string message;
  };
  const std::string account = IdentifyPlayerDependencyAction::AccountErrorText;
  // The identity failures differ only in the code after the common text, 1001 for a status of 500
  // and 1003 for a body that is not JSON. The storage and simulation failures have fixed texts.
  const std::vector<Case> cases = {
      {"the identity service answers 500",
       {"/Identity", "CreateAccount", FaultKind::Status, 500, {}, FaultRule::Always},
       false,
       account + "1001"},
      {"a garbage identity reply", {"/Identity", "CreateAccount", FaultKind::NotJson}, false, account + "1003"},
      {"a signed-URL reply missing a URL", {}, true, IdentifyPlayerDependencyAction::SaveStateFailedText},
      {"the cloud read answers 500",
       {"/Blob", "Get", FaultKind::Status, 500, {}, FaultRule::Always},
       false,
       IdentifyPlayerDependencyAction::SimulationFailedText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults are cleared for each case, because a rule marked Always would go on breaking the
    // boots that follow.
    bed.Host().Faults().Clear();
    if (!c.rule.Path.empty()) bed.Host().Faults().Add(c.rule);
    // Set in every case, also to 0, so that an omission left from an earlier case cannot carry
    // over.
    bed.Host().Storage().OmitLastSignedUrl(c.omitSignedUrl ? 1 : 0);
    // Only starts the boot and waits for its end, as this test expects a panic and not the home
    // screen.
    Boot();
    ASSERT_TRUE(Panicked());
    EXPECT_EQ(PanicMessage(), c.message);
    EXPECT_EQ(MainGame::Instance()->LastPanickSolution, PanicSolution::Restart);
    EXPECT_FALSE(AtHome());
  }
  // Counted over all four boots, so one line each shows that the two later faults were logged by
  // their own case and by no other.
  EXPECT_EQ(log.Matching("Failed to fetch a storage url 2002").size(), 1u);
  EXPECT_EQ(log.Matching("Failed to fetch remote player data").size(), 1u);
  // The account is known even though the boot failed, because it is set before storage and
  // simulation are tried.
  ASSERT_TRUE(GameState::GameAccount());
  EXPECT_FALSE(Cloud(GameAccountId(), Shell::Environment::MainPlayerStateBlobName()))
      << "a failed read makes no new player to upload over the cloud copy";
}

TEST_F(IdentifyPlayerTest, ADeletedAccountHoldsTheStartUpUntilThePlayerStartsOver) {
  constexpr const char* kAlert = "UI/SystemCanvas/AccountDeletedDialog";
  BootHome();
  const std::int64_t first = GameAccountId();
  // Deleted on the service while the device keeps its identity file, so the next boot identifies
  // itself with an account that is gone.
  ASSERT_TRUE(Await(context->Accounts->DeleteUserAccount()).Successful);
  // Noted before the restart, so the wait below accepts the dialog only in a graph made after it.
  const int before = graphs;
  MainGame::Instance()->Restart();
  ASSERT_TRUE(FramesUntil([&] { return graphs > before && harness.Find(kAlert).Exists(); }));
  // The result is dropped on purpose: the wait gives a wrong outcome up to 200 frames to appear,
  // and the two checks after it expect that none did.
  FramesUntil([] { return AtHome() || Panicked(); }, 200);
  EXPECT_FALSE(AtHome());
  EXPECT_FALSE(Panicked()) << "the step neither completes nor fails";
  // Still the one from the first boot, so no new account is made while the dialog waits for the
  // player.
  EXPECT_EQ(Requests("/Identity", "CreateAccount"), 1u);

  ASSERT_TRUE(harness.Click(std::string(kAlert) + "/Panel/StartOverButton"));
  WaitForTheBoot();
  ASSERT_FALSE(Panicked()) << PanicMessage();
  // One for the first boot and one after starting over.
  EXPECT_EQ(Requests("/Identity", "CreateAccount"), 2u) << "the next boot is a new install";
  EXPECT_NE(GameAccountId(), first);
}

TEST_F(IdentifyPlayerTest, ForgettingTheLocalIdentityMakesTheNextBootANewInstall) {
  BootHome();
  const std::int64_t first = GameAccountId();
  MainGame::Instance()->DangerFlushLocalIdentity();
  // The file has to be gone before the next boot, since a remaining identity would bring back the
  // old account.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / PersistentDataPathStorageDriver::IdentityFileName));
  BootHome();
  EXPECT_EQ(Requests("/Identity", "CreateAccount"), 2u);
  // A second created account alone would not show that the player moved to it, so the ids are
  // compared too.
  EXPECT_NE(GameAccountId(), first);
}

// The mark "cloud" goes into the uploaded player first, so that finding it after the damaged boot
// proves where the player came from.
TEST_F(IdentifyPlayerTest, ALocalSaveThatCannotBeReadIsSetAsideAndTheBootGoesOnFromTheCloudCopy) {
  BootHome();
  const std::int64_t account = GameAccountId();
  const std::string blob = Shell::Environment::MainPlayerStateBlobName();
  game::PlayerCommand command;
  command.mutable_set_foreign_game_state_key()->set_key("origin");
  command.mutable_set_foreign_game_state_key()->set_value("cloud");
  ASSERT_TRUE(Await(ServiceLocator::SimulationManager()->EnqueueCommand(command)).successful());
  ServiceLocator::SimulationManager()->ForceSave();
  ASSERT_TRUE(FramesUntil(
      [&] {
        const auto cloud = Cloud(account, blob);
        // The empty case is tested first, because the first upload may not have arrived when the
        // wait begins.
        return cloud && Decode(*cloud).foreign_game_state().map().contains("origin");
      },
      5000));

  MainGame::Instance()->Restart();
  // The save is overwritten after the restart and before the boot is waited for, so the new run is
  // the one that reads the damaged bytes.
  const std::filesystem::path save = PlayerSaveFiles(data.Path()).SavePath(account);
  const std::string damaged = "\x0a\xff\xff not a save";
  std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;
  WaitForTheBoot();

  ASSERT_FALSE(Panicked()) << PanicMessage();
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(GameState::Player()->Record().foreign_game_state().map().at("origin"), "cloud");
  std::ifstream aside(save.string() + ".damaged", std::ios::binary);
  // The unreadable save is kept byte for byte under a new name, so nothing the player had on disk
  // is thrown away.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), damaged);
  const auto local = Local(account);
  ASSERT_TRUE(local);
  // The save on disk is readable again and holds the cloud's player, so a later boot does not meet
  // the damage a second time.
  EXPECT_EQ(Decode(*local).foreign_game_state().map().at("origin"), "cloud");
}

// Forget Me with the clock moved on by more days than a storage URL lives:
// the boot after it and every later one still load the player's save.
TEST_F(IdentifyPlayerTest, AClockMovedOnByDaysNeverLocksThePlayerOutOfTheSave) {
  BootHome();
  // Four days more than a URL lives, so a URL whose signing time was taken from the unmoved clock
  // would already have expired when it is used.
  const auto days = std::chrono::duration_cast<std::chrono::seconds>(Tools::LocalServices::StorageRoute::UrlLifetime +
                                                                     std::chrono::hours(24 * 4));
  // The offset is not part of the clock's usual interface, so the cast checks that this clock can
  // be moved at all.
  auto* clock = dynamic_cast<ITimeOffsetControl*>(ServiceLocator::Time());
  ASSERT_NE(clock, nullptr);
  clock->SetTimeOffset(Common::TimeSpan::FromSeconds(static_cast<double>(days.count())));
  // The services' clock moves by the same amount, so the game and the services still agree on the
  // time.
  bed.Host().SetClockOffset(days);
  MainGame::Instance()->DangerFlushLocalIdentity();
  BootHome();
  const std::int64_t account = GameAccountId();
  ASSERT_TRUE(
      FramesUntil([&] { return Cloud(account, Shell::Environment::MainPlayerStateBlobName()).has_value(); }, 5000));
  // The second boot has a stored save to read, which the first, a new install, did not.
  BootHome();
  EXPECT_EQ(GameAccountId(), account);
  // An expired URL must not have been used in any of the three boots, not even one followed by a
  // successful retry.
  EXPECT_EQ(log.Matching("through a signed url that expired").size(), 0u);
}

TEST_F(IdentifyPlayerTest, ASecondSessionOnTheAccountStopsTheOlderClientsUploads) {
  BootHome();
  const std::int64_t account = GameAccountId();
  const std::string blob = Shell::Environment::MainPlayerStateBlobName();
  ASSERT_TRUE(FramesUntil([&] { return Cloud(account, blob).has_value(); }, 5000));

  // A newer client of the same account opens its own session and saves.
  Common::HttpRequestManager requests;
  // A separate client with its own request manager, the same account tokens and another device id,
  // so the service sees a second device opening a session on the account.
  Services::Storage::StorageManager newer(requests, bed.Host().BaseUrl());
  ASSERT_TRUE(Await(newer.Init(environment->AppId(), *context->Accounts->GameSessionToken(),
                               *context->Accounts->UserSessionToken(), "0.1.0", "device-2", true)));
  ASSERT_TRUE(Await(newer.InitializeSaveStateManager(*ServiceLocator::Time(), {blob})));
  // Plain bytes and not an encoded player, which is enough here because this blob is only compared
  // and never loaded.
  const std::vector<std::uint8_t> newerBytes = {'n', 'e', 'w', 'e', 'r'};
  ASSERT_TRUE(Await(SaveNow(*newer.SaveStateManager(), blob, newerBytes)));

  MainGame& game = *MainGame::Instance();
  // Shows that opening the newer session did not raise the popup by itself; the older client
  // learns of it when it tries to save.
  ASSERT_FALSE(game.SessionPanicPopup->GetNode().ActiveInHierarchy());
  game::PlayerCommand command;
  command.mutable_set_foreign_game_state_key()->set_key("origin");
  command.mutable_set_foreign_game_state_key()->set_value("older");
  // The command itself still succeeds, since it changes the player on the device; only the upload
  // is refused.
  ASSERT_TRUE(Await(ServiceLocator::SimulationManager()->EnqueueCommand(command)).successful());
  ServiceLocator::SimulationManager()->ForceSave();
  ASSERT_TRUE(FramesUntil([&] { return game.SessionPanicPopup->GetNode().ActiveInHierarchy(); }, 5000));
  EXPECT_TRUE(game.IsPanicked);
  EXPECT_EQ(log.Matching("Session became invalid. Preventing save back").size(), 1u);

  // A later save finds the session invalid again and shows nothing more.
  game.SessionPanicPopup->GetNode().SetActive(false);
  command.mutable_set_foreign_game_state_key()->set_value("older again");
  ASSERT_TRUE(Await(ServiceLocator::SimulationManager()->EnqueueCommand(command)).successful());
  ServiceLocator::SimulationManager()->ForceSave();
  // Waits for the second refusal without asserting it; the checks that matter are that the popup
  // stays hidden and the blob stays unchanged.
  FramesUntil([&] { return log.Matching("Session became invalid. Preventing save back").size() == 2; }, 2000);
  EXPECT_FALSE(game.SessionPanicPopup->GetNode().ActiveInHierarchy());
  // The payload is compared as raw text because it is no encoded player and could not be decoded.
  EXPECT_TRUE(Cloud(account, blob)->pay_load() == std::string(newerBytes.begin(), newerBytes.end()))
      << "the blob holds the newer client's state";
}

// The same device with the sign-in stand-ins of its settings: a Facebook
// login answers with Ada, a seeded Facebook user, and the build's Facebook
// configuration is a test's.
class FacebookAccountSwitchTest : public IdentifyPlayerTest {
 protected:
  static constexpr const char* kAda = "100000000000101";

  FacebookAccountSwitchTest() {
    // These variables belong to the whole process, so the destructor removes them again; left set,
    // they would reach the tests that run later.
    setenv("PELLMORA_FACEBOOK_APP_ID", "1234567890123456", 1);
    setenv("PELLMORA_FACEBOOK_CLIENT_TOKEN", "0123456789abcdef0123456789abcdef", 1);
    std::ifstream in(bed.DataDirectory() / "signin-signing.key", std::ios::binary);
    // The settings are copied and changed, and a new environment is loaded from them before the
    // test boots, so the boot makes its sign-in parts from the changed values.
    auto settings = environment->GetSettings();
    settings.SignInSigningKey.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    settings.SignInUsersFile = (bed.SeedsDirectory() / "signin.json").string();
    settings.FacebookLoginUser = kAda;
    environment = Shell::Environment::Load("version=0.1.0\n", settings);
    // The current environment is set again after the reload, so the game reads the one just made.
    Shell::Environment::SetCurrent(&*environment);
  }
  ~FacebookAccountSwitchTest() override {
    unsetenv("PELLMORA_FACEBOOK_APP_ID");
    unsetenv("PELLMORA_FACEBOOK_CLIENT_TOKEN");
  }

  Services::Social::FacebookLoginResult LogInWithFacebook() {
    auto* networks = context->Social != nullptr ? context->Social->SocialNetworks() : nullptr;
    EXPECT_TRUE(networks != nullptr && networks->Facebook() != nullptr) << "the boot made the Facebook binding";
    // Tested again because an expectation does not stop the function, and an assertion cannot be
    // used in one that returns a value.
    if (networks == nullptr || networks->Facebook() == nullptr) return {};
    return Await(networks->Facebook()->Login(Shell::Environment::FacebookTokenPermissions()));
  }

  // Marks the player with `origin` and waits until the cloud holds the mark.
  void UploadMarked(const std::string& origin) {
    game::PlayerCommand command;
    command.mutable_set_foreign_game_state_key()->set_key("origin");
    command.mutable_set_foreign_game_state_key()->set_value(origin);
    ASSERT_TRUE(Await(ServiceLocator::SimulationManager()->EnqueueCommand(command)).successful());
    ServiceLocator::SimulationManager()->ForceSave();
    // The account is read once, so the wait keeps looking at the blob of the account that was
    // marked.
    const std::int64_t account = GameAccountId();
    ASSERT_TRUE(FramesUntil([&] { return OriginInTheCloud(account) == origin; }, 5000)) << origin;
  }
  std::string OriginInTheCloud(std::int64_t account) {
    const auto state = Cloud(account, Shell::Environment::MainPlayerStateBlobName());
    // A missing blob and a missing mark both read as empty text, so a caller can compare with the
    // expected mark straight away.
    if (!state) return {};
    // Copied, because the decoded player is a temporary that is gone after this statement.
    const auto map = Decode(*state).foreign_game_state().map();
    return map.contains("origin") ? map.at("origin") : std::string();
  }
};

TEST_F(FacebookAccountSwitchTest, AFacebookUserOfAnotherAccountMovesTheDeviceToItThroughARestart) {
  // The first account takes Ada: the identity connect attaches her, the social connect links the profile.
  BootHome();
  // The social step made every binding over the platform's SDKs; Sign in with Apple is unsupported here.
  ASSERT_NE(context->Social->SocialNetworks(), nullptr);
  ASSERT_NE(context->Social->SocialNetworks()->Apple(), nullptr);
  EXPECT_NE(context->Social->SocialNetworks()->Google(), nullptr);
  EXPECT_FALSE(context->SignIn->Apple().IsCurrentPlatformSupported());
  const std::int64_t held = GameAccountId();
  // Kept as plain numbers, since the account client they come from is replaced with each boot.
  const std::int64_t heldUser = context->Accounts->ActiveAccount()->UserAccountId;
  const auto first = LogInWithFacebook();
  ASSERT_TRUE(first.Successful);
  // Ada belongs to no account yet, so this login attaches her to the current one and the device
  // stays where it is.
  EXPECT_FALSE(first.DidSwitchAccounts);
  ASSERT_TRUE(first.ConnectResult && first.ConnectResult->Successful);
  EXPECT_TRUE(context->Social->SocialNetworks()->IsConnected(Services::Social::SocialNetwork::Facebook));
  UploadMarked("the account that holds Ada");

  // A new install on the device plays on an account of its own.
  MainGame::Instance()->DangerFlushLocalIdentity();
  BootHome();
  const std::int64_t left = GameAccountId();
  // The rest of the test means nothing if the new install landed on the old account, so this one
  // is an assertion.
  ASSERT_NE(left, held);
  UploadMarked("the account left behind");
  const std::string blob = Shell::Environment::MainPlayerStateBlobName();
  // Taken after the marked upload has arrived, as the state to compare with at the very end.
  const auto leftBehind = Cloud(left, blob);
  ASSERT_TRUE(leftBehind);

  const auto second = LogInWithFacebook();
  EXPECT_TRUE(second.Successful);
  // Ada is already attached to the first account, so the same login now moves the device there
  // instead of attaching her a second time.
  EXPECT_TRUE(second.DidSwitchAccounts);
  EXPECT_FALSE(second.ConnectResult.has_value()) << "no social connect before the restart";
  // The switch shows in memory at once, and the identity file read next must say the same, because
  // the file is what the restart goes by.
  EXPECT_EQ(context->Accounts->ActiveAccount()->UserAccountId, heldUser);
  const auto identity = PersistentDataPathStorageDriver::LoadUserAccountStatic(
      data.Path() / PersistentDataPathStorageDriver::IdentityFileName);
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->ActiveUserAccount, heldUser);
  ASSERT_NE(identity->ActiveGameAccountFor(environment->AppId()), nullptr);
  // User account and game account are stored separately, so both have to point at the account that
  // holds Ada.
  EXPECT_EQ(*identity->ActiveGameAccountFor(environment->AppId()), held);

  // The restart boots on the other account, from its own cloud save.
  std::filesystem::remove_all(PlayerSaveFiles(data.Path()).DataPath());
  // Cleared so that the counts below belong to the boot after the switch: no new account and one
  // read of the cloud save.
  bed.Host().Store().ClearRequests();
  MainGame::Instance()->Restart();
  WaitForTheBoot();
  ASSERT_FALSE(Panicked()) << PanicMessage();
  EXPECT_EQ(Requests("/Identity", "CreateAccount"), 0u);
  EXPECT_EQ(GameAccountId(), held);
  // The mark tells the two saves apart: had the device carried its own player over, it would read
  // "the account left behind".
  EXPECT_EQ(GameState::Player()->Record().foreign_game_state().map().at("origin"), "the account that holds Ada");
  EXPECT_EQ(Requests("/Blob", "Get", 200), 1u);
  EXPECT_TRUE(context->Social->Profiles()->Me().SNSettings.has_value()) << "the profile the service sends records Ada";
  const auto after = Cloud(left, blob);
  ASSERT_TRUE(after);
  // The whole stored state is compared and not just its payload, so even an upload of the same
  // player with a new time stamp would show.
  EXPECT_TRUE(after->SerializeAsString() == leftBehind->SerializeAsString()) << "the save left behind is unchanged";
}

}  // namespace
}  // namespace Vevidu::Game

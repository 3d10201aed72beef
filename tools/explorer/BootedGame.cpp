/*
 * Boots the whole game in one process against local services and lets a walk drive it on a virtual
 * clock. The constructor starts the services, points the game's network, files and environment at
 * them and registers the boot scene; BootHome then loads or restarts it. From there Frame is the
 * only step that moves time: it waits for real replies and background work, lets them through
 * together and runs one frame, so a seed's run does not depend on the machine's speed. The other
 * methods bring the player into a wanted state by enqueuing commands, running frames until they
 * finish and reading the result back.
 */
#include "tools/explorer/BootedGame.h"

#include <openssl/rand.h>

#include <unicode/locid.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/MainGame.h"
#include "app/core/StartupContext.h"
#include "app/lobby/GameBoot.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTime.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/TimeSpan.h"
#include "common/view/IProfileManager.h"
#include "content/grants/ICollectionLevelManager.h"
#include "engine/core/Clock.h"
#include "engine/core/OffThreadWork.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/device/Screen.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/devtools/AdminCommand.h"
#include "features/events/GameEventManager.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeIntroDialog.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/planner/SkipItIntroDialog.h"
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"
#include "features/rewards/temple/TempleManager.h"
#include "features/settings/SettingsDialog.h"
#include "features/shop/SkipItsOfferDialog.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/teams/TeamEventManager.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tutorials/FtueUnlockingFeaturesManager.h"
#include "features/tutorials/LevelUpDialog.h"
#include "features/tutorials/UXScriptManager.h"
#include "features/xpromo/XPromo.h"
#include "features/xpromo/XPromoCommands.h"
#include "features/xpromo/XPromoManager.h"
#include "match/commands/KeepStreakCommand.h"
#include "match/screen/IInterstitialPlanner.h"
#include "platform/consent/ConsentFormView.h"
#include "platform/store/StandInStore.h"
#include "player/Player.h"
#include "player/commands/AcknowledgeLevelUpCommand.h"
#include "player/commands/ClaimSingleTimeRewardCommand.h"
#include "player/commands/CompleteFTUEScriptCommand.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/player/FeatureUnlockedPrompt.h"
#include "schema/game/player/FtueUnlockingFeaturesState.h"
#include "schema/game/progression/TileStyleComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventTypes.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamEnums.h"
#include "services/social/teams/TeamManager.h"
#include "tools/explorer/Screens.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/TeamStore.h"
#include "tools/localservices/testing/TurnBasedArm.h"
#include "ui/core/UIManager.h"
#include "ui/device/PlayerPreferencesManager.h"

namespace Vevidu::Tools::Explorer {

namespace {

// A frame waits for the replies on the wire and the work off the main thread
// as long as they take, however loaded the machine: every exchange ends by
// its own time-outs, and a wait that outlasts the step watchdog is a hang it reports.
constexpr std::chrono::minutes kWaitBound{10};
// The game's id on the services, as scripts/run-game sets it.
constexpr std::int64_t kAppId = 7001;
// Decor for every task of a decoration world.
constexpr std::int32_t kDecor = 1000;
// Bots of the services' social seed, who fill the seeded teams.
constexpr std::array<std::int64_t, 3> kBots = {9000000001, 9000000002, 9000000003};

// Where every walk's clocks start, the same for each run of a seed: day
// boundaries, event windows and expiries fall at the same steps.
constexpr std::chrono::sys_seconds kWalkStart =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours(10);

// Two digits come out for each byte, so RandomHex(13) returns 26 characters. A failed draw throws
// rather than handing out a predictable key.
std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> drawn(bytes);
  if (RAND_bytes(drawn.data(), static_cast<int>(drawn.size())) != 1) throw std::runtime_error("No random bytes");
  std::string hex;
  for (unsigned char byte : drawn) {
    // Two digits and the terminating zero that snprintf writes.
    std::array<char, 3> pair{};
    std::snprintf(pair.data(), pair.size(), "%02x", byte);
    hex += pair.data();
  }
  return hex;
}

// Line breaks at the end are cut, so a file holding "ab12" and a newline gives "ab12"; left in,
// they would become part of the key.
std::string ReadKey(const std::filesystem::path& file) {
  auto text = Engine::Files::ReadAllText(file.string());
  if (!text) throw std::runtime_error("The local services made no " + file.filename().string());
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
  return *text;
}

// How long the total-score event runs when a walk's start holds it running.
constexpr std::int64_t kTwoWeeks = std::int64_t{14} * 86400;

// The events' seed rewritten so that the total-score event runs from an hour
// before the walk for two weeks and comes first, where the strip looks.
void RunTheTotalScoreEventFirst(const std::filesystem::path& seedsDirectory) {
  const auto file = seedsDirectory / "events.json";
  std::ifstream in(file);
  // With exceptions off, a missing or malformed file gives a discarded value, which the object
  // check below turns into an error naming the file. The ordered type keeps the keys in the file's
  // order when it is written back.
  auto seed = nlohmann::ordered_json::parse(in, nullptr, false);
  // Closed before the same file is truncated and rewritten at the end.
  in.close();
  if (!seed.is_object() || !seed["events"].is_array()) throw std::runtime_error("No events seed in " + file.string());
  auto& events = seed["events"];
  const auto event =
      std::ranges::find_if(events, [](const auto& e) { return e.value("uniqueId", 0) == BootedGame::TotalScoreEvent; });
  if (event == events.end()) throw std::runtime_error("The events seed has no total-score event");
  // A copy, taken before the erase, which invalidates the iterator.
  auto running = *event;
  // Counted from the start of the walk: -3600 puts the event's beginning an hour earlier, so it is
  // already running in the first frame.
  running["startsAfterSeconds"] = -3600;
  running["durationSeconds"] = kTwoWeeks;
  events.erase(event);
  events.insert(events.begin(), running);
  std::ofstream(file, std::ios::trunc) << seed.dump(2);
}

Engine::HarnessConfig PhoneHarness(const BootedGame::Size& size, std::chrono::sys_seconds start) {
  Engine::HarnessConfig config;
  config.width = size.Width;
  config.height = size.Height;
  config.utcStart = start;
  return config;
}

// mkdtemp replaces the six X characters in place, so the pattern holds the real folder's name when
// it is returned. The caller has to remove the folder.
std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vevidu-walk-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("Could not create a folder for the walk");
  return pattern;
}

// A walk that follows another goes on from the moment the other was kept. Going back to the fixed
// start would put the clock behind times already saved in its folders.
std::chrono::sys_seconds StartOf(const std::optional<BootedGame::Kept>& kept) { return kept ? kept->Now : kWalkStart; }

icu::Locale LocaleOf(const std::string& culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
  return U_SUCCESS(status) ? locale : icu::Locale();
}

// As a phone's settings do: the process's locale, read once by the game's number and date
// formats, and the locale the device prefers.
void SetDeviceCulture(const std::string& culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(LocaleOf(culture), status);
  Engine::App::SetPreferredLocales(std::vector<std::string>{culture});
  // The culture is read back through the game's own class. If something had read it earlier, the
  // old value would still stand, and the walk stops here instead of mixing two cultures. Both
  // sides go through CultureInfo, so only its normalised names are compared.
  const std::string current = Common::CultureInfo::CurrentCulture().Name();
  if (U_FAILURE(status) || current != Common::CultureInfo(culture).Name())
    throw std::logic_error("The device's culture was read as " + current + " before it was set to " + culture);
}

}  // namespace

// Knowing a culture takes more than a well-formed tag: it must name a language, which "und" does
// not, and equal one of the locales ICU carries data for.
bool BootedGame::KnowsCulture(const std::string& culture) {
  const icu::Locale locale = LocaleOf(culture);
  if (locale.isBogus() || *locale.getLanguage() == '\0') return false;
  std::int32_t count = 0;
  const icu::Locale* known = icu::Locale::getAvailableLocales(count);
  return std::any_of(known, known + count, [&](const icu::Locale& each) { return each == locale; });
}

// With a kept walk both folders are taken over as they stand, so its saves and the services' data
// are found again; otherwise two new empty ones are made.
BootedGame::Folders::Folders(const std::optional<Kept>& kept)
    : Services(kept ? kept->ServicesFolder : FreshFolder()), Game(kept ? kept->GameFolder : FreshFolder()) {}

// Both folders go, including those taken over from a kept walk. A kept record is therefore of use
// only while the game that made it has not been destroyed, as when its process was killed. The
// error codes are ignored so that the destructor cannot throw.
BootedGame::Folders::~Folders() {
  std::error_code ignored;
  std::filesystem::remove_all(Services, ignored);
  std::filesystem::remove_all(Game, ignored);
}

void BootedGame::Kept::Write(const std::filesystem::path& file) const {
  // The field names here and in Read must stay the same, and the time is stored as whole seconds
  // since 1970.
  nlohmann::json kept{{"servicesFolder", ServicesFolder.string()}, {"gameFolder", GameFolder.string()},
                      {"saveCipherSaltHex", SaveCipherSaltHex},    {"adMediationKey", AdMediationKey},
                      {"storeReceiptKey", StoreReceiptKey},        {"now", Now.time_since_epoch().count()}};
  if (Saved) kept["saved"] = {{"playerId", Saved->PlayerId}, {"goods", Saved->Held}};
  std::ofstream(file, std::ios::trunc) << kept.dump(2) << '\n';
  // The file holds the walk's keys, so its owner alone is left with access.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The counterpart of Write. A file that is absent or is not a JSON object throws, while a field
// that is missing reads as empty or zero.
BootedGame::Kept BootedGame::Kept::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  const auto kept = nlohmann::json::parse(in, nullptr, false);
  if (!kept.is_object()) throw std::runtime_error("No kept walk in " + file.string());
  Kept read{.ServicesFolder = kept.value("servicesFolder", ""),
            .GameFolder = kept.value("gameFolder", ""),
            .SaveCipherSaltHex = kept.value("saveCipherSaltHex", ""),
            .AdMediationKey = kept.value("adMediationKey", ""),
            .StoreReceiptKey = kept.value("storeReceiptKey", ""),
            .Now = std::chrono::sys_seconds(std::chrono::seconds(kept.value("now", std::int64_t{0})))};
  // Write leaves this entry out when nothing was saved, and the optional then stays empty, which
  // differs from a save with no goods.
  if (const auto saved = kept.find("saved"); saved != kept.end() && saved->is_object())
    read.Saved = Goods{.PlayerId = saved->value("playerId", std::int64_t{0}),
                       .Held = saved->value("goods", std::vector<ResourceChanges::Goods>{})};
  return read;
}

// The order of the steps matters: the culture is set before game code can read it, and the
// services start before their certificate, address and keys are asked for. The network and the
// file path are set up before the environment is loaded and the boot scene registered. No scene is
// loaded here; that is left to BootHome. With a kept walk the clock, folders and keys are those of
// the walk it follows.
BootedGame::BootedGame(const Paths& paths, std::uint64_t seed, Seeds seeds, Size size, const std::string& culture,
                       const std::optional<Kept>& kept)
    : size_(size),
      culture_(culture),
      harness_(PhoneHarness(size, StartOf(kept))),
      folders_(kept),
      host_(HostOptions(folders_.Services, paths, seed, seeds, StartOf(kept))),
      saveCipherSaltHex_(kept ? kept->SaveCipherSaltHex : RandomHex(13)),
      adMediationKey_(kept ? kept->AdMediationKey : RandomHex(16)),
      storeReceiptKey_(kept ? kept->StoreReceiptKey : RandomHex(32)) {
  // An empty culture leaves the process's own locale in force.
  if (!culture.empty()) SetDeviceCulture(culture);
  // A tall phone has a camera's cut-out at the top, 32 dp high, which the safe area leaves out.
  if (size.Height >= 2 * size.Width) {
    // 360 dp is taken as the screen's width, so a 1080 pixel wide phone gives 32 * 1080 / 360 = 96
    // pixels. At a height of 2400 the area left is 2304 high, starting from the bottom edge.
    const int cutOut = 32 * size.Width / 360;
    Engine::Screen::SetSafeArea(Engine::RectI{0, 0, size.Width, size.Height - cutOut});
  }
  host_.Start();
  // From here on replies and finished background work are held back until Frame releases them, so
  // they reach the game at a fixed point of a frame and not whenever a thread is done.
  Engine::HttpClient::Main().HoldReplies(true);
  Engine::OffThreadWork::Main().Hold(true);
  Engine::Files::SetPersistentDataPath(folders_.Game.string());
  Engine::HttpClientSettings trust;
  // The local services present a certificate of their own authority, which the client would
  // otherwise refuse.
  trust.CertificateAuthorityFile = host_.CaFile().string();
  Engine::HttpClient::Main().SetSettings(trust);
  // GameSettings reads a key file and values from the running services, so it cannot be called
  // before the host has started.
  environment_ = Game::Shell::Environment::Load("version=0.1.0\n", GameSettings(paths));
  // A pointer to a member is handed out, which the destructor takes back before the member goes.
  Game::Shell::Environment::SetCurrent(&*environment_);
  Game::GameBoot::RegisterTemplates();
  Game::MainGame::Settings boot = Game::GameBoot::Settings();
  // The walk's player answers the ad consent form, which stands before every ad in the regulated region.
  boot.ConsentFormsInWindow = true;
  // The game's own factory is moved into the closure and called at its end, so the store hook is
  // in place before the executor is made from the same services.
  boot.MakeExecutor = [this, make = std::move(boot.MakeExecutor)](Game::AppServices& services,
                                                                  Game::StartupContext& startup) {
    services.AdjustStandInStore = [this](Platform::Store::StandInStoreSettings& store) {
      // The flag is read when the hook runs, not when it is installed, so a change made between
      // boots takes hold at the next one that calls it.
      if (!declinePayments_) return;
      store.defaultPurchase =
          Platform::Store::PurchaseScript::Failure(Platform::Store::PurchaseFailureReason::PaymentDeclined);
      // Records that the store really was told to decline, as distinct from the wish in
      // declinePayments_.
      storeDeclines_ = true;
    };
    return make(services, startup);
  };
  Game::MainGame::RegisterBootScene(std::move(boot));
}

// The scene goes first, while the environment and the services it may still use are there. Then
// the process-wide settings are put back, so that a later game in the same process starts from the
// defaults, and replies and background work are no longer held. The services stop before the
// folders they write to are removed with the members.
BootedGame::~BootedGame() {
  Engine::World::Main().Reset();
  Game::Shell::Environment::SetCurrent(nullptr);
  Engine::HttpClient::Main().SetSettings({});
  Engine::HttpClient::Main().HoldReplies(false);
  Engine::OffThreadWork::Main().Hold(false);
  host_.Stop();
}

// Called from the initialiser list, before the host exists, so what it needs is passed in. The
// folder is the services' one, new or taken over.
LocalServices::ServiceHost::Options BootedGame::HostOptions(const std::filesystem::path& folder, const Paths& paths,
                                                            std::uint64_t seed, Seeds seeds,
                                                            std::chrono::sys_seconds start) {
  LocalServices::ServiceHost::Options options;
  options.DataDirectory = folder / "data";
  // The walk's own copy of the seeds, which its start may rewrite; a walk
  // booted again after a kill keeps the copy of the walk it follows.
  options.SeedsDirectory = folder / "seeds";
  // The two changes to the seeds go into a new copy only. For a walk that follows another, the
  // seeds argument therefore has no effect, and the event is not moved a second time.
  if (!std::filesystem::exists(options.SeedsDirectory)) {
    std::filesystem::copy(paths.Seeds, options.SeedsDirectory, std::filesystem::copy_options::recursive);
    if (seeds.TurnBasedArm) LocalServices::EnrolInTheTurnBasedArm(options.SeedsDirectory);
    if (seeds.TotalScoreEventRunning) RunTheTotalScoreEventFirst(options.SeedsDirectory);
  }
  options.ContentPack = paths.ContentPack;
  // The services' clock stands where the device's does, and moves with its frames.
  options.PinnedClock = start;
  // The ids it hands out (a match's decides its bot's roll) are the same each run of a seed.
  options.IdSeed = seed;
  return options;
}

// What scripts/run-game writes for the game, with the keys the services made
// on their first start and the others drawn for this run.
Game::Shell::Environment::Settings BootedGame::GameSettings(const Paths& paths) {
  Game::Shell::Environment::Settings settings;
  settings.ServicesBaseUrl = host_.BaseUrl();
  settings.CertificateAuthorityFile = host_.CaFile().string();
  settings.EnvName = "local";
  settings.AppId = kAppId;
  // This value and the next come from the services themselves, so that the game and the services
  // hold the same ones.
  settings.VediVaraSessionId = host_.Social().IntegritySalt();
  settings.XCodeBuildVersion = host_.Teams().BuildConstant();
  // The "data" part must match the data directory given in HostOptions, where the services keep
  // the key.
  settings.SignInSigningKey = ReadKey(folders_.Services / "data" / "signin-signing.key");
  // Read from the given seeds, not from the walk's copy, so changes made to the copy do not reach
  // it.
  settings.SignInUsersFile = (paths.Seeds / "signin.json").string();
  // Kept from one boot to the next and across a kill; with a new value, what the earlier walk
  // stored could no longer be matched with its key.
  settings.SaveCipherSaltHex = saveCipherSaltHex_;
  settings.AdMediationKey = adMediationKey_;
  settings.StoreReceiptKey = storeReceiptKey_;
  return settings;
}

void BootedGame::SimulateAds(bool simulated) {
  // The developer override switches the ad test mode with the simulated ads; a second turn settles a mismatch.
  for (int turn = 0; turn < 2 && environment_->DoSimulatedAds() != simulated; ++turn)
    environment_->ToggleAdTestModeOverride();
}

// Loads the boot scene the first time and restarts the running game after that, then runs frames
// until the home scene stands, the game panics or ten virtual minutes are over. A panic counts as
// failure even if the home scene is active.
bool BootedGame::BootHome() {
  if (Game::MainGame::Instance() == nullptr) {
    Engine::SceneManager::Main().Load(Game::MainGame::BootSceneName);
  } else {
    // The old home scene is still active right after the restart, so AtHome would be true at once;
    // a few frames let it go before the waiting begins.
    Game::MainGame::Instance()->Restart();
    // The old home scene goes first.
    for (int frame = 0; frame < 5; ++frame) Frame();
  }
  // A first boot's ad consent form waits for the player, who accepts it.
  const double until = VirtualSeconds() + 600;
  while (FramesUntil([] { return AtHome() || Panicked() || ConsentFormShown(); }, until - VirtualSeconds()) &&
         ConsentFormShown() && VirtualSeconds() < until) {
    // FramesUntil returns without running a frame while the form is shown. If the tap finds no
    // button yet, a frame has to be run here, or the clock would stand still and the loop never
    // end.
    if (!harness_.Tap(std::string(Platform::Consent::ConsentFormView::RootName) + "/**/AcceptButton")) Frame();
  }
  return AtHome() && !Panicked();
}

// Succeeds without a restart when the locale is already the chosen one. A locale that the settings
// dialog does not offer is refused before anything is changed.
bool BootedGame::ChooseLanguage(const std::string& locale) {
  const Game::SettingsDialogHooks& hooks = Game::SettingsDialog::Hooks();
  Game::PlayerPreferencesManager* preferences = Game::PlayerPreferencesManager::Installed();
  if (!hooks.SupportedLocales || preferences == nullptr) return false;
  const std::vector<std::string> offered = hooks.SupportedLocales();
  if (std::ranges::find(offered, locale) == offered.end()) return false;
  if (preferences->Locale() == locale) return true;
  preferences->SetLocale(locale);
  // On disk before the restart, as the language list saves it.
  preferences->Save();
  return BootHome();
}

// Waits for the work but does not release it: what it hands back to the game still comes with the
// next Frame.
void BootedGame::FinishOffThreadWork() { Engine::OffThreadWork::Main().Await(kWaitBound); }

// The single place where the walk's time moves on. The waiting helpers all come down to calls of
// this, so the order of its steps holds for them too.
void BootedGame::Frame() {
  // Every exchange the last frame sent is answered, at the services' time of
  // that frame, and every piece of work it handed off the main thread (a
  // save, a file read) is done; both go on in this one, in the order begun.
  Engine::HttpClient::Main().AwaitReplies(kWaitBound);
  Engine::OffThreadWork::Main().Await(kWaitBound);
  Engine::OffThreadWork::Main().Release();
  Engine::HttpClient::Main().ReleaseReplies();
  // Pinned before the frame runs, so that the requests it sends are answered at the time shown
  // here. This is also where the services catch up with a jump of the clock.
  host_.PinClock(Engine::Clock::Main().UtcNow());
  // A start-up step that meets a fault ends the boot with the panic screen and
  // its restart, as it should: the walk's faults are for the running game.
  host_.Faults().PauseRandomShare(!AtHome());
  harness_.Frame();
  // Runs after the frames inside waits and helpers as well, so an observer misses none of them.
  if (afterFrame_) afterFrame_();
}

// What another process needs to go on with this walk. The time is cut to whole seconds, and Saved
// is left empty for the caller to fill in.
BootedGame::Kept BootedGame::Keep() const {
  return Kept{.ServicesFolder = folders_.Services,
              .GameFolder = folders_.Game,
              .SaveCipherSaltHex = saveCipherSaltHex_,
              .AdMediationKey = adMediationKey_,
              .StoreReceiptKey = storeReceiptKey_,
              .Now = std::chrono::time_point_cast<std::chrono::seconds>(Engine::Clock::Main().UtcNow())};
}

// Settle(5, 60) runs at least five seconds of frames and then up to 55 more while a busy overlay
// covers the game. The minimum gives a change time to bring up its overlay; without it the check
// could pass too early. False means that the overlay was still there at the end.
bool BootedGame::Settle(double minimumSeconds, double capSeconds) {
  const double start = VirtualSeconds();
  while (VirtualSeconds() - start < minimumSeconds) Frame();
  return FramesUntil([] { return !Screens::BusyOverlayOverTheGame(); }, capSeconds - minimumSeconds);
}

// Takes a plain function pointer, so a lambda passed to it cannot capture anything. The condition
// is tested before the time, so one that already holds costs no frame, and one that comes true in
// the last frame still counts.
bool BootedGame::FramesUntil(bool (*done)(), double capSeconds) {
  const double until = VirtualSeconds() + capSeconds;
  while (!done()) {
    if (VirtualSeconds() >= until) return false;
    Frame();
  }
  return true;
}

void BootedGame::JumpClock(std::chrono::seconds by) {
  // Moving device UTC alone would leave the game's time, which runs on from
  // its last synchronisation with the services, behind theirs. The services'
  // clock follows at the next frame.
  Engine::Clock::Main().AdvanceRealtime(static_cast<double>(by.count()));
  // VirtualSeconds takes this off again. After a jump of 3600 seconds the device's clock is an
  // hour on, but a 60 second wait still has its full 60 seconds of frames.
  jumpedSeconds_ += static_cast<double>(by.count());
}

// Reaches the level by granting experience, not by setting the level, so the game handles the rise
// itself. True means that the player is at the level or above it, or at the ladder's top if the
// ladder is shorter.
bool BootedGame::GrowTo(int level) {
  Game::Player* player = Game::GameState::Player();
  if (player == nullptr) return false;
  const game::EntityTemplate* ladder = player->GetEntityTemplateById(Game::KnownETs::FeaturePlayerLevel);
  const game::EntityTemplate* xp = player->GetEntityTemplateById(Game::KnownETs::Xp);
  if (ladder == nullptr || xp == nullptr) return false;
  const auto& levels = ladder->components().level_config().levels();
  const int top = std::min(level, levels.size());
  // Level n is entry n - 1 of the ladder; each entry's threshold is the experience within the level below it.
  std::int64_t needed = 0;
  // From level 3 to level 5 this adds entries 3 and 4. Experience already gathered within level 3
  // is not taken off, so the player can end above the threshold, which the final check allows.
  for (int entry = player->PlayerLevel(); entry < top; ++entry) needed += levels.Get(entry).threshold();
  // Nothing to add, usually because the player is there already; no commands are sent.
  if (needed == 0) return player->PlayerLevel() >= top;
  if (!FinishTheTutorials()) return false;
  std::vector<Engine::Task<game::PlayerCommandResult>> commands;
  commands.push_back(game::Enqueue(Game::AdminCommand::SkipFtue()));
  // The command takes a 32-bit amount, so a larger sum is cut to the highest one. A grant that is
  // then too small shows in the level check below.
  commands.push_back(game::Enqueue(Game::AdminCommand::ResourceGrant(
      *xp, static_cast<std::int32_t>(std::min<std::int64_t>(needed, std::numeric_limits<std::int32_t>::max())))));
  AwaitCommands(commands);
  // The player is asked for again and not kept from above, as the frames in between may have
  // changed what GameState holds.
  return Game::GameState::Player() != nullptr && Game::GameState::Player()->PlayerLevel() >= top;
}

// Finishes the tutorials through the same commands a player's progress sends, including the
// rewards their steps give, so the record ends up as if they had been played.
bool BootedGame::FinishTheTutorials() {
  // A script the lobby already started ends with its completion command; the others get theirs below.
  if (auto* scripts = dynamic_cast<Game::UXScriptManager*>(Game::ServiceLocator::UXScripts()))
    scripts->ForceCompleteCurrentScript();
  // A lambda, because the list is needed twice: first to decide what to send, then to see whether
  // anything is left.
  const auto unfinished = [] {
    std::vector<const game::EntityTemplate*> left;
    Game::Player* player = Game::GameState::Player();
    if (player == nullptr) return left;
    for (const game::EntityTemplate* script : player->GetEntityTemplatesByTag(game::UXScript, false)) {
      if (script->components().has_uxscript() && !player->IsUXScriptComplete(*script)) left.push_back(script);
    }
    return left;
  };
  std::vector<Engine::Task<game::PlayerCommandResult>> commands;
  for (const game::EntityTemplate* script : unfinished()) {
    // A script's rewards are claimed ahead of its completion, since the steps that offer them come
    // before its end.
    for (const auto& state : script->components().uxscript().states()) {
      for (const auto& action : state.actions()) {
        if (!action.has_single_time_reward()) continue;
        commands.push_back(game::Enqueue(
            Game::ClaimSingleTimeRewardCommand::Create(action.single_time_reward().entity_template_id())));
      }
    }
    commands.push_back(game::Enqueue(Game::CompleteFTUEScriptCommand::Create(*script)));
  }
  AwaitCommands(commands);
  // Without a player the list is empty too, so the player has to be checked separately or a lost
  // one would look like success.
  return Game::GameState::Player() != nullptr && unfinished().empty();
}

// Sets the balance outright, so a player with fewer coins is raised to the amount. Level-ups are
// acknowledged first, as their rewards could change the balance afterwards.
bool BootedGame::SpendCoinsDownTo(std::int32_t coins) {
  const auto waitingLevelUp = [] { return Game::LevelUpDialog::HasUnseenLevelUp(); };
  // A level-up's rewards may reach the next level, whose own rewards wait for the next acknowledgement.
  for (int round = 0; round < 5 && waitingLevelUp(); ++round)
    AwaitCommands({game::Enqueue(Game::AcknowledgeLevelUpCommand::Create(*waitingLevelUp()))});
  // After five rounds a level-up is still waiting, so the balance could not be relied on to stay;
  // no coins are set.
  if (waitingLevelUp()) return false;
  AwaitCommands({game::Enqueue(Game::AdminCommand::SetResource(Game::KnownETs::Coins, coins))});
  Game::Player* player = Game::GameState::Player();
  return player != nullptr &&
         player->GetResourceValue(Game::KnownETs::Coins, Common::DateTime::UtcNow(), true) == coins;
}

// Puts the player on the last level of the running journey. With ten levels the progress must then
// read 9, as it counts the levels passed.
bool BootedGame::ClimbTheJourney() {
  auto* journey = dynamic_cast<Game::DuelJourneyManager*>(Game::ServiceLocator::DuelJourney());
  // A manager can be there without a running event; a zero id or an empty list of levels shows
  // that.
  if (journey == nullptr || journey->GetEventInstanceId() == 0 || journey->GetLevels().empty()) return false;
  std::vector<Engine::Task<game::PlayerCommandResult>> commands;
  commands.push_back(game::Enqueue(Game::AdminCommand::DuelJourneyBoss()));
  AwaitCommands(commands);
  return journey->GetState().progress() + 1 == static_cast<std::int32_t>(journey->GetLevels().size());
}

// Unlike its neighbours this sends no command: it writes to the local state directly and takes
// effect without a frame.
bool BootedGame::LeaveTheJourneyLives(std::int32_t lives) {
  auto* journey = dynamic_cast<Game::DuelJourneyManager*>(Game::ServiceLocator::DuelJourney());
  Game::Player* player = Game::GameState::Player();
  if (journey == nullptr || player == nullptr) return false;
  game::DuelJourneyLocalState* state = journey->AttachState(journey->GetEventInstanceId(), *player);
  if (state == nullptr) return false;
  state->set_lives_left(lives);
  // Read back through the manager, which shows that the state written to is the one the game
  // reads.
  return journey->GetState().lives_left() == lives;
}

// Success means that the balance is at least the amount granted, whatever it was before. Holding
// 30 and being granted 20 gives 50, which passes. An unknown resource id is refused before a
// command is sent.
bool BootedGame::Grant(std::int32_t resourceEtid, std::int32_t amount) {
  Game::Player* player = Game::GameState::Player();
  const game::EntityTemplate* resource = player != nullptr ? player->GetEntityTemplateById(resourceEtid) : nullptr;
  if (resource == nullptr) return false;
  AwaitCommands({game::Enqueue(Game::AdminCommand::ResourceGrant(*resource, amount))});
  player = Game::GameState::Player();
  return player != nullptr && player->GetResourceValue(resourceEtid, Common::DateTime::UtcNow(), true) >= amount;
}

// Writes the teams straight into the services' store, as if other players had founded them, and
// then lets the game find out by its own refresh. The Badgers are there in each case; the Otters
// only when the player is to belong to a team.
bool BootedGame::SeedTeams(InATeam player) {
  const Common::IProfileManager* profiles = Game::ServiceLocator::Profiles();
  auto* social = dynamic_cast<Services::Social::SocialManager*>(Game::ServiceLocator::Social());
  if (profiles == nullptr || social == nullptr || social->Teams() == nullptr) return false;
  const std::int64_t me = profiles->Me().PlayerId;
  using Services::Social::TeamRole;
  const auto role = [](TeamRole of) { return static_cast<std::int64_t>(of); };
  host_.Store().Transact([&](sqlite3* db) {
    LocalServices::TeamStore teams(db);
    const auto seed = [&](const char* name, const char* emblem, std::vector<LocalServices::StoredTeamMember> members) {
      const std::int64_t id = teams.AddTeam(
          {.AppId = kAppId, .Name = name, .Emblem = emblem, .Language = "en-US", .JoinPolicy = 0, .MaxCapacity = 30});
      // Members need the id that the store gave the team, so the team is added first.
      for (const auto& member : members) teams.AddMember(id, member);
    };
    seed("Badgers", "emblem_acorn", {{.PlayerId = kBots[0], .Role = role(TeamRole::Admin)}});
    if (player == InATeam::Leading)
      seed("Otters", "emblem_comet",
           {{.PlayerId = me, .Role = role(TeamRole::Admin)},
            {.PlayerId = kBots[1], .Role = role(TeamRole::Officer)},
            {.PlayerId = kBots[2], .Role = role(TeamRole::Member)}});
    if (player == InATeam::AsAnOfficer)
      seed("Otters", "emblem_comet",
           {{.PlayerId = kBots[1], .Role = role(TeamRole::Admin)},
            {.PlayerId = me, .Role = role(TeamRole::Officer)},
            {.PlayerId = kBots[2], .Role = role(TeamRole::Member)}});
  });
  // The player's own membership did not change, so there is nothing for the game to read again.
  if (player == InATeam::No) return true;
  // The game learns of its team at its next reading, as after a team mate's change.
  Engine::Task<bool> refresh = social->Teams()->RefreshMyTeam();
  const double until = VirtualSeconds() + 60;
  while (!refresh.IsCompleted() && VirtualSeconds() < until) Frame();
  const auto team = social->Teams()->MyTeam();
  // The wait may have run out or the refresh failed, so success is judged by the role the game now
  // sees, not by the task's result.
  return team != nullptr && team->GetRole(me) == (player == InATeam::Leading ? TeamRole::Admin : TeamRole::Officer);
}

// Puts two finished exchanges of help into the services' store without passing through the game,
// so the player's record is not touched here. It needs the player to be in a team already;
// otherwise nothing is posted and the result is false.
bool BootedGame::CountHelpTheRecordNeverPaid() {
  const Common::IProfileManager* profiles = Game::ServiceLocator::Profiles();
  if (profiles == nullptr) return false;
  const std::int64_t me = profiles->Me().PlayerId;
  // The payloads the service's own seed gives the request type, as it stores them for a request posted.
  constexpr const char* kType = "CoinRequest";
  // Taken from the walk's own copy of the seeds, which the services run on. A missing entry
  // throws, since the requests could not be written in the stored form without it.
  const nlohmann::json seed = nlohmann::json::parse(std::ifstream(folders_.Services / "seeds" / "teams.json"));
  const nlohmann::json& type = seed.at("requests").at(kType);
  // The services' clock and not the machine's, as the request's expiry is reckoned from it.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(host_.Now().time_since_epoch()).count();
  bool posted = false;
  host_.Store().Transact([&](sqlite3* db) {
    LocalServices::TeamStore teams(db);
    const auto team = teams.TeamOf(me);
    if (!team) return;
    const auto post = [&](const std::string& id, std::int64_t poster) {
      teams.AddRequest({.UniqueId = id,
                        .TeamId = *team,
                        .PlayerId = poster,
                        .Type = kType,
                        .PostedOn = now,
                        .ExpiresOn = now + type.at("lifetimeSeconds").get<std::int64_t>(),
                        .ClickerMax = type.at("clickerMax").get<std::int64_t>(),
                        .ClickerPayload = type.at("clickerPayload").dump(),
                        .ReceiverPayload = type.at("receiverPayload").dump(),
                        .MetaData = ""});
    };
    // The player's own request: a bot helps, and that help is marked as claimed.
    post("walk-gift-counted", me);
    teams.AddClick("walk-gift-counted", {kBots[1], now, "", false});
    teams.Claim("walk-gift-counted", kBots[1]);
    // The other direction: a bot's request that the player has helped with. SeedTeams puts this
    // bot in the player's team.
    post("walk-help-counted", kBots[2]);
    teams.AddClick("walk-help-counted", {me, now, "", false});
    posted = true;
  });
  return posted;
}

// Raises the collection to the first rung, in the map's order, that unlocks a tile set. If that
// rung is passed already, nothing is granted.
bool BootedGame::GrowCollectionToASetRung() {
  const Game::ICollectionLevelManager* collection = Game::ServiceLocator::CollectionLevelManager();
  Game::Player* player = Game::GameState::Player();
  if (collection == nullptr || player == nullptr) return false;
  // The ladder's rungs by level; which of them unlock a set follows the player's experiments.
  for (const auto& [level, rung] : collection->CollectionLevelUnlocksByLevel()) {
    if (rung.tile_set_unlock_etid() < 1) continue;
    const std::int32_t now =
        player->GetResourceValue(Game::KnownETs::ResourceCollectionLevel, Common::DateTime::UtcNow(), true);
    // Only the difference is granted: with the rung at 12 and the player at 5, the grant is 7.
    return now >= level || Grant(Game::KnownETs::ResourceCollectionLevel, level - now);
  }
  return false;
}

// Completes the tasks of the world that the first active task belongs to until a single one is
// open, so the walk can do the last one itself. Decor is granted in advance to pay for them.
bool BootedGame::FinishTheFirstDecorationWorldButOneTask() {
  Game::TaskManager* tasks = Game::TaskManager::Installed();
  if (tasks == nullptr || tasks->ActiveTasks().empty() || !Grant(Game::KnownETs::ResourceDecorate, kDecor))
    return false;
  const std::string world = tasks->GetTask(tasks->ActiveTasks().front())->components().task().group_id();
  const auto open = [&] {
    std::vector<std::int32_t> left;
    for (const std::int32_t task : tasks->GetAllTasksInGroup(world)) {
      if (!tasks->IsTaskComplete(task)) left.push_back(task);
    }
    return left;
  };
  while (open().size() > 1) {
    // Asked for again in each round, because completing a task can make others active.
    const std::vector<std::int32_t> active = tasks->GetActiveTasksInGroup(world);
    if (active.empty()) return false;
    const std::size_t before = open().size();
    Engine::Task<void> completing = tasks->CompleteTask(active.front(), false);
    const double until = VirtualSeconds() + 60;
    while (!completing.IsCompleted() && VirtualSeconds() < until) Frame();
    // A round that closed no task would repeat for ever, so it ends the loop as a failure.
    if (open().size() >= before) return false;
  }
  // Not simply true: the world may have had no open task left to begin with, or one completion may
  // have closed more than one.
  return open().size() == 1;
}

// The streak is written by the command that keeps one alive, and then compared exactly with the
// record.
bool BootedGame::WinStreakOf(std::int32_t wins) {
  AwaitCommands({game::Enqueue(Game::KeepStreakCommand::Create(wins, 0))});
  const Game::Player* player = Game::GameState::Player();
  return player != nullptr && player->Record().player_stats().current_win_streak() == wins;
}

// Gives the player a tile style whose first boost is on offer but cannot be paid for yet. It looks
// in the set of the first rung that unlocks one, the same rung GrowCollectionToASetRung aims at,
// and takes the first style there that fits.
bool BootedGame::EarnAStyleToBoost() {
  const auto* collection =
      dynamic_cast<const Game::CollectionLevelManager*>(Game::ServiceLocator::CollectionLevelManager());
  Game::Player* player = Game::GameState::Player();
  if (collection == nullptr || player == nullptr) return false;
  const game::EntityTemplate* set = nullptr;
  for (const auto& [level, rung] : collection->CollectionLevelUnlocksByLevel()) {
    if (rung.tile_set_unlock_etid() < 1) continue;
    set = player->GetEntityTemplateById(rung.tile_set_unlock_etid());
    break;
  }
  if (set == nullptr || !set->components().has_tile_set()) return false;
  for (const std::int32_t styleEtid : set->components().tile_set().tile_style_etids()) {
    const game::EntityTemplate* style = player->GetEntityTemplateById(styleEtid);
    if (style == nullptr || !style->components().has_tile_style()) continue;
    const game::TileStyleComponent& tile = style->components().tile_style();
    const game::TileStyleUpgradeLevel* boost = game::GetTileUpgradeLevel(tile, 1);
    // A style is passed over if it has no parts to collect, no first upgrade level, or an upgrade
    // that the present tuning does not offer.
    if (tile.num_tile_parts() < 1 || boost == nullptr ||
        !game::OffersTileUpgrade(tile, 1, collection->CollectionLevelTuning()))
      continue;
    game::Grant parts;
    parts.set_grant_type(game::TilePartGrant);
    parts.set_grant_subject_id(styleEtid);
    // As many parts as the style is made of, so that a single grant is enough to own it.
    parts.set_grant_amount(tile.num_tile_parts());
    AwaitCommands(
        {game::Enqueue(Game::RewardGrantsCommand::Create({parts}, Game::GrantContextType::TurnProgressChest))});
    player = Game::GameState::Player();
    // Two things must hold: the style is in the player's record, and the upgrade currency is below
    // the boost's cost. With a cost of 100, a balance of 100 would already fail. Only the first
    // fitting style is tried.
    return player != nullptr && player->Record().cosmetics_state().tile_states().contains(styleEtid) &&
           player->GetResourceValue(Game::KnownETs::ResourceTileUpgrade, Common::DateTime::UtcNow(), true) <
               boost->tile_upgrade_currency_cost();
  }
  return false;
}

// Registers the player for an event. It waits up to two virtual minutes for the event to appear
// and another one for the registration to end.
bool BootedGame::EnterEvent(std::int64_t eventId) {
  auto* events = dynamic_cast<Game::GameEventManager*>(Game::ServiceLocator::Events());
  if (events == nullptr) return false;
  // An event that started since the game's last reading of the catalogue comes with its next.
  const double known = VirtualSeconds() + 120;
  while (events->GetEvent(eventId) == nullptr && VirtualSeconds() < known) Frame();
  Services::Social::EventInstance* event = events->GetEvent(eventId);
  if (event == nullptr) return false;
  Engine::Task<bool> entering = events->BeginRegister(*event);
  const double until = VirtualSeconds() + 60;
  while (!entering.IsCompleted() && VirtualSeconds() < until) Frame();
  // Looked up again after the frames, in which a new reading of the catalogue may have replaced or
  // removed the instance.
  event = events->GetEvent(eventId);
  return event != nullptr && event->IsRegistered();
}

bool BootedGame::FillThePiggyBank() {
  Game::PiggyBankManager* bank = Game::ServiceLocator::PiggyBank();
  if (bank == nullptr || !bank->IsUnlocked()) return false;
  // With a purchase amount of 500 and 120 in the bank, 380 are missing. A bank that is full
  // already gives zero or less, and nothing is added.
  const std::int32_t missing = bank->GetComponent().purchase_amount() - bank->GetState(nullptr).amount();
  if (missing > 0) Await(bank->Fill(missing));
  return bank->CanPurchase();
}

bool BootedGame::SetFlag(const std::string& name, std::int32_t value) {
  if (Game::GameState::Player() == nullptr) return false;
  AwaitCommands({game::Enqueue(Game::SetFlagCommand::Create(name, value))});
  const Game::Player* player = Game::GameState::Player();
  // The default passed in differs from the wanted value on purpose: for a value of 1 an unset flag
  // reads as 2, so it cannot be mistaken for one that was set.
  return player != nullptr && player->GetFlag(name, value + 1) == value;
}

// Marks the prompts that could come up by themselves as seen today, so that they do not stand in
// the walk's way. Each kind keeps its own account, be it a recorded showing, a counter, a timer or
// a flag, so they are marked with different commands.
bool BootedGame::ShowTheDaysOffers() {
  Game::Player* player = Game::GameState::Player();
  auto* planner = dynamic_cast<Game::InterstitialPlanner*>(Game::IInterstitialPlanner::Installed());
  if (player == nullptr || planner == nullptr) return false;
  std::vector<std::int32_t> offers = {Game::KnownETs::FeaturePrizeWheel,
                                      Game::KnownETs::FeaturePushNotifications,
                                      Game::KnownETs::FeatureLeaguesReminder,
                                      Game::KnownETs::AdFreeIapBundle,
                                      Game::KnownETs::AdFreeIapBundle02,
                                      Game::KnownETs::FeatureLTO,
                                      Game::KnownETs::FeatureSubscriptionsInterstitial,
                                      Game::KnownETs::FeatureSubscriptionsRenewalInterstitial,
                                      Game::KnownETs::FeatureStarterBundlePrompt,
                                      Game::KnownETs::FeatureStarterBundle099Prompt};
  // A limited-time offer with pacing of its own is paced by it.
  if (const auto& firstOffer = planner->Services().FirstActiveOffer) {
    if (const std::optional<std::int32_t> offer = firstOffer()) offers.push_back(*offer);
  }
  std::vector<Engine::Task<game::PlayerCommandResult>> commands;
  for (const std::int32_t offer : offers)
    commands.push_back(game::Enqueue(Game::RecordForcedInterstitialViewedCommand::Create("", offer)));
  const Common::DateTime now = Common::DateTime::UtcNow();
  commands.push_back(game::Enqueue(Game::SetCounterCommand::Increment(Game::SkipItsOfferDialog::CounterKey, 1)));
  // Sets the dialog's timer to the end of its pause, the given number of hours from now, as a
  // showing would.
  commands.push_back(game::Enqueue(Game::SetTimerCommand::Create(
      Game::SkipItsOfferDialog::TimerKey,
      now + Common::TimeSpan::FromHours(Game::SkipItsOfferDialog::HoursBetweenShowings))));
  commands.push_back(game::Enqueue(Game::SetFlagCommand::Create("LeaguesTutorialAutoPrompt", 1)));
  if (Game::XPromoManager* promotions = Game::ServiceLocator::XPromo()) {
    if (const auto promotion = promotions->GetXPromo())
      commands.push_back(game::Enqueue(Game::RecordXPromoImpressionCommand::Create(promotion->Id)));
  }
  commands.push_back(game::Enqueue(Game::SetFlagCommand::Create(Game::SkipItIntroDialog::SeenFlag, 1)));
  commands.push_back(game::Enqueue(Game::SetFlagCommand::Create(Game::RankingChallengeIntroDialog::SeenFlag, 1)));
  AwaitCommands(commands);
  player = Game::GameState::Player();
  // Only the recorded showings are checked. The counter, the timer, the flags and the promotion
  // are sent in the same batch but do not affect the result.
  return player != nullptr && std::ranges::all_of(offers, [&](std::int32_t offer) {
           return player->Record().forced_presentations().contains(offer);
         });
}

// Marks the feature announcements that are due as seen, sparing one that the walk wants to meet.
// Passing 0 spares none.
bool BootedGame::SeeTheFeatureAnnouncementsBut(std::int32_t except) {
  Game::FtueUnlockingFeaturesManager* announcements = Game::ServiceLocator::FtueUnlockingFeatures();
  Game::Player* player = Game::GameState::Player();
  if (announcements == nullptr || player == nullptr) return false;
  // The announcements that would come up now: requirements met, a dialog to show, still allowed to
  // be offered, and the feature unlocked. It is worked out anew in each round, since marking one
  // changes the answer.
  const auto due = [&] {
    std::vector<std::int32_t> features;
    for (const game::EntityTemplate* feature : player->GetEntityTemplatesByTag(game::Feature, false)) {
      const std::int32_t etid = feature->entity_template_id();
      const game::FeatureUnlockedPrompt* prompt = nullptr;
      if (announcements->CheckFeaturePromptRequirements(etid, prompt) && prompt != nullptr &&
          game::HasPromptDialog(*prompt) &&
          game::MayOfferFeatureDialog(Game::FtueUnlockingFeaturesManager::GetState(), etid) &&
          Game::Feature::IsUnlocked(etid))
        features.push_back(etid);
    }
    return features;
  };
  // An announcement may be offered more than once before it counts as seen.
  for (int round = 0; round < 5; ++round) {
    bool marked = false;
    for (const std::int32_t feature : due()) {
      if (feature == except) continue;
      Await(announcements->MarkFeatureSeen(feature));
      marked = true;
    }
    // Nothing but the spared one was due, so further rounds would change nothing.
    if (!marked) break;
  }
  // With a spared feature the result is true only if it is the one thing still due. If it was
  // never due itself, the list is empty and the result is false.
  return except == 0 ? due().empty() : due() == std::vector<std::int32_t>{except};
}

// The settling after the jump runs the frames in which the services' clock catches up and the game
// reacts to the new time.
void BootedGame::ComeBackAfter(std::chrono::seconds by) {
  JumpClock(by);
  Settle(5, 60);
}

// If the temple is closed, the clock is moved to its next opening instead of the schedule being
// changed. The pickaxes are granted only once it is open.
bool BootedGame::OpenTheTempleWith(std::int32_t pickaxes) {
  Game::Player* player = Game::GameState::Player();
  if (player == nullptr) return false;
  if (!Game::TempleManager().IsActive()) {
    const game::TempleSchedule& schedule = Game::TempleManager::Component(*player).schedule();
    if (schedule.recur_duration() <= 0) return false;
    const auto now = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(Common::DateTime::UtcNow()));
    // In C++ the remainder of a negative number is negative, so the duration is added and the
    // remainder taken again. With a start at 1000, a duration of 100 and the time 1250, -250 % 100
    // is -50, then 50: the next opening is at 1300.
    const std::int64_t untilNext =
        ((schedule.start_time() - now) % schedule.recur_duration() + schedule.recur_duration()) %
        schedule.recur_duration();
    // An hour into the opening, so that the walk's first steps find it open.
    ComeBackAfter(std::chrono::seconds(untilNext + 3600));
  }
  return Game::TempleManager().IsActive() && Grant(Game::TempleManager::PickaxeEtid, pickaxes);
}

// Scores in the running team event, waits for the player's record to show it, and then moves to
// shortly before the event's end.
bool BootedGame::ScoreInTheTeamEventEndingIn(std::chrono::seconds before) {
  using Services::Social::EventActionType;
  using Services::Social::EventType;
  Game::TeamEventManager* teams = Game::ServiceLocator::TeamEventManager();
  if (teams == nullptr) return false;
  const Services::Social::EventInstance* event =
      teams->TryGetActiveEvent(EventType::TeamEventTotal, EventActionType::TeamEventTotal);
  if (event == nullptr) return false;
  // The id and the remaining time are copied now, as the pointer need not outlast the frames that
  // follow.
  const std::int64_t eventId = event->UniqueId;
  const std::chrono::seconds endsIn{
      static_cast<std::int64_t>((event->EndsOn - Common::DateTime::UtcNow()).TotalSeconds())};
  Await(teams->SubmitLeaderboardScore(EventType::TeamEventTotal, EventActionType::TeamEventTotal, 50));
  // The score counts as arrived when the player's record has an entry for this event, which can
  // take longer than the submission itself.
  const auto marked = [eventId] {
    const game::Player* record = Game::GameState::PlayerRecord();
    return record != nullptr && record->team_event_states().contains(eventId);
  };
  const double until = VirtualSeconds() + 60;
  while (!marked() && VirtualSeconds() < until) Frame();
  if (!marked()) return false;
  // With 7200 seconds left and 600 asked for, the jump is 6600. An event that is already closer to
  // its end is left where it is, as the clock only moves forward.
  if (endsIn > before) ComeBackAfter(endsIn - before);
  // Asked again, since the frames after the jump may have changed the record.
  return marked();
}

// False at once if the landing is not due, so true means that it was due and has now been put
// away.
bool BootedGame::SeeThePickPrizeLanding() {
  if (!Game::PickPrizeLandingDialog::ShouldDisplay()) return false;
  Game::PickPrizeLandingDialog::SetSeen();
  const double until = VirtualSeconds() + 60;
  while (Game::PickPrizeLandingDialog::ShouldDisplay() && VirtualSeconds() < until) Frame();
  return !Game::PickPrizeLandingDialog::ShouldDisplay();
}

// Gives up after 60 virtual seconds without reporting it. Callers have to check the state they
// wanted rather than trust the return.
void BootedGame::Await(const Engine::Task<void>& task) {
  const double until = VirtualSeconds() + 60;
  while (!task.IsCompleted() && VirtualSeconds() < until) Frame();
}

// The 60 seconds are shared by the whole batch, not given to each command. Neither a time-out nor
// a command's result is reported, which is why the callers read the player afterwards.
void BootedGame::AwaitCommands(const std::vector<Engine::Task<game::PlayerCommandResult>>& commands) {
  const double until = VirtualSeconds() + 60;
  const auto done = [&] {
    // A null task stands for nothing to wait for; without this test it would hold up the batch
    // until the time ran out.
    return std::all_of(commands.begin(), commands.end(),
                       [](const auto& task) { return task.IsNull() || task.IsCompleted(); });
  };
  while (!done() && VirtualSeconds() < until) Frame();
}

// Time as the walk's frames have made it pass, without the jumps. The limits of the waits are
// measured with it.
double BootedGame::VirtualSeconds() const {
  return Engine::Clock::Main().RealtimeSinceStartupPrecise() - jumpedSeconds_;
}

bool BootedGame::AtHome() {
  const auto* ui = Game::UIManager::Installed();
  return ui != nullptr && ui->IsSceneActive(Game::MainGame::HomeSceneName);
}

// The form stands as a root node of its own in the world, so looking through the roots is enough.
bool BootedGame::ConsentFormShown() {
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    if (root->Name() == Platform::Consent::ConsentFormView::RootName) return true;
  }
  return false;
}

bool BootedGame::Panicked() { return Game::MainGame::Instance() != nullptr && Game::MainGame::Instance()->IsPanicked; }

std::string BootedGame::PanicMessage() {
  return Game::MainGame::Instance() != nullptr ? Game::MainGame::Instance()->LastPanickMessage : std::string();
}

// Nothing is returned unless the simulation works on the same player object that the game state
// shows. While the two differ, as they might around a boot, the values could belong to a player
// about to be replaced.
std::optional<BootedGame::Wallet> BootedGame::ReadWallet() {
  Game::Player* player = Game::GameState::Player();
  auto* simulation = dynamic_cast<Game::LocalSimulationManager*>(Game::ServiceLocator::SimulationManager());
  if (player == nullptr || simulation == nullptr || simulation->ActivePlayer() != player) return std::nullopt;
  Wallet wallet;
  // One moment for both balances, so that a value that changes with time is not read at two
  // different instants.
  const auto now = Common::DateTime::UtcNow();
  wallet.Coins = player->GetResourceValue(Game::KnownETs::Coins, now, true);
  wallet.Xp = player->GetResourceValue(Game::KnownETs::Xp, now, true);
  wallet.Level = player->PlayerLevel();
  wallet.PlayerId = player->Record().id();
  wallet.Goods = ResourceChanges::Read(player->Record());
  return wallet;
}

}  // namespace Vevidu::Tools::Explorer

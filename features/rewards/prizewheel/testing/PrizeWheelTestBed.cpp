/*
 * Builds the world in which the prize wheel's UI is tested and drives it frame by frame. Pack
 * makes the content, and the constructor hands it to the player, then registers commands,
 * templates and icons and installs the fake ads and store. After that, tests go through Run,
 * directly or by way of Click, which advances the UI and the command pipeline together. The
 * services and the culture are shared by the process, so only one bed should be alive at a time.
 */
#include "features/rewards/prizewheel/testing/PrizeWheelTestBed.h"

#include <memory>
#include <stdexcept>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "content/testing/BakedSheets.h"
#include "engine/test/NodeQuery.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "features/rewards/prizewheel/PrizeWheelCommands.h"
#include "features/rewards/prizewheel/PrizeWheelTemplates.h"
#include "features/shop/ShopRewardTemplates.h"
#include "features/store/StoreCommands.h"
#include "match/screen/MatchScreenTemplates.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/widgets/IconBadge.h"

namespace Vevidu::Game::Testing {
namespace {

// Used both for the path in the content and for the drawn badge, so that the two meet under one
// name.
std::string IconPath(std::int32_t etid) { return "Tests/WheelIcon" + std::to_string(etid); }

// A badge whose mark reads on its fill, as the game's own icons do.
void RegisterIcon(std::int32_t etid, Engine::Color fill, const std::string& letter,
                  Engine::Color ink = Engine::Color::White()) {
  IconBadge{.mark = letter, .fill = fill, .rim = Engine::Color(1, 1, 1, 0.9F), .ink = ink}.Register(IconPath(etid));
}

// Adds a resource prize whose id is made of subject and amount: one hint becomes "prize_166001_1".
// Prizes with equal subject and amount therefore share an id.
game::PrizeWheelItem& AddItem(game::PrizeWheelTable& table, std::int32_t subject, std::int32_t amount, float chance,
                              const std::string& chestType = "") {
  auto& item = *table.add_items();
  item.mutable_grant()->set_grant_type(game::ResourceGrant);
  item.mutable_grant()->set_grant_subject_id(subject);
  item.mutable_grant()->set_grant_amount(amount);
  item.set_item_prefab(PrizeWheelTestBed::WedgeAsset);
  item.set_chance(chance);
  item.set_pick_weight(1);
  item.set_item_id("prize_" + std::to_string(subject) + "_" + std::to_string(amount));
  item.set_chest_type(chestType);
  return item;
}

// Eight prizes in a fixed order; coin prizes of 50, 200 and 200 at positions 2, 4 and 5.
void AddWheel(game::EntityTemplate& et) {
  auto& wheel = *et.mutable_components()->mutable_prize_wheel();
  // Must equal the number of items added below, or the wheel would not lay out each of them once.
  wheel.set_picks(8);
  // Keeps the table's order on the wheel, which is what lets tests rely on positions.
  wheel.set_pick_all_in_order(true);
  auto& table = *wheel.add_tables();
  constexpr std::int32_t coins = KnownETs::Coins;
  constexpr std::int32_t hints = PrizeWheelTestBed::Hints;
  // The eight chances add up to 1: two of 0.2 and six of 0.1.
  AddItem(table, hints, 1, 0.2F);
  AddItem(table, coins, 10, 0.2F);
  AddItem(table, coins, 50, 0.1F);
  AddItem(table, hints, 2, 0.1F);
  AddItem(table, coins, 200, 0.1F);
  // Repeats the prize before it, so position 4 and position 5 can only be told apart by index.
  AddItem(table, coins, 200, 0.1F);
  AddItem(table, hints, 5, 0.1F, "silver");
  AddItem(table, coins, 25, 0.1F);
}

}  // namespace

TestContentPack PrizeWheelTestBed::Pack() {
  TestContentPack pack;
  // Each resource listed here gets an icon path, and the constructor must register a badge for the
  // same id.
  for (const auto& [etid, name] : std::vector<std::pair<std::int32_t, const char*>>{
           {KnownETs::Coins, "e_coins"}, {Hints, "e_hints"}, {KnownETs::ResourceSkipIts, "e_skip_its"}}) {
    game::EntityTemplate& resource = pack.Add(etid, name, {game::Resource});
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    resource.mutable_components()->mutable_resource()->set_max_value(1000000);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path(IconPath(etid));
  }
  pack.Add(KnownETs::FeatureSkipIts, "e_feature_skip_its", {game::Feature}).mutable_components()->mutable_feature();
  pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning")
      .mutable_components()
      ->mutable_global_tuning()
      ->set_shop_roulette_cooldown_seconds(ShopRouletteCooldown);
  // Carries an unlock requirement that the other wheels lack: the counter has to be at least 1.
  game::EntityTemplate& deluxe = pack.Add(KnownETs::FeaturePrizeWheelHighCpm, "e_deluxe_wheel", {game::Feature});
  *deluxe.mutable_components()->mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, DeluxeOpenCounter);
  AddWheel(deluxe);
  AddWheel(pack.Add(KnownETs::FeaturePrizeWheel, "e_wheel", {game::Feature}));
  AddWheel(pack.Add(KnownETs::PrizeWheelGameFinished, "e_wheel_game_finished"));
  AddWheel(pack.Add(KnownETs::PrizeWheelIapNonPayer, "e_wheel_iap_non_payer"));
  AddWheel(pack.Add(KnownETs::PrizeWheelIapPayer, "e_wheel_iap_payer"));
  // The price is in pennies; AnsweringStore shows 399 as "$3.99" and the payer's 799 as "$7.99".
  pack.Add(KnownETs::IapPrizeWheelNonPayer, "e_iap_wheel_non_payer", {game::IAP})
      .mutable_components()
      ->mutable_iap()
      ->set_msrp_pennies(399);
  pack.Add(KnownETs::IapPrizeWheelPayer, "e_iap_wheel_payer", {game::IAP})
      .mutable_components()
      ->mutable_iap()
      ->set_msrp_pennies(799);
  return pack;
}

PrizeWheelTestBed::PrizeWheelTestBed(Engine::HarnessConfig config) : UI(config), Player(Pack()) {
  // Fixes the culture so that formatted numbers do not depend on the machine; the destructor
  // resets it.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  Testing::LoadBakedSheet(Localizer, game::Shop, VEVIDU_SHEETS_DIR);
  auto experiments = std::make_unique<MapExperiments>();
  // The plain pointer is taken before the move. The player owns the experiments from then on, and
  // the bed only keeps a way to set them.
  Experiments = experiments.get();
  Player.Player().SetExperiments(std::move(experiments));
  PrizeWheelCommands::Register(Player.Registry);
  ForcedPromptCommands::Register(Player.Registry);
  StoreCommands::Register(Player.Registry);
  // The locator gets the addresses of members of this bed, so the destructor has to take them out
  // again.
  ServiceLocator::SetRewardedVideos(&Ads);
  ServiceLocator::SetIapManager(&Store);
  RegisterPrizeWheelTemplates();
  RegisterShopRewardTemplates();
  RegisterMatchScreenTemplates();
  InstallRewardPresentation();
  const Engine::Color ink(0.15F, 0.13F, 0.20F);
  // Dark ink goes on the two light fills; the purple badge keeps the default white.
  RegisterIcon(KnownETs::Coins, Engine::Color(0.95F, 0.72F, 0.15F), "C", ink);
  RegisterIcon(Hints, Engine::Color(0.30F, 0.70F, 0.95F), "H", ink);
  RegisterIcon(KnownETs::ResourceSkipIts, Engine::Color(0.55F, 0.35F, 0.80F), "S");
}

// Runs before the members are destroyed, so the locator does not point at a dead store or ad
// source.
PrizeWheelTestBed::~PrizeWheelTestBed() {
  ServiceLocator::SetRewardedVideos(nullptr);
  ServiceLocator::SetIapManager(nullptr);
  Common::CultureInfo::ResetCurrentCulture();
}

// Steps of 0.05 seconds, always one more than the whole steps that fit: Run(1) gives 21 frames,
// and Run(0) still gives one. The pipeline updates after the UI, so commands queued in a frame can
// be taken up in that same frame.
void PrizeWheelTestBed::Run(double seconds) {
  const int frames = static_cast<int>(seconds / 0.05) + 1;
  for (int i = 0; i < frames; ++i) {
    UI.Harness.Advance(0.05);
    Player.Manager().Update();
  }
}

bool PrizeWheelTestBed::Exists(const std::string& glob) { return UI.Harness.Find(glob).Exists(); }

bool PrizeWheelTestBed::Click(const std::string& glob, double seconds) {
  for (double waited = 0; waited < seconds; waited += 0.05) {
    // Clicks only a node that is already visible. Frames run even after a click that landed, so
    // its effects are under way when true is returned.
    const bool clicked = UI.Harness.Find(glob).Visible() && UI.Harness.Click(glob);
    Run(0.05);
    if (clicked) return true;
  }
  return false;
}

std::int32_t PrizeWheelTestBed::Coins() { return Player.Player().GetCoins(GameTime::Now()); }

// Gathers the player's calls first and then the UI's, so the order across the two is not the order
// in time. The pointers lead into the recorders' own entries: read them before more is counted.
std::vector<const StatsProperties*> PrizeWheelTestBed::Counted(StatsAction action) const {
  std::vector<const StatsProperties*> found;
  for (const auto* stats : {&Player.Stats, &UI.Stats}) {
    for (const auto& call : stats->Counts)
      if (call.Action == action) found.push_back(&call.Properties);
  }
  return found;
}

std::filesystem::path PrizeWheelTestBed::ScreenshotDirectory() {
  std::filesystem::path directory = std::filesystem::current_path() / "screens" / "prizewheel";
  // Leaves a directory that already exists as it is.
  std::filesystem::create_directories(directory);
  return directory;
}

}  // namespace Vevidu::Game::Testing

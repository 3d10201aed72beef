/*
 * Builds a small, fixed duel journey world for tests: a content pack with coins, two features and
 * two tunings, and events that a test files under a list. The manager holds no events of its own
 * here; it gets callbacks that filter events_ by list, so a Move or a reload shows in the next
 * query. Whether an event counts as running depends on its list alone, not on its dates. The
 * commands registered in the constructor reach that same manager, so a test can act through Run
 * and check through the manager or the stored state.
 */
#include "features/ladders/dueljourney/testing/DuelJourneyTestBed.h"

#include <cctype>
#include <stdexcept>

#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventConfiguration.h"

namespace Vevidu::Game::Testing {

using Services::Social::DuelJourneyConfiguration;
using Services::Social::EventInstance;

namespace {

constexpr const char* kBossIds[] = {"boss_a", "boss_b", "boss_c", "boss_d"};
constexpr const char* kBossIconPrefix = "Icon_";

// Both tunings get the same four bosses, so tests can tell them apart only by lives and bot names.
// The text keys set here need phrases in any test that shows them.
void AddTuning(TestContentPack& pack, std::int32_t etid, const std::string& name, std::int32_t lives,
               const std::vector<std::string>& botNames) {
  auto& tuning = *pack.Add(etid, name).mutable_components()->mutable_duel_journey_local();
  tuning.set_lives(lives);
  for (const auto& botName : botNames) tuning.add_bot_names(botName);
  for (const char* id : kBossIds) {
    auto& boss = *tuning.add_boss_characters();
    boss.set_id(id);
    boss.set_name(std::string("Name of ") + id);
    boss.set_bot_icon(std::string(kBossIconPrefix) + id);
    boss.set_view_icon("UI/Widgets/DuelJourneyBoss");
    boss.mutable_in_progress_text()->set_key("dj_boss_in_progress");
    boss.mutable_won_text()->set_key("dj_boss_won");
  }
}

}  // namespace

TestContentPack DuelJourneyTestContent::Pack() {
  TestContentPack pack;
  AddTo(pack);
  return pack;
}

void DuelJourneyTestContent::AddTo(TestContentPack& pack) {
  game::EntityTemplate& coins = pack.Add(KnownETs::Coins, "e_coins", {game::Resource});
  coins.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
  coins.mutable_components()->mutable_resource()->set_max_value(1'000'000);
  coins.mutable_components()->mutable_asset()->mutable_icon()->set_path(CoinIcon);
  // Both features open, with no requirements.
  pack.Add(KnownETs::FeatureEvents, "FeatureEvents", {game::Feature}).mutable_components()->mutable_feature();
  pack.Add(KnownETs::FeatureDuelJourney, "FeatureDuelJourney", {game::Feature}).mutable_components()->mutable_feature();
  // Three lives and six names here against five lives and two names below, so a test can see from
  // either which tuning was used.
  AddTuning(pack, KnownETs::DuelJourneyNonPayerTuning, "DuelJourneyNonPayerTuning", Lives,
            {"Ada", "Brin", "Cole", "Dara", "Eli", "Fen"});
  AddTuning(pack, KnownETs::DuelJourneyLocalTuning, "DuelJourneyLocalTuning", PayerLives, {"Payer1", "Payer2"});
}

std::vector<std::string> DuelJourneyTestContent::ProfileImages() { return {"avatar_owl", "avatar_fox", "avatar_elk"}; }

std::vector<std::string> DuelJourneyTestContent::BossIcons() {
  std::vector<std::string> icons;
  for (const char* id : kBossIds) icons.push_back(std::string(kBossIconPrefix) + id);
  return icons;
}

// Upper-cases the last character, so "Icon_boss_a" gives "A". The icon must not be empty, as
// back() needs a character, and the cast to unsigned char keeps toupper defined for negative char
// values.
std::string DuelJourneyTestContent::BossLetter(const std::string& icon) {
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(icon.back()))));
}

DuelJourneyConfiguration::Level DuelJourneyTestContent::TenLevels(std::int32_t pickChance) {
  DuelJourneyConfiguration::Level shape;
  shape.pickChance = pickChance;
  shape.numLevels = 10;
  // A last level of 0 leaves the range open: levels 1 to 3 are easy, and 4 onwards hard.
  shape.botDifficulties = {{1, 3, Easy}, {4, 0, Hard}};
  return shape;
}

// The callbacks capture this, so the test bed must stay at one address. The events_ member is
// declared after manager and constructed later, so the callbacks may only be stored, not called,
// while the manager is being built.
DuelJourneyTestBed::DuelJourneyTestBed(const TestContentPack& pack)
    : bed(pack),
      manager(DuelJourneyManager::Sources{[this] { return In(List::Active); }, [this] { return In(List::Ended); },
                                          [this] { return In(List::Upcoming); },
                                          [] { return DuelJourneyTestContent::ProfileImages(); }}) {
  DuelJourneyCommands::Register(bed.Registry, [this]() -> DuelJourneyManager& { return manager; });
}

DuelJourneyTestBed::~DuelJourneyTestBed() = default;

std::unique_ptr<EventInstance> DuelJourneyTestBed::MakeEvent(std::int64_t id) {
  auto event = std::make_unique<EventInstance>();
  event->UniqueId = id;
  event->StartsOn = Common::DateTime(2024, 5, 1, Common::DateTimeKind::Utc);
  event->EndsOn = event->StartsOn.AddDays(7);
  event->Configuration = std::make_unique<Services::Social::EventConfiguration>();
  // A raw pointer back to the owner. It stays valid when the unique_ptr is moved into events_,
  // because the event itself stays where it is on the heap.
  event->Configuration->ContainingInstance = event.get();
  auto& scope = event->Configuration->Scope;
  scope.Type = Services::Social::EventType::Journey;
  scope.Journey = std::make_unique<Services::Social::EventScopeJourneyConfiguration>();
  auto& config = scope.Journey->djConfig;
  config.levels = {DuelJourneyTestContent::TenLevels()};
  // Each entry is a range of levels left and its price, 0 again meaning no upper bound: 7 levels
  // left cost 30 coins, 5 left cost 60.
  config.reviveCosts = {{6, 0, 30}, {1, 5, 60}};
  Services::Social::EventRewardTier tier;
  game::Grant coins;
  coins.set_grant_type(game::ResourceGrant);
  coins.set_grant_subject_id(KnownETs::Coins);
  coins.set_grant_amount(DuelJourneyTestContent::RewardCoins);
  tier.Rewards.push_back(coins);
  event->Configuration->Rewards.PrizeTiers.push_back(tier);
  return event;
}

// The reference points at the heap object, so adding more events or moving this one between lists
// keeps it valid; ReloadEvents does not. Ids are not checked for duplicates.
EventInstance& DuelJourneyTestBed::AddEvent(std::int64_t id, List list) {
  events_.push_back({MakeEvent(id), list});
  return *events_.back().event;
}

// Moves each event with this id, and does nothing for an unknown one.
void DuelJourneyTestBed::Move(std::int64_t id, List list) {
  for (auto& placed : events_) {
    if (placed.event->UniqueId == id) placed.list = list;
  }
}

void DuelJourneyTestBed::ReloadEvents() {
  for (auto& placed : events_) {
    // Built while the old event still exists, since its id and dates are read from there. Only
    // those and the list survive: other changes a test made to the event go back to what MakeEvent
    // sets.
    std::unique_ptr<EventInstance> fresh = MakeEvent(placed.event->UniqueId);
    fresh->StartsOn = placed.event->StartsOn;
    fresh->EndsOn = placed.event->EndsOn;
    placed.event = std::move(fresh);
  }
}

// The pointers are borrowed from events_ and come in the order the events were added. No match
// gives an empty vector.
std::vector<const EventInstance*> DuelJourneyTestBed::In(List list) const {
  std::vector<const EventInstance*> found;
  for (const auto& placed : events_) {
    if (placed.list == list) found.push_back(placed.event.get());
  }
  return found;
}

}  // namespace Vevidu::Game::Testing

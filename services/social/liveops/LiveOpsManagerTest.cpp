// The live-ops catalogue as the initial reply gives it: the two effects, the
// windows' own checks and the game clock that moves them.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeProvider.h"
#include "player/ports/IMOTDManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/SocialManager.h"
#include "services/social/liveops/LeaguePointsModifierLiveOpsEffect.h"
#include "services/social/liveops/LiveOpsManager.h"
#include "services/social/liveops/MOTDLiveOpsEffect.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// The suite's now, in Unix seconds; the windows' dates are mostly written as offsets from it.
constexpr std::int64_t kNow = 1'800'000'000;

// The manager keeps a pointer to this clock, so a test moves time by assigning `Seconds`, with no
// new Init.
struct FixedClock : Common::ITimeProvider {
  Common::DateTime GetGameTime() const override { return Common::DateTimeExtensions::FromUnixTime(Seconds); }
  std::int64_t Seconds = kNow;
};

// Keeps a copy of each message in the order handed over, so tests can count them as well as read
// their ids.
struct RecordingMotds : Game::IMOTDManager {
  void AddMOTD(const Game::MOTD& motd) override { Added.push_back(motd); }
  std::vector<Game::MOTD> Added;
};

// A configuration holding these effects.
JsonValue Effects(const std::vector<JsonValue>& effects) {
  JsonValue list = JsonValue::array();
  for (const auto& effect : effects) list.push_back(effect);
  JsonValue configuration = JsonValue::object();
  configuration["Effects"] = std::move(list);
  return configuration;
}

// An instance open around now with the given effects.
JsonValue Window(std::int64_t id, const std::vector<JsonValue>& effects) {
  JsonValue window = JsonValue::object();
  window["UniqueId"] = id;
  window["StartsOn"] = kNow - 60;
  window["EndsOn"] = kNow + 60;
  window["TemplateName"] = "window";
  window["Configuration"] = Effects(effects);
  return window;
}

JsonValue Parsed(const char* text) { return Common::Json::Deserialize(text); }

// The payload's key is singular while the kind's name is plural; a case below shows that the
// plural key is refused. `type` can be replaced to try other spellings of the kind.
JsonValue Modifier(const char* config, const char* type = "LeaguePointsModifier") {
  JsonValue effect = JsonValue::object();
  effect["EffectType"] = type;
  effect["LeaguePointModifier"] = Parsed(config);
  return effect;
}

// `JsonPayload` is itself JSON held as text, hence the escaped quotes. No id or dates are given,
// so those found on the parsed message come from its window.
JsonValue Message() {
  JsonValue effect = JsonValue::object();
  effect["EffectType"] = "MOTD";
  effect["MOTD"] = Parsed(R"({"JsonPayload":"{\"Header\":\"Hello\",\"Template\":\"Body\"}"})");
  return effect;
}

class LiveOpsManagerTest : public ::testing::Test {
 protected:
  // Registered before any Init, because the effects look the message manager up while the
  // catalogue is being read.
  LiveOpsManagerTest() { Game::ServiceLocator::SetMOTDs(&motds); }

  // Inits a fresh manager from the "LiveOpsInit" block given (none: no key).
  bool Init(const std::optional<JsonValue>& block) {
    InitSocialResult result;
    result.Successful = true;
    if (block) result.RawResponse["LiveOpsInit"] = *block;
    // A fresh manager for each call keeps the cases of a table apart. Instances taken from the
    // previous manager are gone after this line.
    manager = std::make_unique<LiveOpsManager>();
    const auto task = manager->Init(social, result, &clock);
    // The result is read without waiting, which holds only because Init never suspends.
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  bool InitWith(const std::vector<JsonValue>& windows) {
    JsonValue events = JsonValue::array();
    for (const auto& window : windows) events.push_back(window);
    return Init(JsonValue{{"Catalog", {{"LiveOpsEvents", events}}}});
  }
  // Keeps the order given, so comparing ids also checks catalogue order.
  std::vector<std::int64_t> Ids(const std::vector<const LiveOpsInstance*>& instances) const {
    std::vector<std::int64_t> ids;
    for (const auto* instance : instances) ids.push_back(instance->UniqueId());
    return ids;
  }

  // Members are destroyed in reverse order, so the manager goes first, while the clock and the
  // social manager it points to still stand; likewise `social` goes before the `requests` it was
  // built on.
  Game::HubScope hub;
  RecordingMotds motds;
  FixedClock clock;
  Common::HttpRequestManager requests;
  SocialManager social{requests};
  std::unique_ptr<LiveOpsManager> manager = std::make_unique<LiveOpsManager>();
};

// What enables the manager is an object under "Catalog", whatever is in it. Events that are
// missing or no list still give a loaded, empty catalogue, so the last two cases are enabled and
// yet answer every query with nothing.
TEST_F(LiveOpsManagerTest, InitIsEnabledOnlyByACatalogueObject) {
  struct Case {
    std::string name;
    std::optional<JsonValue> block;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"no block", std::nullopt, false},
      {"a block that is no object", JsonValue(5), false},
      {"no catalogue", JsonValue::object(), false},
      {"a catalogue that is no object", JsonValue{{"Catalog", JsonValue::array()}}, false},
      {"an empty catalogue", JsonValue{{"Catalog", JsonValue::object()}}, true},
      {"events that are no list", JsonValue{{"Catalog", {{"LiveOpsEvents", "x"}}}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Init(c.block), c.enabled);
    EXPECT_EQ(manager->IsEnabled(), c.enabled);
    EXPECT_EQ(manager->Catalog() != nullptr, c.enabled);
    EXPECT_TRUE(manager->GetCurrentActiveEvents().empty());
    EXPECT_TRUE(manager->GetUpcomingEvents().empty());
    EXPECT_TRUE(manager->GetEndedEvents().empty());
    EXPECT_EQ(manager->GetLiveOpsInstanceById(1), nullptr);
  }
}

// Puts one effect alone in window 42, so whether the window can be found tells whether the effect
// parsed. Kept cases then have their values checked, and dropped ones must have handed over no
// message.
TEST_F(LiveOpsManagerTest, EachEffectIsReadOrDropsItsWindow) {
  struct Case {
    std::string name;
    JsonValue effect;
    bool kept;
    // These defaults let a dropped case leave out the values, which are compared only when the
    // window is kept.
    LiveOpsEffectType type = LiveOpsEffectType::LeaguePointsModifier;
    float multiplier = 0.0f;
    std::vector<std::string> actions;
  };
  const std::vector<Case> cases = {
      {"a modifier for every action",
       Modifier(R"({"Multiplier":1.25,"Actions":["*"]})"),
       true,
       LiveOpsEffectType::LeaguePointsModifier,
       1.25f,
       {"*"}},
      {"a whole-number multiplier",
       Modifier(R"({"Multiplier":2,"Actions":["win","play"]})"),
       true,
       LiveOpsEffectType::LeaguePointsModifier,
       2.0f,
       {"win", "play"}},
      {"the kind's value as text",
       Modifier(R"({"Multiplier":1.5,"Actions":["win"]})", "1"),
       true,
       LiveOpsEffectType::LeaguePointsModifier,
       1.5f,
       {"win"}},
      {"a multiplier of one", Modifier(R"({"Multiplier":1.0,"Actions":["*"]})"), false},
      {"no multiplier", Modifier(R"({"Actions":["*"]})"), false},
      {"no actions", Modifier(R"({"Multiplier":1.5})"), false},
      {"empty actions", Modifier(R"({"Multiplier":1.5,"Actions":[]})"), false},
      {"a number among the actions", Modifier(R"({"Multiplier":1.5,"Actions":["win",3]})"), false},
      {"an empty action", Modifier(R"({"Multiplier":1.5,"Actions":[""]})"), false},
      {"the plural key", Parsed(R"({"EffectType":"LeaguePointsModifier","LeaguePointsModifier":{"Multiplier":2,
        "Actions":["*"]}})"),
       false},
      {"a kind in other letter case", Modifier(R"({"Multiplier":1.5,"Actions":["*"]})", "leaguePointsModifier"), false},
      {"a kind value without a kind", Modifier(R"({"Multiplier":1.5,"Actions":["*"]})", "7"), false},
      {"no kind", Parsed(R"({"LeaguePointModifier":{"Multiplier":1.5,"Actions":["*"]}})"), false},
      {"a message", Message(), true, LiveOpsEffectType::MOTD},
      {"no message", Parsed(R"({"EffectType":"MOTD"})"), false},
      {"a message without its text", Parsed(R"({"EffectType":"MOTD","MOTD":{}})"), false},
      {"a message whose text is no object", Parsed(R"({"EffectType":"MOTD","MOTD":{"JsonPayload":"[1]"}})"), false},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder belongs to the fixture and outlives each manager, so messages of the previous
    // case must be cleared.
    motds.Added.clear();
    // True even when the window is dropped, as the catalogue itself still loads.
    EXPECT_TRUE(InitWith({Window(42, {c.effect})}));
    const LiveOpsInstance* instance = manager->GetLiveOpsInstanceById(42);
    // A failed ASSERT leaves the entire test rather than this case; it guards the uses of
    // `instance` below.
    ASSERT_EQ(instance != nullptr, c.kept);
    if (!c.kept) {
      EXPECT_TRUE(motds.Added.empty());
      continue;
    }
    ASSERT_EQ(instance->Effects().size(), 1U);
    const BaseLiveOpsEffect& effect = *instance->Effects()[0];
    EXPECT_EQ(effect.EffectType(), c.type);
    EXPECT_EQ(effect.ContainingInstance(), instance);
    EXPECT_FALSE(effect.Requirements().has_value());
    if (const auto* modifier = dynamic_cast<const LeaguePointsModifierLiveOpsEffect*>(&effect)) {
      EXPECT_FLOAT_EQ(modifier->Multiplier(), c.multiplier);
      EXPECT_EQ(modifier->Actions(), c.actions);
      EXPECT_TRUE(motds.Added.empty());
    } else {
      // Casting to a reference throws if the effect is of neither kind, so an unexpected type
      // cannot slip through.
      const auto& motd = dynamic_cast<const MOTDLiveOpsEffect&>(effect).Motd();
      ASSERT_TRUE(motd.has_value());
      EXPECT_EQ(motd->Id, 42 + MOTDLiveOpsEffect::LiveOpsMotdOffset);
      // The window opens 60 seconds before now and the raw message has no date, so this value can
      // only be the window's start.
      EXPECT_EQ(motd->LiveDate, Common::DateTimeExtensions::FromUnixTime(kNow - 60));
      ASSERT_EQ(motds.Added.size(), 1U);
      EXPECT_EQ(motds.Added[0].Id, motd->Id);
    }
  }
}

TEST_F(LiveOpsManagerTest, AMessageWhoseIdTheOffsetWouldCarryPastTheTopDropsItsWindow) {
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  // The largest id that still fits: adding the offset gives exactly the top of int64. One more
  // would overflow by one, and the top id itself would overflow by the full offset.
  constexpr std::int64_t kLastKept = kTop - MOTDLiveOpsEffect::LiveOpsMotdOffset;
  EXPECT_TRUE(
      InitWith({Window(kLastKept, {Message()}), Window(kLastKept + 1, {Message()}), Window(kTop, {Message()})}));
  EXPECT_NE(manager->GetLiveOpsInstanceById(kLastKept), nullptr);
  EXPECT_EQ(manager->GetLiveOpsInstanceById(kLastKept + 1), nullptr);
  EXPECT_EQ(manager->GetLiveOpsInstanceById(kTop), nullptr);
  // One message for three windows: those out of range were dropped before anything was handed
  // over.
  ASSERT_EQ(motds.Added.size(), 1U);
  EXPECT_EQ(motds.Added[0].Id, kTop);
}

TEST_F(LiveOpsManagerTest, AnEffectKeepsItsRequirements) {
  JsonValue effect = Modifier(R"({"Multiplier":1.5,"Actions":["*"]})");
  // The list inside is empty on purpose: the requirements count as present because the key is
  // there. The table test above covers their absence.
  effect["Requirements"] = Parsed(R"({"Unlock":[]})");
  ASSERT_TRUE(InitWith({Window(1, {effect})}));
  ASSERT_NE(manager->GetLiveOpsInstanceById(1), nullptr);
  EXPECT_TRUE(manager->GetLiveOpsInstanceById(1)->Effects()[0]->Requirements().has_value());
}

// Sets the altered window 2 between two good ones, so a failure that stopped the reading early
// would lose window 3 as well.
TEST_F(LiveOpsManagerTest, AWindowFailingAnyCheckIsDroppedAlone) {
  const JsonValue modifier = Modifier(R"({"Multiplier":1.5,"Actions":["*"]})");
  const JsonValue message = Message();
  struct Case {
    std::string name;
    std::string key;
    JsonValue value;  // null: the key removed
    bool kept;
    // Filled only where the outcome depends on the effect. A start of 0 passes the window's own
    // check, so the modifier keeps its window; the message, which takes its live date from that
    // start, is refused and drops it.
    JsonValue effects = JsonValue::array();
  };
  // The id 12.0 is refused though its value is whole, because it is held as a floating-point
  // number. A configuration without the effects key fails, while one with an empty list is kept.
  const std::vector<Case> cases = {
      {"an id with a fraction", "UniqueId", 12.0, false},
      {"an id as text", "UniqueId", "12", false},
      {"a negative id", "UniqueId", -3, false},
      {"no start", "StartsOn", nullptr, false},
      {"a start as text", "StartsOn", "1800000000", false},
      {"no end", "EndsOn", nullptr, false},
      {"an end beyond the calendar", "EndsOn", std::int64_t{900'000'000'000'000}, false},
      {"no template", "TemplateName", nullptr, false},
      {"an empty template", "TemplateName", "", false},
      {"no configuration", "Configuration", nullptr, false},
      {"a configuration without effects", "Configuration", JsonValue::object(), false},
      {"an effect that is no object", "Configuration", Effects({modifier, 4}), false},
      {"no effects at all", "Configuration", Effects({}), true},
      {"a start at the epoch", "StartsOn", 0, true, Effects({modifier})["Effects"]},
      {"a start at the epoch under a message", "StartsOn", 0, false, Effects({message})["Effects"]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonValue bad = Window(2, {});
    if (!c.effects.empty()) bad["Configuration"]["Effects"] = c.effects;
    if (c.value.is_null()) {
      bad.erase(c.key);
    } else {
      bad[c.key] = c.value;
    }
    ASSERT_TRUE(InitWith({Window(1, {modifier}), bad, Window(3, {modifier})}));
    // The three sizes add up to the number of windows because each window here starts before it
    // ends and so falls in exactly one list. A window with its dates reversed could be counted
    // twice.
    EXPECT_EQ(Ids(manager->GetCurrentActiveEvents()).size() + Ids(manager->GetUpcomingEvents()).size() +
                  Ids(manager->GetEndedEvents()).size(),
              c.kept ? 3U : 2U);
    EXPECT_EQ(manager->GetLiveOpsInstanceById(2) != nullptr, c.kept);
    EXPECT_NE(manager->GetLiveOpsInstanceById(3), nullptr);
  }
}

// The message comes first and parses; the modifier after it fails, since 0.5 is not above 1.
// Notifying each effect as soon as it parsed would leave a message here from a window that was
// dropped.
TEST_F(LiveOpsManagerTest, AFailingEffectWithholdsTheMessagesOfItsWindow) {
  const JsonValue message = Message();
  ASSERT_TRUE(InitWith({Window(5, {message, Modifier(R"({"Multiplier":0.5,"Actions":["*"]})")})}));
  EXPECT_EQ(manager->GetLiveOpsInstanceById(5), nullptr);
  EXPECT_TRUE(motds.Added.empty());
}

TEST_F(LiveOpsManagerTest, ALaterWindowOfTheSameIdTakesTheFirstOnesPlace) {
  const JsonValue message = Message();
  JsonValue later = Window(7, {message});
  later["TemplateName"] = "later";
  ASSERT_TRUE(InitWith({Window(7, {message}), Window(8, {}), later}));
  // The order is 7, 8 and not 8, 7: the later window 7 is stored at the position the first one
  // held.
  EXPECT_EQ(Ids(manager->GetCurrentActiveEvents()), (std::vector<std::int64_t>{7, 8}));
  EXPECT_EQ(manager->GetLiveOpsInstanceById(7)->TemplateName(), "later");
  // Both windows with id 7 parsed in full, so each handed over its message, although only the
  // later one remains in the catalogue.
  EXPECT_EQ(motds.Added.size(), 2U);
}

TEST_F(LiveOpsManagerTest, WindowsMoveByTheGameClock) {
  const auto window = [](std::int64_t id, std::int64_t starts, std::int64_t ends) {
    JsonValue w = Window(id, {});
    w["StartsOn"] = starts;
    w["EndsOn"] = ends;
    return w;
  };
  // Window 4 ends before it starts: never active, and in both lists between.
  ASSERT_TRUE(InitWith({window(1, kNow - 100, kNow - 10), window(2, kNow - 10, kNow + 100),
                        window(3, kNow + 10, kNow + 100), window(4, kNow + 50, kNow - 50)}));
  EXPECT_EQ(manager->Catalog()->LoadedOn(), Common::DateTimeExtensions::FromUnixTime(kNow));
  // Window 1 ended 10 seconds ago. Window 4 ended 50 seconds ago by its end date, though its start
  // is still 50 seconds ahead, so it is also listed as upcoming below.
  EXPECT_EQ(Ids(manager->GetEndedEvents()), (std::vector<std::int64_t>{1, 4}));
  EXPECT_EQ(Ids(manager->GetCurrentActiveEvents()), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(Ids(manager->GetUpcomingEvents()), (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(manager->GetLiveOpsInstanceById(3)->TimeRemainingToStart(), Common::TimeSpan::FromSeconds(10));
  EXPECT_EQ(manager->GetLiveOpsInstanceById(1)->TimeRemainingToEnd(), Common::TimeSpan::FromSeconds(-10));

  // The start and the end are inclusive moments.
  clock.Seconds = kNow + 100;
  // Windows 2 and 3 end at exactly this second and already count as ended; window 4 has now passed
  // its start too and is no longer upcoming.
  EXPECT_EQ(Ids(manager->GetEndedEvents()), (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_TRUE(manager->GetCurrentActiveEvents().empty());
  clock.Seconds = kNow + 10;
  // The clock has gone back from 100 to 10 seconds past now, and windows 2 and 3 are active again,
  // since nothing about their state is remembered. Window 3 starts at exactly this second.
  EXPECT_EQ(Ids(manager->GetCurrentActiveEvents()), (std::vector<std::int64_t>{2, 3}));
}

// Uses the fixture's first manager, which has had no Init and so has neither clock nor catalogue.
// Being initialised and being enabled are separate: here the first is true and the second false.
TEST_F(LiveOpsManagerTest, ADisabledManagerAnswersEmpty) {
  manager->InitDisabled();
  EXPECT_FALSE(manager->IsEnabled());
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->Catalog(), nullptr);
  EXPECT_TRUE(manager->GetCurrentActiveEvents().empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social

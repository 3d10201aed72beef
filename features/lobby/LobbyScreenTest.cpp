// The lobby screen over the home scene: the opening tab, the entry points,
// the back key, the tutorial contexts, the badge rules, the cosmetics
// experiment, the home tab's pills and login-day report, the match list's
// reloads, and a picture of every tab at the phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/time/ITimeManager.h"
#include "common/view/EngineAssetManager.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/ladders/dueljourney/DuelJourneyTempBtn.h"
#include "features/ladders/racemode/RaceModeHUDButton.h"
#include "features/ladders/racemode/RaceModeTemplates.h"
#include "features/leaderboards/DailyLeaderboardTemplates.h"
#include "features/leagues/LeagueTemplates.h"
#include "features/leagues/LeagueView.h"
#include "features/lobby/DailyTasksPill.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyGameSources.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/lobby/LobbyScreenTemplates.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/ShopTabContent.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/carousel/CarouselTemplates.h"
#include "features/lobby/carousel/LobbyCarouselView.h"
#include "features/settings/SettingsTemplates.h"
#include "features/shop/LTOHUD.h"
#include "features/shop/OfferTemplates.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopTemplates.h"
#include "features/store/StoreCommands.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/lto/LTOManager.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/TileCommands.h"
#include "features/tiles/TileDialogTemplates.h"
#include "features/tiles/TileTemplates.h"
#include "features/tiles/TilesTabContent.h"
#include "features/tiles/TilesTabSectionCellView.h"
#include "game/player/player.pb.h"
#include "game/templates/content.pb.h"
#include "match/play/GameMatchManager.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/ITileCollection.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/ports/IAdjustManager.h"
#include "player/rules/ExperimentManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "ui/core/IAdBanner.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/FakeUXScriptManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FeatureTeaserButton.h"
#include "ui/widgets/FeatureTeaserHUD.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// Starts a script for one context and records every context asked.
class RecordingScripts : public FakeUXScriptManager {
 public:
  // The call is recorded before it is answered, so a context that does start a script is in the
  // list too. While starts is empty the comparison is false for whatever context is asked, which
  // means that by default no script starts.
  bool LookForAndStartScripts(game::UxScriptContext context, std::int32_t /*contextParamInt*/,
                              const std::string& /*contextParamStr*/, std::int32_t /*contextParamInt2*/) override {
    asked.push_back(context);
    return starts == context;
  }
  std::vector<game::UxScriptContext> asked;
  std::optional<game::UxScriptContext> starts;
};

// A game clock a test sets.
class SetClock : public ITimeManager {
 public:
  // Updating does nothing, so this clock moves only when a test assigns now. Steps of the engine
  // harness leave the game time where the test put it.
  void Update() override {}
  Common::DateTime GameTime() const override { return now; }
  Common::DateTime now;
};

// Hands out fixed tokens for the login-day events and empty strings for the other tokens. Logged
// events are kept in order with their duplicates, so a test can compare the whole sequence and
// notice a report made twice.
class RecordingAdjust : public IAdjustManager {
 public:
  std::string InstallNetwork() const override { return {}; }
  std::string InstallCampaign() const override { return {}; }
  void LogSubscriptionRevenue(double /*amount*/, const std::string& /*currency*/) override {}
  void LogAdsRevenue(double /*amount*/, const std::string& /*currency*/) override {}
  void LogEvent(const std::string& eventToken) override { events.push_back(eventToken); }
  void LogMatchComplete() override {}
  std::string AdRevMilestoneToken() const override { return {}; }
  std::string FirstRewardedAdToken() const override { return {}; }
  std::string RewardedAdToken() const override { return {}; }
  std::string LoginDayToken() const override { return "daily1"; }
  std::string FifthLoginDayToken() const override { return "fifth5"; }
  // Only 50 and 60 have a milestone token: 50 gives "day0" + "50" = "day050", and 60 gives
  // "day060". Any other count, such as 2, gives an empty string, and the login-day test expects no
  // event to be logged for it.
  std::string LoginMilestoneToken(std::int32_t loginDays) const override {
    return loginDays == 50 || loginDays == 60 ? "day0" + std::to_string(loginDays) : "";
  }
  std::vector<std::string> events;
};

// Starts from the basic pack and adds an entry for each feature listed. The closing
// mutable_feature() call is there for its side effect: it creates the feature component, left
// empty. With no requirement in it, the feature counts as unlocked in the tests that ask for it.
TestContentPack PackWith(std::initializer_list<std::int32_t> features) {
  TestContentPack pack = Testing::MatchTestBed::BasicPack();
  for (const std::int32_t feature : features)
    pack.Add(feature, "e_feature_" + std::to_string(feature), {game::Feature}).mutable_components()->mutable_feature();
  return pack;
}

// A feature no player reaches.
TestContentPack WithLockedFeature(TestContentPack pack, std::int32_t feature) {
  // The unlock requirement asks for a value of at least 1 from a check that can't be met. The pack
  // comes in and goes out by value, so calls can be nested to lock several features. The entry's
  // name matters to the teaser tests: feature 900402 becomes "e_locked_900402", and they set its
  // display name under "e_locked_900402_feature_name".
  auto& locked = *pack.Add(feature, "e_locked_" + std::to_string(feature), {game::Feature})
                      .mutable_components()
                      ->mutable_feature();
  *locked.mutable_requirements()->add_unlock() =
      TestResources::Check(game::Unachieveable, game::GreaterThanOrEqualTo, 1, "", 0);
  return pack;
}

// The fixture: a UI bed, a player bed and a match bed, with the game services the lobby looks up
// installed in the ServiceLocator. Those services are static pointers into this object, so two
// worlds must not be alive at once. The tests that loop over cases or sizes mostly build a new
// world in each pass, which keeps one case's player record and screen out of the next.
class LobbyWorld {
 public:
  explicit LobbyWorld(const TestContentPack& pack = PackWith({}), Engine::HarnessConfig config = {},
                      const std::string& language = "en-US")
      : ui(config), players(pack), match(players) {
    // The culture is set outside this object and outlives it. Each world therefore sets it, even
    // for the default language, so a French world doesn't leave its culture to the English one
    // built after it.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(language));
    LoadSheets(language);
    // Show asks for the screen by its name, so the templates have to be registered before a test
    // calls it. Dialogs that only one test needs, such as settings and offers, are registered by
    // that test.
    RegisterLeagueTemplates();
    RegisterRaceModeTemplates();
    RegisterCarouselTemplates();
    RegisterCardTemplates();
    RegisterTileTemplates();
    RegisterTileDialogTemplates();
    DailyLeaderboardTemplates::Register();
    RegisterShopTemplates();
    RegisterLobbyScreenTemplates();
    // The match manager is tied to the match bed's cache first and handed to the locator
    // afterwards, so whoever finds it there gets one that is already initialised.
    matches.Init(&match.Matches);
    ServiceLocator::SetGameMatches(&matches);
    ServiceLocator::SetUXScripts(&scripts);
    ServiceLocator::SetAdjust(&adjust);
  }
  // A destructor's body runs before the members are destroyed, so the locator lets go of the three
  // services while they still exist. Only what the constructor installed is taken back here. A
  // test that installs something more has to see to that itself.
  ~LobbyWorld() {
    ServiceLocator::SetAdjust(nullptr);
    ServiceLocator::SetUXScripts(nullptr);
    ServiceLocator::SetGameMatches(nullptr);
    // The tab request is static. Clearing it keeps a request that no showing consumed from opening
    // a tab in the next test.
    LobbyScreenView::SetAutoOpenTab({});
  }

  // The scene is loaded on the first call only; later calls show the lobby again in that scene.
  // Tests rely on getting the same screen back: they keep the reference from the first call and
  // read the active tab through it after further showings. The cast to a reference throws if the
  // screen shown isn't the lobby.
  LobbyScreenView& Show() {
    if (scene == nullptr)
      scene = dynamic_cast<MainScene*>(ui.Harness.Await(ui.UI.LoadScene("MainScene", nullptr, true)));
    ScreenView* shown =
        ui.Harness.Await(scene->BeginShowScreenAsync("Lobby", {}, true, false, ScreenView::TransitionType::Swipe, ""));
    Frame(3);
    return dynamic_cast<LobbyScreenView&>(*shown);
  }

  // One step is a harness frame followed by an update of the match simulation. Calling the harness
  // directly moves the UI but not the simulation, so tests that wait for match data should go
  // through here or through Settle.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ui.Harness.Frame();
      match.Simulation().Update();
    }
  }
  // Long enough for a reload's minimum duration.
  void Settle() {
    // Ten steps of 0.1 s make one second in all. The simulation is updated after each step and not
    // once at the end, so work that needs several updates in a row can finish within one call.
    for (int i = 0; i < 10; ++i) {
      ui.Harness.Advance(0.1);
      match.Simulation().Update();
    }
  }

  // Both helpers need a lobby that has been shown, since they dereference the home tab's contents
  // and the active tab without a check. The cast throws if the home button holds some other kind
  // of contents.
  HomeTabContent& Home(LobbyScreenView& lobby) { return dynamic_cast<HomeTabContent&>(*lobby.HomeTabButton->Contents); }
  std::string ActiveTab(LobbyScreenView& lobby) { return lobby.TabContainer->ActiveTab->TabName; }

  // How each value looks in the data: Mine leaves the player's entry out of the turns, Theirs
  // gives the player a score in them, and Over marks the match complete and lists it among the
  // player's resolved matches.
  enum class Turn { Mine, Theirs, Over };
  // A match of the player's against a service opponent, in the cache: in progress on the player's turn unless
  // told otherwise.
  Services::Social::Match& AddServerMatch(const std::string& id, std::int64_t lastMove, Turn turn = Turn::Mine) {
    auto record = std::make_unique<Services::Social::Match>();
    record->UniqueId = id;
    // The opponent's id is derived from the time of the last move: 100 gives 7100 and 101 gives
    // 7101. Matches with different move times thus have different opponents, and a test can work
    // out the id to set wins and losses against that opponent.
    record->Players = {Testing::MatchTestBed::PlayerId, 7000 + lastMove};
    record->LastMoveOn = lastMove;
    record->TurnCount = 2;
    record->Status = turn == Turn::Over ? Services::Social::Match::MatchStatus_Complete
                                        : Services::Social::Match::MatchStatus_InProgress;
    game::MatchGameState state;
    state.set_match_id(id);
    state.set_mode("classic");
    state.add_players()->set_player_id(Testing::MatchTestBed::PlayerId);
    state.add_players()->set_player_id(7000 + lastMove);
    if (turn == Turn::Theirs) (*state.mutable_turns())[Testing::MatchTestBed::PlayerId].set_score(120);
    if (turn == Turn::Over) match.Record().add_resolved_matches(id);
    // The state is attached before the match is stored, because storing gives up ownership of the
    // record. From then on only the returned reference may be used.
    record->SetDeserializedGameState(state);
    return match.Matches.StoreMatch(std::move(record));
  }

  // Reads the labels under the scene canvas alone, in the order the components are found. Labels
  // on inactive nodes and empty labels are skipped, so what remains is text that the current tab
  // has switched on.
  std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (Engine::Node* root : {ui.Bindings.UI.SceneCanvas}) {
      for (Engine::Label* label : root->GetComponentsInChildren<Engine::Label>())
        if (label->GetNode().ActiveInHierarchy() && !label->Text().empty()) texts.push_back(label->Text());
    }
    return texts;
  }

  // The order of these three matters: members are built in the order they are declared, and match
  // is built from players, which has to exist by then. Destruction runs the other way, so match
  // goes before players.
  UiTestBed ui;
  PlayerTestBed players;
  Testing::MatchTestBed match;
  GameMatchManager matches;
  RecordingScripts scripts;
  RecordingAdjust adjust;
  Common::FakeLocalizer localizer;
  // Null until the first Show, which uses it to tell whether the scene still has to be loaded. It
  // is a plain pointer, and this class never deletes it.
  MainScene* scene = nullptr;

 private:
  // The configured directory is that of one language, and the others are its siblings: if it is
  // "sheets/en-US", the language "fr" reads "sheets/fr". The path must not end in a slash, because
  // parent_path would then remove just the slash and the language would be looked up one level too
  // deep.
  void LoadSheets(const std::string& language) {
    const std::filesystem::path sheets = std::filesystem::path(VEVIDU_SHEETS_DIR).parent_path() / language;
    for (const game::LocalizationSheet sheet : {game::General, game::Embedded, game::Shop})
      Testing::LoadBakedSheet(localizer, sheet, sheets.string());
  }
};

TEST(LobbyScreenTest, AnEventScreenOpensTheEventsTabOnceAndTheShopKnowsWhereItWasOpenedFrom) {
  LobbyWorld world(PackWith({KnownETs::FeatureEvents}));
  LobbyScreenView& lobby = world.Show();
  EXPECT_EQ(world.ActiveTab(lobby), "home");

  // The request is made before the lobby is shown, and that one showing uses it up. The next Show,
  // with no new request, therefore lands on home again although the events tab was the last one
  // open.
  LobbyScreenView::SetAutoOpenTab("events");
  world.Show();
  EXPECT_EQ(world.ActiveTab(lobby), "events");
  EXPECT_FALSE(LobbyScreenView::AutoOpenTab().has_value()) << "consumed by the showing";
  world.Show();
  EXPECT_EQ(world.ActiveTab(lobby), "home");

  LobbyScreenView::SetAutoOpenTab("shop");
  world.Show();
  EXPECT_EQ(world.ActiveTab(lobby), "shop");
  EXPECT_EQ(lobby.ShopTabContent->StatsSource, "tab_bar");
  // The lobby goes home first because the shop is already the active tab. Without this step the
  // next check on the active tab would hold even if the gem counter opened nothing.
  lobby.OnHomeButtonClicked();
  lobby.OnGemHudClicked();
  EXPECT_EQ(world.ActiveTab(lobby), "shop");
  EXPECT_EQ(lobby.ShopTabContent->StatsSource, "lobby_hud");

  LobbyScreenView::SetAutoOpenTab("nowhere");
  world.Show();
  EXPECT_EQ(world.ActiveTab(lobby), "home") << "an unknown name opens home";
}

TEST(LobbyScreenTest, TheBackKeyReturnsHomeFromAnotherTabAndIsLeftToTheSceneOnHome) {
  // The leagues feature is in the pack so that its tab can open; a locked tab would leave the
  // lobby on home, and the first press of the back key would then have nothing to undo.
  LobbyWorld world(PackWith({KnownETs::FeatureLeagues}));
  LobbyScreenView& lobby = world.Show();
  lobby.OnLeaguesButtonClicked();
  ASSERT_EQ(world.ActiveTab(lobby), "leagues");
  EXPECT_NE(lobby.LeaguesTabButton->Contents->GetNode().GetComponentInChildren<LeagueView>(), nullptr)
      << "the leagues tab shows the league view";
  // The return value tells the caller whether the key was used. It is true when the press led back
  // home, and false on the home tab, where nothing in the lobby changes.
  EXPECT_TRUE(lobby.OnEscapePressed());
  EXPECT_EQ(world.ActiveTab(lobby), "home");
  EXPECT_FALSE(lobby.OnEscapePressed());
  EXPECT_EQ(world.ActiveTab(lobby), "home");
}

TEST(LobbyScreenTest, ALockedTabExplainsItselfInsteadOfOpening) {
  LobbyWorld world(WithLockedFeature(PackWith({}), KnownETs::FeatureEvents));
  LobbyScreenView& lobby = world.Show();
  lobby.OnEventsButtonClicked();
  EXPECT_EQ(world.ActiveTab(lobby), "home");
}

TEST(LobbyScreenTest, AStartedLobbyScriptSuppressesTheOtherContexts) {
  struct Case {
    const char* name;
    std::optional<game::UxScriptContext> starts;
    std::vector<game::UxScriptContext> asked;
  };
  const Case cases[] = {
      {"the lobby context starts a script", game::LobbyScreenContext, {game::LobbyScreenContext}},
      {"none starts: the badged-cosmetics context is asked next",
       std::nullopt,
       {game::LobbyScreenContext, game::LobbyScreenContextCosmeticsBadged}},
  };
  for (const Case& c : cases) {
    LobbyWorld world(PackWith({KnownETs::FeatureEvents}));
    // The answer and the badge have to be in place before Show, because the contexts are asked
    // while the screen is being shown. The badge entry gives the second context a reason to be
    // asked, so when it is missing from the first case's list, the started script is the cause.
    world.scripts.starts = c.starts;
    (*world.match.Record().mutable_cosmetics_state()->mutable_badges_active())[7] = true;
    world.Show();
    EXPECT_EQ(world.scripts.asked, c.asked) << c.name;
  }
}

TEST(LobbyScreenTest, BadgeMarkersMustBeMoreThanADayOld) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> ageSeconds;
    bool somethingToPlay;
    bool shown;
  };
  // The limit is strict. With now at 1,800,000,000, an age of 86,400 s puts the marker at
  // 1,799,913,600 and the badge stays hidden; one second older, at 1,799,913,599, it shows. A
  // marker that was never stored doesn't count as old, so nothing shows.
  const Case cases[] = {
      {"never displayed", std::nullopt, true, false},
      {"exactly a day", 86'400, true, false},
      {"a day and a second", 86'401, true, true},
      {"nothing to play", 90'000, false, false},
  };
  LobbyWorld world;
  const std::int64_t now = 1'800'000'000;
  for (const Case& c : cases) {
    auto& timers = *world.match.Record().mutable_client_timers();
    // One world serves all the cases here, so the markers of the case before must go. Otherwise a
    // case without an age would inherit an old marker.
    timers.clear();
    if (c.ageSeconds) {
      timers["event_tab_badge"] = now - *c.ageSeconds;
      timers["clear_tiles_badge"] = now - *c.ageSeconds;
    }
    EXPECT_EQ(LobbyScreenView::EventsBadgeShown(now, c.somethingToPlay), c.shown) << c.name;
    // The tiles rule looks at the marker alone. In the last case, with an age of 90,000 s and
    // nothing to play, the check is due while the events badge stays hidden.
    EXPECT_EQ(LobbyScreenView::TilesBadgeCheckDue(now), c.ageSeconds.has_value() && *c.ageSeconds > 86'400) << c.name;
  }
}

TEST(LobbyScreenTest, TheShopBadgeRule) {
  struct Case {
    const char* name;
    bool cosmetics;
    std::int32_t gamesPlayed;
    std::int32_t clearedFlag;
    std::optional<std::int64_t> lastChestRv;
    bool shown;
  };
  const std::int64_t now = 1'800'000'000;
  // The first row passes all the conditions and the next three each break one: too few games (the
  // limit lies between 3 and 4), the cleared flag, and the locked feature. The last two vary the
  // stored chest time around now: with this content a time 10 s in the past shows the badge and
  // one 10 s ahead hides it.
  const Case cases[] = {
      {"four games, no chest ever taken", true, 4, 0, std::nullopt, true},
      {"three games", true, 3, 0, std::nullopt, false},
      {"the badge cleared", true, 10, 1, std::nullopt, false},
      {"cosmetics locked", false, 10, 0, std::nullopt, false},
      {"the chest's cooldown over", true, 10, 0, now - 10, true},
      {"the chest taken in the future", true, 10, 0, now + 10, false},
  };
  for (const Case& c : cases) {
    LobbyWorld world(c.cosmetics ? PackWith({KnownETs::FeatureCosmetics}) : PackWith({}));
    game::Player& record = world.match.Record();
    record.mutable_player_stats()->set_games_played(c.gamesPlayed);
    // Zero and absent are meant to be the same, so the flag is written only when it is set. The
    // chest time below is likewise left out when the case has none, since merely touching that
    // field would create it with time zero.
    if (c.clearedFlag != 0) (*record.mutable_flags())["shop_badge_clear"] = c.clearedFlag;
    if (c.lastChestRv) record.mutable_cosmetics_state()->mutable_last_shop_chest_rv()->set_seconds(*c.lastChestRv);
    EXPECT_EQ(LobbyScreenView::ShopBadgeShown(now), c.shown) << c.name;
  }
}

TEST(LobbyScreenTest, EveryShowingOfTheShopTabCountsAShopViewAndClearsTheBadge) {
  LobbyWorld world;
  LobbyScreenView& lobby = world.Show();
  ASSERT_NE(lobby.ShopTabContent->EmbeddedShopDialog.Get(), nullptr);
  const Engine::Node* close = lobby.ShopTabContent->EmbeddedShopDialog->GetNode().Find("Panel/CloseButton");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->ActiveSelf()) << "the embedded shop never closes";
  // Counts the logged view_shop calls that carry the given trigger. The log is never emptied
  // during the test, so the count adds up over the showings: the loop expects 1 after the first
  // and 2 after the second.
  const auto shopViews = [&world](const std::string& trigger) {
    int views = 0;
    for (const auto& call : world.players.Stats.Counts) {
      if (call.Action != StatsAction::view_shop) continue;
      for (const auto& [property, value] : call.Properties)
        if (property == StatsProp::trigger && value == StatsValue(trigger)) ++views;
    }
    return views;
  };
  // The flag is put back to 0 at the start of each pass. Without that, the second pass would find
  // the 1 left by the first and prove nothing about the second showing.
  for (int showing = 1; showing <= 2; ++showing) {
    (*world.match.Record().mutable_flags())[ShopTabContent::kShopBadgeClearFlag] = 0;
    lobby.ShopTabButton->OnClicked();
    world.Frame(2);
    ASSERT_EQ(world.ActiveTab(lobby), "shop");
    EXPECT_EQ(shopViews(lobby.ShopTabContent->StatsSource), showing) << lobby.ShopTabContent->StatsSource;
    EXPECT_EQ(world.match.Record().flags().at(ShopTabContent::kShopBadgeClearFlag), 1) << showing;
    EXPECT_TRUE(lobby.ShopTabContent->EmbeddedShopDialog->GetNode().ActiveInHierarchy());
    // Leaving the shop makes the next click a new showing and not a click on a tab that is already
    // open.
    lobby.OnHomeButtonClicked();
    world.Frame(2);
  }
}

TEST(LobbyScreenTest, TheCosmeticsExperimentSwapsTheShopAndLeaguesButtons) {
  struct Case {
    const char* name;
    bool leaguesUnlocked;
    bool leaguesShown;
  };
  const Case cases[] = {{"leagues locked", false, false}, {"leagues unlocked", true, true}};
  for (const Case& c : cases) {
    LobbyWorld world(c.leaguesUnlocked ? PackWith({KnownETs::FeatureLeagues}) : PackWith({}));
    Player& player = world.match.ActivePlayer();
    // The remote config can only be handed over once the player has an experiments object, so one
    // is created if needed. Both steps come before Show, which is where the lobby arranges its
    // buttons.
    if (!player.HasExperiments()) player.InitializeExperiments();
    dynamic_cast<ExperimentManager&>(*player.Experiments()).ReceiveRemoteConfig({{"cosmetics", "1"}});
    LobbyScreenView& lobby = world.Show();
    EXPECT_EQ(lobby.LeaguesTabButton->GetNode().ActiveSelf(), c.leaguesShown) << c.name;
    EXPECT_EQ(lobby.ShopTabButton->GetNode().ActiveSelf(), !c.leaguesShown) << c.name;
    EXPECT_TRUE(lobby.CosmeticsTabButton->GetNode().ActiveSelf()) << c.name;
    // The child list includes inactive nodes, so all seven tabs appear in it in both cases
    // although either the shop or the leagues button is hidden. The experiment decides the order;
    // the leagues feature decides which of those two is switched on.
    std::vector<std::string> order;
    for (Engine::Node* child : lobby.TabContainer->GetNode().Children()) order.push_back(child->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"AchievementsTab", "CosmeticsTab", "HomeTab", "EventsTab", "LeaguesTab",
                                               "ShopTab", "DecorationTab"}))
        << c.name;
  }
}

TEST(LobbyScreenTest, OnlyTheFirstUnlockedBottomLeftPillShows) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> features;
    bool raceMode;
    bool dailyTasks;
  };
  // The first row is the one that shows the priority: both features are unlocked and only race
  // mode appears. The second row shows that daily tasks is held back by race mode alone and not by
  // something else.
  const Case cases[] = {
      {"race mode and daily tasks: race mode only",
       {KnownETs::FeatureRaceMode, KnownETs::FeatureDailyTasks},
       true,
       false},
      {"daily tasks alone", {KnownETs::FeatureDailyTasks}, false, true},
      {"neither", {}, false, false},
  };
  for (const Case& c : cases) {
    TestContentPack pack = PackWith({});
    // The features are added by hand because PackWith takes an initializer list, and a vector held
    // in the table can't be turned into one.
    for (const std::int32_t feature : c.features)
      pack.Add(feature, "e_feature_" + std::to_string(feature), {game::Feature})
          .mutable_components()
          ->mutable_feature();
    LobbyWorld world(pack);
    LobbyScreenView& lobby = world.Show();
    HomeTabContent& home = world.Home(lobby);
    ASSERT_TRUE(home.RaceModeHudButton && home.DailyTasksPill);
    EXPECT_EQ(home.RaceModeHudButton->GetNode().ActiveInHierarchy(), c.raceMode) << c.name;
    EXPECT_EQ(home.DailyTasksPill->GetNode().ActiveInHierarchy(), c.dailyTasks) << c.name;
  }
}

TEST(LobbyScreenTest, AnOfferRebuildsItsButtonAtOnceOnTheHomeTabAndAtTheNextDisplayFromAnotherTab) {
  constexpr std::int32_t kOffer = 161900;
  TestContentPack pack = PackWith({KnownETs::FeatureLTO, KnownETs::FeatureLeagues});
  auto& offer = *pack.Add(kOffer, "e_lto_lobby", {game::LTO}).mutable_components()->mutable_lto();
  // 86,400 seconds is a whole day, so the offer can't run out during the test. It ends only
  // through the command that marks it complete.
  offer.set_duration_seconds(86400);
  offer.mutable_presentation()->set_hud_path(LTOHUD::DefaultButtonAsset);
  LobbyWorld world(pack);
  // Starting and completing an offer are run as player commands, so they must be in the registry
  // first. The offer's templates and the asset manager are likewise set up before the offer
  // starts, because the button is built at that moment.
  StoreCommands::Register(world.players.Registry);
  RegisterOfferTemplates();
  Common::EngineAssetManager assets;
  ServiceLocator::SetAssets(&assets);
  LTOManager offers;
  offers.Init(false);
  LobbyScreenView& lobby = world.Show();
  HomeTabContent& home = world.Home(lobby);
  EXPECT_EQ(home.ActiveLTO(), nullptr);

  ASSERT_TRUE(world.players.Run(StartLTOCommand::Create(kOffer)).successful());
  ASSERT_NE(home.ActiveLTO(), nullptr) << "started while shown: at once";
  EXPECT_EQ(home.ActiveLTO()->Parent(), home.LTOContanier.Get());

  lobby.OnLeaguesButtonClicked();
  world.Frame(2);
  // The pointer is kept to be compared: after the offer completes, the home tab must still hold
  // this very node and not a rebuilt one. Only the return to the home tab clears it.
  const Engine::Node* shown = home.ActiveLTO();
  ASSERT_TRUE(world.players.Run(MarkLTOCompleteCommand::Create(kOffer, false)).successful());
  EXPECT_EQ(home.ActiveLTO(), shown) << "completed while another tab shows: nothing yet";
  lobby.OnHomeButtonClicked();
  EXPECT_EQ(home.ActiveLTO(), nullptr) << "the next display rebuilds it";
  // The asset manager is a local of this test and the world's destructor doesn't know about it, so
  // the test takes it out of the locator itself.
  ServiceLocator::SetAssets(nullptr);
}

TEST(LobbyScreenTest, TheSettingsButtonOpensTheSettingsDialog) {
  LobbyWorld world;
  RegisterSettingsTemplates();
  world.Show();
  ASSERT_TRUE(world.ui.Harness.Click("**/Home/SettingsButton"));
  world.Frame(3);
  EXPECT_TRUE(world.ui.Harness.Find("**/SettingsDialog").Exists());
}

TEST(LobbyScreenTest, TheLoginDayIsReportedOncePerLocalDay) {
  LobbyWorld world;
  LobbyScreenView& lobby = world.Show();
  HomeTabContent& home = world.Home(lobby);
  // Show has already displayed the home tab once and may have reported a login day. Emptying the
  // list makes the expected sequences begin with the displays below.
  world.adjust.events.clear();
  const Common::DateTime day0(2025, 1, 1, 9, 0, 0, Common::DateTimeKind::Utc);
  SetClock clock;
  ServiceLocator::SetTime(&clock);
  // Displays the home tab at a chosen time. The clock is set first since Display reads it, and the
  // two frames give the work that Display starts time to run before the events are compared.
  auto displayAt = [&](Common::DateTime when) {
    clock.now = when;
    home.Display();
    world.Frame(2);
  };
  displayAt(day0);
  displayAt(day0 + Common::TimeSpan::FromHours(5));
  EXPECT_EQ(world.adjust.events, (std::vector<std::string>{"daily1"})) << "once on the first day";
  EXPECT_EQ(world.match.ActivePlayer().GetFlag(HomeTabContent::DailyLoginKey, -1),
            HomeTabContent::LoginDayIndex(day0.ToLocalTime()));

  // The stored day only moves forward. After the display on day 3, the one on day 1 is earlier
  // than the stored index and reports nothing, so the two calls together add a single "daily1".
  // Were a mere difference enough, setting the clock back would count as another login day.
  displayAt(day0 + Common::TimeSpan::FromDays(3));
  displayAt(day0 + Common::TimeSpan::FromDays(1));  // the clock moved back
  EXPECT_EQ(world.adjust.events, (std::vector<std::string>{"daily1", "daily1"}));

  // The 50th login day reports the day, every fifth day and the milestone.
  (*world.match.Record().mutable_counters())[HomeTabContent::DailyLoginKey] = 49;
  // Day 4 is later than the stored day 3, so the counter goes from 49 to 50. That gives the daily
  // event, then "fifth5" because 50 divides by 5, then "day050" from the milestone. The earlier
  // reports came at low counts that reach neither extra event.
  displayAt(day0 + Common::TimeSpan::FromDays(4));
  EXPECT_EQ(world.adjust.events, (std::vector<std::string>{"daily1", "daily1", "daily1", "fifth5", "day050"}));
}

TEST(LobbyScreenTest, TheMatchListReloadsAtOnceWhileShownAndAtTheNextRenderOtherwise) {
  LobbyWorld world(PackWith({KnownETs::FeatureLeagues}));
  LobbyScreenView& lobby = world.Show();
  world.Settle();
  LobbyScrollerView& list = *world.Home(lobby).LobbyScrollerView;
  EXPECT_TRUE(list.CellDatas().empty());

  Services::Social::Match& first = world.AddServerMatch("first", 100);
  // The list learns of a new match only through this notice. Storing the match in the cache
  // doesn't start a reload by itself, which is why each stored match below is followed by a call
  // of this kind.
  world.matches.MarkPracticeMatchUpdated(first);  // the relay of a pushed match update
  EXPECT_TRUE(list.IsReloading()) << "at once while the lobby is shown";
  world.Settle();
  EXPECT_EQ(list.CellDatas().size(), 1U);

  // With another tab open the notice only marks the list dirty. The settling below shows that time
  // alone doesn't reload it: the count stays at 1 until the home tab is rendered again.
  lobby.OnLeaguesButtonClicked();
  Services::Social::Match& second = world.AddServerMatch("second", 200);
  world.matches.MarkPracticeMatchUpdated(second);
  EXPECT_FALSE(list.IsReloading()) << "the home tab is hidden";
  EXPECT_TRUE(list.MatchesDirty());
  world.Settle();
  EXPECT_EQ(list.CellDatas().size(), 1U);
  lobby.OnHomeButtonClicked();
  EXPECT_TRUE(list.IsReloading()) << "the home tab's render reloads a dirty list";
  world.Settle();
  EXPECT_EQ(list.CellDatas().size(), 2U);

  // This match is a local object with an id and nothing else, and it is never stored in the cache.
  // The notice carries it, and since it has no game state the list must not even be marked dirty.
  Services::Social::Match stateless;
  stateless.UniqueId = "no-state";
  world.matches.MarkPracticeMatchUpdated(stateless);
  EXPECT_FALSE(list.MatchesDirty()) << "a match without a game state changes nothing";
}

TEST(LobbyScreenTest, AMatchPushedDuringAReloadIsListedWhenItEnds) {
  LobbyWorld world(PackWith({KnownETs::FeatureLeagues}));
  LobbyScreenView& lobby = world.Show();
  world.Settle();
  LobbyScrollerView& list = *world.Home(lobby).LobbyScrollerView;

  world.matches.MarkPracticeMatchUpdated(world.AddServerMatch("first", 100));
  // The rows are read; the reload still waits out its minimum time.
  for (int i = 0; i < 100 && list.CellDatas().empty(); ++i) world.Frame();
  // These two checks pin down the moment the test is about: the rows have been read and the reload
  // is still running. A match pushed now can't be in the rows just read, so it is listed only if
  // another reload follows.
  ASSERT_EQ(list.CellDatas().size(), 1U);
  ASSERT_TRUE(list.IsReloading());
  world.matches.MarkPracticeMatchUpdated(world.AddServerMatch("second", 200));
  // The first second lets the running reload end, and the next one covers the reload that follows
  // from the match pushed in between.
  world.Settle();
  world.Settle();
  EXPECT_FALSE(list.IsReloading());
  EXPECT_EQ(list.CellDatas().size(), 2U);
}

TEST(LobbyScreenTest, TheRefreshAReloadAsksForDoesNotStartAnotherReload) {
  LobbyWorld world(PackWith({KnownETs::FeatureLeagues}));
  LobbyScreenView& lobby = world.Show();
  // The reloads that come from showing the lobby must be over before the sources are replaced
  // below, or they would be counted as well.
  world.Settle();
  world.Settle();
  LobbyScrollerView& list = *world.Home(lobby).LobbyScrollerView;
  ASSERT_FALSE(list.IsReloading());
  // The match service's refresh ends by reporting the data refreshed.
  Services::Social::MatchManager& service = world.match.Matches;
  int reloads = 0;
  // The list asks for its sources once per reload, so counting the calls here counts the reloads.
  // Everything but the refresh stays as the game has it.
  list.MakeSources = [&reloads, &service] {
    ++reloads;
    LobbyListSources sources = MakeGameLobbySources();
    sources.RefreshAllMatches = [&service] {
      // The event is raised inside the refresh and before the finished task is returned, so the
      // list hears of new data while its own reload is under way but hasn't read the matches yet.
      // If that marked the list dirty, each reload would ask for a refresh that starts the next
      // one, without end.
      service.OnMatchDataRefreshed.Raise();
      return Engine::CompletedTask();
    };
    return sources;
  };

  world.matches.MarkPracticeMatchUpdated(world.AddServerMatch("first", 100));
  world.Settle();
  world.Settle();
  EXPECT_FALSE(list.IsReloading());
  EXPECT_EQ(list.CellDatas().size(), 1U);
  EXPECT_EQ(reloads, 1) << "reported before the reload read the matches: nothing to read again";
}

TEST(LobbyScreenTest, PullingTheListDown150UnitsReloadsIt) {
  LobbyWorld world;
  LobbyScreenView& lobby = world.Show();
  world.Settle();
  LobbyScrollerView& list = *world.Home(lobby).LobbyScrollerView;
  Engine::Node& content = *list.scroller->GetScrollRect().content;
  struct Case {
    const char* name;
    float y;
    bool reloads;
  };
  // The cases run in this order on one list and depend on it. At -149 nothing happens, at -150 the
  // limit is met and a reload starts, and at -200 that reload is still running, so no other may
  // begin. A negative y means the content is pulled down.
  const Case cases[] = {{"149 units", -149, false}, {"150 units", -150, true}, {"during that reload", -200, false}};
  for (const Case& c : cases) {
    // Whether a reload was running before the pull has to be noted first, because IsReloading
    // afterwards can't tell a new reload from the old one. The spinner is expected in both
    // situations.
    const bool wasReloading = list.IsReloading();
    // The content is moved by hand and the handler called directly. Its argument is the same in
    // all three cases, so the differing results come from the content's position.
    content.Rect().SetAnchoredPosition({0, c.y});
    list.OnScrollValueChanged({0, 0});
    EXPECT_EQ(list.IsReloading() && !wasReloading, c.reloads) << c.name;
    EXPECT_EQ(list.spinnerPullDown->ActiveSelf(), c.reloads || wasReloading) << c.name;
  }
  world.Settle();
  EXPECT_FALSE(list.IsReloading());
  EXPECT_FALSE(list.spinnerPullDown->ActiveSelf());
}

TEST(LobbyScreenTest, TheLobbyListsNoneThreeOrTwelveMatches) {
  for (const int count : {0, 3, 12}) {
    LobbyWorld world;
    // The matches are in the cache before the lobby is shown, so the list's first reload picks
    // them up and no notice is needed. Ids and move times differ from match to match, which gives
    // each its own row and opponent.
    for (int i = 0; i < count; ++i) world.AddServerMatch("m" + std::to_string(i), 100 + i);
    LobbyScreenView& lobby = world.Show();
    world.Settle();
    LobbyScrollerView& list = *world.Home(lobby).LobbyScrollerView;
    EXPECT_EQ(list.CellDatas().size(), static_cast<std::size_t>(count)) << count;
    EXPECT_EQ(list.scroller->NumberOfCells(), count) << count;
    EXPECT_EQ(list.scroller->ActiveCellCount() > 0, count > 0) << count;
    EXPECT_LE(list.scroller->ActiveCellCount(), count) << "only the rows in sight have views";
  }
}

TEST(LobbyScreenTest, AMatchIsConcededFromItsRow) {
  LobbyWorld world;
  game::LocalMatch& practice = world.match.AddLocalMatch("practice-1");
  practice.set_turn_count(3);
  (*world.match.Record().mutable_player_turn_states())["practice-1"];
  LobbyScreenView& lobby = world.Show();
  world.Settle();
  LobbyMatchCellView* row = nullptr;
  // Looks through the row views of the whole lobby. A view without data, such as one that isn't
  // bound to a row, has to be skipped before its match is read.
  for (LobbyMatchCellView* view : lobby.GetNode().GetComponentsInChildren<LobbyMatchCellView>())
    if (view->data != nullptr && view->data->match->UniqueId == "practice-1") row = view;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->concedeButtonText->Text(), "Concede");
  row->OnConcedeClicked();
  world.Frame(3);
  // The confirming button may be either colour. The second click is tried only if the first finds
  // nothing to press, so no more than one of them takes effect.
  ASSERT_TRUE(world.ui.Harness.Click("**/ConfirmDialog/**/RedButton") ||
              world.ui.Harness.Click("**/ConfirmDialog/**/GreenButton"));
  world.Settle();
  EXPECT_TRUE(world.match.Record().local_matches().at("practice-1").conceded());
}

TEST(LobbyScreenTest, TheCarouselIsTheListsFirstRowOnceUnlocked) {
  struct Case {
    const char* name;
    bool unlocked;
  };
  const Case cases[] = {{"unlocked", true}, {"locked", false}};
  for (const Case& c : cases) {
    // Daily tasks is unlocked in both cases and supplies the carousel's page, so the carousel
    // feature is the only difference between them. The locked case proves that a page to show
    // isn't enough to bring up the row.
    LobbyWorld world(c.unlocked ? PackWith({KnownETs::FeatureLobbyCarousel, KnownETs::FeatureDailyTasks})
                                : PackWith({KnownETs::FeatureDailyTasks}));
    world.AddServerMatch("m0", 100);
    LobbyScreenView& lobby = world.Show();
    world.Settle();
    LobbyScrollerView& list = *world.Home(lobby).LobbyScrollerView;
    ASSERT_FALSE(list.CellDatas().empty()) << c.name;
    const bool first = list.CellDatas().front()->type == static_cast<std::int32_t>(LobbyCellType::Carousel);
    EXPECT_EQ(first, c.unlocked) << c.name;
    // A list without such a row gives null here, and the cast passes null on. The locked case ends
    // at the continue below, once that has been checked.
    auto* carousel = dynamic_cast<LobbyCarouselView*>(list.GetCellViewForType(LobbyCellType::Carousel));
    EXPECT_EQ(carousel != nullptr, c.unlocked) << c.name;
    if (carousel == nullptr) continue;
    EXPECT_TRUE(carousel->GetNode().ActiveInHierarchy()) << c.name;
    EXPECT_NE(carousel->data, nullptr) << "the row's record reaches the view";
    EXPECT_TRUE(carousel->CarouselItemsTypes().contains(CarouselItemType::DailyTasks)) << c.name;
    EXPECT_FALSE(list.carouselTemplate->GetNode().ActiveSelf()) << "the template itself stays hidden";
    EXPECT_EQ(carousel->scroller->ActiveCellCount(), 1) << c.name;
    EXPECT_TRUE(carousel->scroller->GetNode().ActiveInHierarchy()) << "a single page still shows";
    // A tutorial reaches the carousel through the lobby and stops it.
    carousel->ToggleAutoScroll(true);
    // Scrolling was switched on just before, so that there is something for the lock to stop. The
    // call goes through the interface and not through the lobby's own class, which is how code
    // that knows only ILobbyTabSwitch would make it.
    static_cast<ILobbyTabSwitch&>(lobby).LockCarousel("DailyTasks");
    EXPECT_FALSE(carousel->AutoScrollEnabled()) << c.name;
  }
}

TEST(LobbyScreenTest, TheDuelJourneyButtonStaysHiddenWithoutAJourney) {
  for (const ScreenSize& size : kPhoneSizes) {
    LobbyWorld world(PackWith({}), {.width = size.width, .height = size.height});
    LobbyScreenView& lobby = world.Show();
    auto entries = world.Home(lobby).GetNode().GetComponentsInChildren<DuelJourneyTempBtn>();
    ASSERT_EQ(entries.size(), 1U);
    ASSERT_TRUE(entries.front()->container);
    // The component's own node stays active while its container is switched off. The button hides
    // itself through the container, so looking at the node alone would wrongly report it as shown.
    EXPECT_TRUE(entries.front()->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(entries.front()->container->ActiveSelf()) << "no journey manager";
    // Its look, as a running journey shows it.
    entries.front()->container->SetActive(true);
    world.Frame(2);
    const auto dir = Testing::OutputDirectory() / "lobby";
    std::filesystem::create_directories(dir);
    const auto png = dir / ("Lobby_home_duel_journey_" + size.Name() + ".png");
    EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
  }
}

TEST(LobbyScreenTest, TheCosmeticsTabShowsTheTiles) {
  LobbyWorld world(PackWith({KnownETs::FeatureCosmetics}));
  LobbyScreenView& lobby = world.Show();
  lobby.CosmeticsTabButton->OnClicked();
  world.Frame(2);
  ASSERT_EQ(world.ActiveTab(lobby), "cosmetics");
  auto* tiles = dynamic_cast<TilesTabContent*>(lobby.CosmeticsTabButton->Contents.Get());
  ASSERT_NE(tiles, nullptr);
  EXPECT_TRUE(tiles->GetNode().ActiveInHierarchy());
  lobby.OnHomeButtonClicked();
  world.Frame(2);
  // The tab's contents are hidden and not destroyed when another tab opens, so the pointer taken
  // earlier can still be used here.
  EXPECT_FALSE(tiles->GetNode().ActiveInHierarchy());
}

// One always-open tile set of two styles, both owned, the first worn.
constexpr std::int32_t kTileSet = 163201;
constexpr std::int32_t kTileSetCurrency = 163202;
constexpr std::int32_t kWornTile = 163203;
constexpr std::int32_t kOtherTile = 163204;

// Adds what an equippable tile set needs. The link runs both ways, each style naming its set and
// the set listing its styles, so a new style has to be entered in both places. The set also names
// its currency, which needs an entry of its own, and the collection level tuning is there for the
// level manager that the test sets up.
TestContentPack WithTileSet(TestContentPack pack) {
  for (const std::int32_t style : {kWornTile, kOtherTile}) {
    auto& tile = *pack.Add(style, "e_tile_" + std::to_string(style), {game::TileStyle})
                      .mutable_components()
                      ->mutable_tile_style();
    tile.set_tile_set_etid(kTileSet);
    tile.set_unlock_cost(100);
    tile.mutable_tile_prefab()->set_path(std::string(CardTemplates::TileStyleAssets[0]));
  }
  pack.Add(kTileSetCurrency, "e_tile_set_currency", {game::Resource});
  auto& set = *pack.Add(kTileSet, "e_tile_set", {game::TileSet}).mutable_components()->mutable_tile_set();
  set.set_tile_set_currency_etid(kTileSetCurrency);
  set.add_tile_style_etids(kWornTile);
  set.add_tile_style_etids(kOtherTile);
  auto& ladder = *pack.Add(KnownETs::CollectionLevelTuning, "e_collection_level_tuning")
                      .mutable_components()
                      ->mutable_collection_level_tuning();
  ladder.add_initial_thresholds(1);
  ladder.add_dynamic_thresholds()->set_frequency(10);
  *ladder.add_reward_cycle()->mutable_grant() = TestResources::ResourceGrant(KnownETs::Coins, 10);
  ladder.add_collection_level_increases(1);
  return pack;
}

TEST(LobbyScreenTest, EquippingOnTheTilesTabChangesThePlayersTile) {
  LobbyWorld world(WithTileSet(PackWith({KnownETs::FeatureCosmetics})));
  TileCommands::Register(world.players.Registry);
  auto& cosmetics = *world.players.Record().mutable_cosmetics_state();
  // Level 1 for both styles is what makes the player their owner. Only the worn one is recorded as
  // equipped, so the change at the end can come only from the click on the other.
  for (const std::int32_t style : {kWornTile, kOtherTile}) (*cosmetics.mutable_tile_states())[style].set_level(1);
  cosmetics.set_equipped_tile_etid(kWornTile);
  CollectionLevelManager levels;
  levels.Init(world.players.Player(), world.players.Time.GameTime());
  ServiceLocator::SetCollectionLevelManager(&levels);
  // Locals are destroyed in reverse order, so this one goes before levels and takes the pointer
  // out of the locator while the manager still exists. Since it is a destructor, that also happens
  // when a failed ASSERT returns from the test early.
  struct Reset {
    ~Reset() { ServiceLocator::SetCollectionLevelManager(nullptr); }
  } reset;

  LobbyScreenView& lobby = world.Show();
  EXPECT_NE(ITileCollection::Installed(), nullptr) << "the chest overlays reach the lobby's collection";
  lobby.CosmeticsTabButton->OnClicked();
  world.Settle();
  auto& tab = dynamic_cast<TilesTabContent&>(*lobby.CosmeticsTabButton->Contents);
  ASSERT_NE(tab.tiles, nullptr);
  auto* section = dynamic_cast<TilesTabSectionCellView*>(tab.Scroller->GetCellViewAtDataIndex(0));
  ASSERT_NE(section, nullptr);
  TilesTabSectionTileView* other = nullptr;
  // The section can hold empty references, so each is tested before its tile is read.
  for (const auto& view : section->TileViews)
    if (view && view->TileEtid() == kOtherTile) other = view.Get();
  ASSERT_NE(other, nullptr);
  other->OnEquipTile();
  world.Settle();
  // The equipped tile is read from the player's record and not from the view, so the test covers
  // the whole way from the button through the command to the stored state.
  EXPECT_EQ(world.players.Record().cosmetics_state().equipped_tile_etid(), kOtherTile);
}

// One can-play match leaves room for suggestions: two suggested opponents and the journey's row.
TEST(LobbyScreenTest, SuggestionAndJourneyRowsTakeTheirRoomInTheList) {
  for (const ScreenSize& size : kPhoneSizes) {
    LobbyWorld world(PackWith({}), {.width = size.width, .height = size.height});
    world.AddServerMatch("m0", 100);
    LobbyScreenView& lobby = world.Show();
    LobbyScrollerView& list = *world.Home(lobby).LobbyScrollerView;
    // The sources are replaced after Show, when the list may already have read the real ones. The
    // first settling lets that reload finish, and the explicit Refresh then makes the list read
    // again with these sources.
    list.MakeSources = [] {
      LobbyListSources sources = MakeGameLobbySources();
      sources.Suggestions = [](std::int32_t) {
        return std::vector<SuggestedMatch>{{9001, game::SuggestedMatchStat_HighestScore, 2},
                                           {9002, game::SuggestedMatchStat_AverageWordScore, 3}};
      };
      sources.DuelJourneyOpen = [] { return true; };
      sources.DuelJourneyAdoptionVariant = 1;
      return sources;
    };
    world.Settle();
    list.Refresh(true, false);
    world.Settle();
    for (const LobbyCellType type : {LobbyCellType::SuggestedMatch, LobbyCellType::DuelJourneyEvent}) {
      Engine::CellView* row = list.GetCellViewForType(type);
      ASSERT_NE(row, nullptr) << size.Name() << " row " << static_cast<int>(type);
      EXPECT_TRUE(row->GetNode().ActiveInHierarchy());
    }
    const auto dir = Testing::OutputDirectory() / "lobby";
    std::filesystem::create_directories(dir);
    const auto png = dir / ("Lobby_home_suggestions_" + size.Name() + ".png");
    EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
  }
}

// An ad bar that shows.
class ShownAdBar : public IAdBanner {
 public:
  // Visible whatever is asked of it: SetSuppress is ignored, so the lobby can't hide the bar to
  // gain space and has to lay itself out around it.
  bool IsVisible() const override { return true; }
  bool Suppress() const override { return false; }
  void SetSuppress(bool /*suppress*/) override {}
};

// Teaser lists of one entry each; the aspirational entry names its level.
TestContentPack WithTeasers(TestContentPack pack, std::int32_t basic, std::int32_t aspirational) {
  // Only the aspirational entry gets a level, and the strip's second line depends on that: 20
  // reads "Unlocks at level 20", while the basic entry, with a locked feature and no level, reads
  // "Coming soon".
  auto& teasers =
      *pack.Add(KnownETs::FeatureTeasers, "e_FeatureTeasers").mutable_components()->mutable_feature_teasers();
  teasers.add_basic_features()->set_feature_etid(basic);
  game::FeatureTeaser& aspiration = *teasers.add_aspirational_features();
  aspiration.set_feature_etid(aspirational);
  aspiration.set_override_level_unlock(20);
  return pack;
}

TEST(LobbyScreenTest, TheHomeTabFadesTheTeaserStripInAndTheMatchListEndsAboveIt) {
  constexpr std::int32_t kOpen = 900401;
  constexpr std::int32_t kDuels = 900402;
  constexpr std::int32_t kCrowns = 900403;
  struct Case {
    const char* name;
    bool teasers;
    std::int32_t basic, aspirational;
    bool primary, aspiration;
    bool adBar = false;
  };
  // The cases without a strip come first: they give the list's bottom as built.
  const Case cases[] = {
      {"no teasers in the content", false, 0, 0, false, false},
      {"both open", true, kOpen, kOpen, false, false},
      {"both locked", true, kDuels, kCrowns, true, true},
      {"the basic one open", true, kOpen, kCrowns, false, true},
      {"under an ad bar that comes once the tab shows", true, kDuels, kCrowns, true, true, true},
  };
  std::optional<float> bareListBottom;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pack holds the same three features in every case, one open and two locked. The cases
    // differ only in which of them the teaser lists name, and a feature that is already open isn't
    // teased.
    TestContentPack pack = WithLockedFeature(WithLockedFeature(PackWith({kOpen}), kDuels), kCrowns);
    LobbyWorld world(c.teasers ? WithTeasers(std::move(pack), c.basic, c.aspirational) : std::move(pack));
    world.localizer.SetPhrase(Common::Loc::GeneralSheet, "e_locked_900402_feature_name", "Duels");
    world.localizer.SetPhrase(Common::Loc::GeneralSheet, "e_locked_900403_feature_name", "Crowns");
    LobbyScreenView& lobby = world.Show();
    HomeTabContent& home = world.Home(lobby);
    ASSERT_TRUE(home.FeatureTeaserHUD);
    FeatureTeaserButton& primary = *home.FeatureTeaserHUD->PrimaryButton;
    FeatureTeaserButton& aspiration = *home.FeatureTeaserHUD->AspirationButton;
    EXPECT_EQ(primary.GetNode().ActiveInHierarchy(), c.primary);
    EXPECT_EQ(aspiration.GetNode().ActiveInHierarchy(), c.aspiration);
    if (c.aspiration) {
      // The opacity is read straight after Show, before time is moved on by 1.5 s. Any extra wait
      // above this line could let the fade finish and make the check fail.
      EXPECT_LT(aspiration.Container->alpha, 1) << "it fades in after the tab shows";
      world.ui.Harness.Advance(1.5);
      EXPECT_FLOAT_EQ(aspiration.Container->alpha, 1);
      EXPECT_EQ(aspiration.FeatureName->Text(), "Crowns");
      EXPECT_EQ(aspiration.UnlocksAtLevel->Text(), "Unlocks at level 20");
    }
    if (c.primary) {
      EXPECT_FLOAT_EQ(primary.Container->alpha, 1);
      EXPECT_EQ(primary.FeatureName->Text(), "Duels");
      EXPECT_EQ(primary.UnlocksAtLevel->Text(), "Coming soon") << "no level requirement to read";
    }
    ShownAdBar adBar;
    if (c.adBar) {
      // The bar arrives after the tab has been laid out, so this case covers a layout that must
      // change while it is shown. The positions are read only after the frames that follow.
      world.ui.UI.SetMainAdBanner(&adBar);
      world.Frame(2);
    }
    world.Frame();
    const std::string listPath = home.LobbyScrollerView->GetNode().Path();
    const Engine::Rect list = world.ui.Harness.Find(listPath).ScreenRect();
    for (const FeatureTeaserButton* button : {&primary, &aspiration}) {
      if (!button->GetNode().ActiveInHierarchy()) continue;
      const Engine::Rect shown = world.ui.Harness.Find(button->GetNode().Path()).ScreenRect();
      EXPECT_EQ(Engine::Rect::Intersect(list, shown).height, 0) << "the list runs under " << button->GetNode().Name();
    }
    // The first case sets the mark and is then trivially equal to it; the second, with both
    // features open, is the first real comparison. The y value is the list's lower edge and grows
    // upwards, so a list that makes room for the strip has a larger one.
    if (!bareListBottom) bareListBottom = list.y;
    if (c.primary || c.aspiration) {
      EXPECT_GT(list.y, *bareListBottom) << "the list makes room for the strip";
    } else {
      EXPECT_FLOAT_EQ(list.y, *bareListBottom) << "with nothing to tease, the list runs down to the bottom rows";
    }
    // The bar is a local of this pass of the loop, and the UI holds a pointer to it, so it is
    // taken back before the pass ends.
    world.ui.UI.SetMainAdBanner(nullptr);
  }
}

// A new player's home tab: the carousel, the teaser strip and the bottom rows all show, and still the first
// match's Play! shows whole in the list under the carousel and takes a tap there, without a scroll; the daily
// tasks pill takes a finger's tap.
TEST(LobbyScreenTest, TheFirstMatchRowShowsWholeUnderTheCarouselAtEverySize) {
  constexpr std::int32_t kDuels = 900402;
  constexpr std::int32_t kCrowns = 900403;
  for (const bool teasers : {false, true}) {
    for (const ScreenSize& size : kWalkSizes) {
      const std::string where = size.Name() + (teasers ? " with the teaser strip" : "");
      TestContentPack pack = WithLockedFeature(
          WithLockedFeature(PackWith({KnownETs::FeatureLobbyCarousel, KnownETs::FeatureDailyTasks}), kDuels), kCrowns);
      LobbyWorld world(teasers ? WithTeasers(std::move(pack), kDuels, kCrowns) : std::move(pack),
                       {.width = size.width, .height = size.height});
      world.localizer.SetPhrase(Common::Loc::GeneralSheet, "e_locked_900402_feature_name", "Duels");
      world.localizer.SetPhrase(Common::Loc::GeneralSheet, "e_locked_900403_feature_name", "Crowns");
      world.AddServerMatch("m0", 100);
      LobbyScreenView& lobby = world.Show();
      world.Settle();
      // Settle has covered the loading of the rows. This further wait lets the teaser strip finish
      // fading in, so the taps, the findings and the picture are all taken with the strip fully
      // shown.
      world.ui.Harness.Advance(1.5);
      HomeTabContent& home = world.Home(lobby);
      ASSERT_EQ(home.FeatureTeaserHUD->PrimaryButton->GetNode().ActiveInHierarchy(), teasers) << where;
      auto* row = dynamic_cast<LobbyMatchCellView*>(home.LobbyScrollerView->GetCellViewForType(LobbyCellType::Match));
      ASSERT_NE(row, nullptr) << where;
      Engine::Node* play = row->GetNode().Find("Card/PlayButton");
      ASSERT_NE(play, nullptr);
      const Engine::Rect viewport =
          world.ui.Harness.Find(home.LobbyScrollerView->GetNode().Path() + "/Viewport").ScreenRect();
      const Engine::Rect button = world.ui.Harness.Find(play->Path()).ScreenRect();
      // Half a unit of tolerance on each edge keeps rounding in the layout from failing a button
      // that just touches the list's border.
      EXPECT_GE(button.YMin(), viewport.YMin() - 0.5F) << "Play! ends below the list " << where;
      EXPECT_LE(button.YMax(), viewport.YMax() + 0.5F) << "Play! starts above the list " << where;
      const Engine::Node* hit = Engine::EventSystem::Main().TopHit(button.Center());
      // The topmost node under the point may be the button's own caption or picture, so a child of
      // the button counts as a hit. Anything else lying there, such as the strip or a pill, would
      // take the tap away.
      EXPECT_TRUE(hit != nullptr && (hit == play || hit->IsChildOf(*play)))
          << "a tap on Play! reaches " << (hit != nullptr ? hit->Path() : "nothing") << " " << where;
      // The pills over the new-game row take a finger's tap there, clear of the row and the list, and the strip
      // above leaves the daily tasks pill whole, its badge of claimable tasks too.
      ASSERT_TRUE(home.DailyTasksPill && home.DailyTasksPill->badgeContainer && home.DailyTasksPill->badgeLabel);
      // The badge is switched on by hand, since no task is claimable in this world. It enlarges
      // the area the pill takes up and is therefore the harder case for the checks that follow.
      home.DailyTasksPill->badgeContainer->SetActive(true);
      home.DailyTasksPill->badgeLabel->SetText("1");
      world.Frame();
      for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered}) {
        std::vector<std::string> pills;
        for (std::string& finding : ScreenFindings(world.ui.Harness, check)) {
          if (finding.find("/BottomLeftPills/") != std::string::npos ||
              finding.find("/FeatureTeaserHUD/") != std::string::npos)
            pills.push_back(finding);
        }
        EXPECT_THAT(pills, ::testing::IsEmpty()) << where;
      }
      const auto dir = Testing::OutputDirectory() / "lobby";
      std::filesystem::create_directories(dir);
      const auto png = dir / ("Lobby_home_first_row_" + std::string(teasers ? "teasers_" : "") + size.Name() + ".png");
      EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
    }
  }
}

// The home list's rows of each kind, the player's wins against each opponent shown, at every size: each button
// takes a finger's tap, no control or text lies over another, and every text reads on its card.
TEST(LobbyScreenTest, TheHomeListsMatchRowsPassTheScreenChecksAtEverySize) {
  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize& size : sizes) {
    LobbyWorld world(PackWith({}), {.width = size.width, .height = size.height});
    using Turn = LobbyWorld::Turn;
    const std::pair<const char*, Turn> rows[] = {{"mine", Turn::Mine}, {"theirs", Turn::Theirs}, {"over", Turn::Over}};
    // The move time doubles as the key to the opponent: 100, 101 and 102 give the opponents 7100,
    // 7101 and 7102. The wins and losses below use the same sum, so the two formulas must stay in
    // step or the rows would show no score.
    std::int64_t move = 100;
    for (const auto& [id, turn] : rows) {
      world.AddServerMatch(id, move, turn);
      auto& stats = *world.match.Record().mutable_player_stats();
      (*stats.mutable_opponent_wins())[7000 + move] = 3;
      (*stats.mutable_opponent_losses())[7000 + move] = 12;
      (*world.match.Record().mutable_player_turn_states())[id];
      ++move;
    }
    LobbyScreenView& lobby = world.Show();
    world.Settle();
    HomeTabContent& home = world.Home(lobby);
    Engine::RecyclingScroller& list = *home.LobbyScrollerView->scroller;
    // Only rows in sight have views, so one position might leave a row unchecked. 0 is the top of
    // the list and 1 its far end.
    for (const float scroll : {0.0F, 1.0F}) {
      list.SetScrollPosition(scroll * list.ScrollSize());
      world.Frame(3);
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered}) {
        std::vector<std::string> inTheList;
        for (std::string& finding : ScreenFindings(world.ui.Harness, check)) {
          // The slash at the end of the prefix limits the match to nodes inside the list. Without
          // it, a neighbour whose name merely begins the same way would be included.
          if (finding.starts_with(home.LobbyScrollerView->GetNode().Path() + "/")) inTheList.push_back(finding);
        }
        EXPECT_THAT(inTheList, ::testing::IsEmpty()) << size.Name() << " scrolled to " << scroll;
      }
    }
  }
}

// The top HUD with every control showing and counts as long as a player's get, at every size: each control takes
// a finger's tap clear of the others, and every count shows whole in its box.
TEST(LobbyScreenTest, TheTopHudsControlsTakeAFingersTapAndItsCountsShowWholeAtEverySize) {
  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize& size : sizes) {
    TestContentPack pack = PackWith({KnownETs::FeatureCosmetics, KnownETs::FeatureSkipIts});
    TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
    TestResources::Add(pack, KnownETs::ResourceSkipIts, 0, 1'000'000);
    LobbyWorld world(pack, {.width = size.width, .height = size.height});
    game::Player& record = world.match.Record();
    (*record.mutable_wallet())[KnownETs::Coins] = 99'999;
    (*record.mutable_wallet())[KnownETs::ResourceSkipIts] = 999;
    // The result isn't used: the call creates the player's statistics, which are otherwise absent
    // from the record. The stats control is required to be visible further down.
    record.mutable_player_stats();
    LobbyScreenView& lobby = world.Show();
    world.Settle();
    HomeTabContent& home = world.Home(lobby);
    const std::string hud = home.GetNode().Path() + "/TopHud/";
    // A hidden control produces no findings and would pass the checks below unnoticed, so each one
    // must first be seen to show.
    for (const char* control :
         {"Counters/Coins", "Counters/SkipIts", "Counters/CollectionLevel", "Counters/PlayerStats",
          "Counters/FindPlayer", "Vip/AdFree/VipButton", "Vip/AdFree/NoAdsButton", "Profile"})
      ASSERT_TRUE(world.ui.Harness.Find(hud + control).Visible()) << control << " at " << size.Name();
    for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered,
                             Engine::ScreenScan::Check::ClippedText}) {
      std::vector<std::string> inTheHud;
      for (std::string& finding : ScreenFindings(world.ui.Harness, check)) {
        if (finding.starts_with(hud)) inTheHud.push_back(finding);
      }
      EXPECT_THAT(inTheHud, ::testing::IsEmpty()) << size.Name();
    }
    const auto dir = Testing::OutputDirectory() / "lobby";
    std::filesystem::create_directories(dir);
    const auto png = dir / ("Lobby_top_hud_" + size.Name() + ".png");
    EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
  }
}

// The top HUD's button captions as a dialog opens over the lobby: while the blur behind the dialog ramps up, the
// caption's white smears into its button, and the button must stay dark enough for the caption to read there.
TEST(LobbyScreenTest, TheTopHudsCaptionsReadWhileADialogsBlurRampsUpAtEverySize) {
  // The smallest size is run in French too, where the captions differ in length and letters. The
  // language is part of the picture's name, so the two runs at 540 by 960 don't overwrite each
  // other.
  std::vector<std::pair<ScreenSize, std::string>> shown = {{{540, 960}, "en-US"}, {{540, 960}, "fr"}};
  for (const ScreenSize& size : kPhoneSizes) shown.emplace_back(size, "en-US");
  for (const auto& [size, language] : shown) {
    LobbyWorld world(PackWith({}), {.width = size.width, .height = size.height}, language);
    world.match.Record().mutable_player_stats();
    LobbyScreenView& lobby = world.Show();
    world.Settle();
    const std::string counters = world.Home(lobby).GetNode().Path() + "/TopHud/Counters/";
    for (const char* button : {"PlayerStats", "FindPlayer"})
      ASSERT_TRUE(world.ui.Harness.Find(counters + button).Visible()) << button << " at " << size.Name();
    const auto dir = Testing::OutputDirectory() / "lobby";
    std::filesystem::create_directories(dir);
    const auto png = dir / ("Lobby_top_hud_" + language + "_" + size.Name() + ".png");
    EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
    // The picture is taken before this call, so it shows the lobby without the blur. No dialog is
    // opened: the blur alone is enough to test the captions.
    world.ui.UI.ToggleBlurBackground(true, true);
    // The first frames of the ramp, where the smear is slight and the pixels around the letters take the most of it.
    for (int frame = 0; frame < 3; ++frame) {
      // Each step is a sixtieth of a second, and the contrast is checked after each one. One
      // longer step would skip past the start of the ramp.
      world.ui.Harness.Advance(1.0 / 60);
      std::vector<std::string> unread;
      for (std::string& finding : ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::Contrast)) {
        if (finding.starts_with(counters)) unread.push_back(finding);
      }
      EXPECT_THAT(unread, ::testing::IsEmpty()) << size.Name() << " in " << language << ", frame " << frame;
    }
  }
}

// A new match's badge and the online dot lie over the corners of the opponent's picture: a tap on either reaches
// the picture, as one anywhere else on it does.
TEST(LobbyScreenTest, TheBadgesOverAMatchRowsPictureLeaveItsTapsToIt) {
  LobbyWorld world;
  world.AddServerMatch("m0", 100);
  LobbyScreenView& lobby = world.Show();
  world.Settle();
  HomeTabContent& home = world.Home(lobby);
  auto* row = dynamic_cast<LobbyMatchCellView*>(home.LobbyScrollerView->GetCellViewForType(LobbyCellType::Match));
  ASSERT_NE(row, nullptr);
  // The badge must already show by itself for this match, unlike the online dot, which the loop
  // switches on.
  ASSERT_TRUE(row->challengedContainer && row->challengedContainer->ActiveInHierarchy());
  Engine::Node* picture = row->GetNode().Find("Card/Profile/PlayerProfileWidget");
  ASSERT_NE(picture, nullptr);
  for (Engine::Node* over : {row->challengedContainer.Get(), row->onlineState.Get()}) {
    ASSERT_NE(over, nullptr);
    const std::string badge = over->Name();
    // The dot shows only while the opponent is online.
    over->SetActive(true);
    world.Frame();
    // The badge's part over the picture.
    const Engine::Rect both = Engine::Rect::Intersect(world.ui.Harness.Find(over->Path()).ScreenRect(),
                                                      world.ui.Harness.Find(picture->Path()).ScreenRect());
    // If the two areas didn't meet, the centre of their overlap would mean nothing, and the tap
    // below would land somewhere unrelated.
    ASSERT_GT(both.width * both.height, 0) << badge;
    // The node on top may well be the badge itself. What counts is who handles the click, so the
    // handler is looked up from the node that was hit and must be the picture. If nothing is hit,
    // the handler is null and the check fails with a readable message.
    Engine::Node* hit = Engine::EventSystem::Main().TopHit(both.Center());
    Engine::Node* taker =
        hit != nullptr ? Engine::EventSystem::HandlerFor(hit, Engine::PointerEventKind::Click) : nullptr;
    EXPECT_EQ(taker, picture) << badge << " takes the tap: " << (hit != nullptr ? hit->Path() : "nothing");
  }
}

// The progressive offer's button in the row under the bar and the race's pill over the new-game row, each as it
// shows, at every size: each takes a finger's tap there, clear of what lies around it.
TEST(LobbyScreenTest, TheOfferButtonAndTheRacePillTakeAFingersTapAtEverySize) {
  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize& size : sizes) {
    LobbyWorld world(PackWith({KnownETs::FeatureRaceMode}), {.width = size.width, .height = size.height});
    LobbyScreenView& lobby = world.Show();
    world.Settle();
    HomeTabContent& home = world.Home(lobby);
    // The race pill shows by itself once its feature is unlocked, and this is checked first so
    // that an absent pill can't pass as one without findings.
    ASSERT_TRUE(home.RaceModeHudButton && home.RaceModeHudButton->GetNode().ActiveInHierarchy()) << size.Name();
    // The offer's button as it shows while an offer runs.
    Engine::Node* offer = home.GetNode().Find("OfferButtons/ProgressiveHUDButton");
    ASSERT_NE(offer, nullptr);
    offer->SetActive(true);
    world.Frame();
    for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered}) {
      std::vector<std::string> found;
      for (std::string& finding : ScreenFindings(world.ui.Harness, check)) {
        if (finding.find("/Home/OfferButtons/") != std::string::npos ||
            finding.find("/Home/BottomLeftPills/") != std::string::npos)
          found.push_back(finding);
      }
      EXPECT_THAT(found, ::testing::IsEmpty()) << size.Name();
    }
  }
}

// Every tab of a lobby with three matches, with no raw key among the visible texts, every text reading on what lies
// behind it, nothing over another and nothing cut.
void ShootEveryTab(const ScreenSize& size) {
  // All the features behind the tabs are unlocked, because a locked tab wouldn't open on a click
  // and the check on the active tab would stop the walk.
  LobbyWorld world(PackWith({KnownETs::FeatureEvents, KnownETs::FeatureLeagues, KnownETs::FeatureAchievements,
                             KnownETs::FeatureCosmetics, KnownETs::FeatureLobbyCarousel, KnownETs::FeatureDailyTasks,
                             KnownETs::FeatureDecoration}),
                   {.width = size.width, .height = size.height});
  for (int i = 0; i < 3; ++i) world.AddServerMatch("m" + std::to_string(i), 100 + i);
  // The league view's first-visit tutorial has its own pictures.
  (*world.match.Record().mutable_flags())[LeagueView::TutorialPromptFlag] = 1;
  LobbyScreenView& lobby = world.Show();
  world.Settle();
  const auto dir = Testing::OutputDirectory() / "lobby";
  std::filesystem::create_directories(dir);
  // The walk follows the container's own list of buttons, so a tab added to the lobby is covered
  // without a change here, as long as its feature is unlocked above.
  for (const Engine::Ref<TabButton>& tab : lobby.TabContainer->TabButtons) {
    tab->OnClicked();
    world.Frame(2);
    ASSERT_EQ(world.ActiveTab(lobby), tab->TabName) << size.Name();
    for (const std::string& text : world.VisibleTexts()) {
      // A text with an underscore and no space is taken for a key that was never translated:
      // "e_locked_900402_feature_name" is caught, "Unlocks at level 20" isn't. A real text of one
      // word with an underscore in it would be reported too.
      const bool looksLikeKey = text.find('_') != std::string::npos && text.find(' ') == std::string::npos;
      EXPECT_FALSE(looksLikeKey) << "a raw key on the " << tab->TabName << " tab: " << text;
    }
    const auto png = dir / ("Lobby_" + tab->TabName + "_" + size.Name() + ".png");
    EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::Covered,
                             Engine::ScreenScan::Check::ClippedText})
      EXPECT_THAT(ScreenFindings(world.ui.Harness, check), ::testing::IsEmpty())
          << "the " << tab->TabName << " tab at " << size.Name();
    // The row under the bar: the tile slot, the temple, the journey, the turn chest and the offers.
    std::vector<std::string> row;
    for (std::string& finding : ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::TouchTarget)) {
      // The finger-size check is held to these four parts of the home tab. Findings of that kind
      // elsewhere on the screen don't fail this walk.
      for (const char* part : {"/Home/TopLeft/", "/Home/DuelJourneyButton/", "/Home/TurnChest/", "/Home/OfferButtons/"})
        if (finding.find(part) != std::string::npos) row.push_back(finding);
    }
    EXPECT_THAT(row, ::testing::IsEmpty()) << size.Name();
  }
}

// One test per size, so a failure names its size and the others still run. The names below spell
// out the sizes while the calls use positions in kPhoneSizes, so reordering that array means
// renaming these tests.
TEST(LobbyScreenTest, EveryTabAt540x960) { ShootEveryTab({540, 960}); }
TEST(LobbyScreenTest, EveryTabAt720x1280) { ShootEveryTab(kPhoneSizes[0]); }
TEST(LobbyScreenTest, EveryTabAt1080x1920) { ShootEveryTab(kPhoneSizes[1]); }
TEST(LobbyScreenTest, EveryTabAt1080x2400) { ShootEveryTab(kPhoneSizes[2]); }

}  // namespace
}  // namespace Vevidu::Game

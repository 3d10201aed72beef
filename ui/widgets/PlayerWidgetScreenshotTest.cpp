/*
 * Renders a gallery of player widgets at each phone size, saves a picture of each screen and
 * checks it. A shot places its widgets, moves the clock to the moment worth drawing and returns
 * the nodes whose bounds are to be checked. The test builds a new player, localizer and UI bed for
 * each pair of shot and size, so nothing carries over between pictures. It fails on a returned
 * node that leaves the screen, on a logged error, on a screenshot that cannot be taken and on a
 * clipped player name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/render/Placeholders.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/TemplatePalette.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/FlyingGift.h"
#include "ui/widgets/NewBadgeWidget.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

// Shared by the content pack, which stores the path, and by RegisterIcons, which puts a template
// behind it; the two have to agree for an icon to appear.
std::string IconPath(std::int32_t etid) { return "Tests/Gallery/Icon" + std::to_string(etid); }

// Sample icons: a disc in each resource's colour with its initial.
void RegisterIcons() {
  const std::vector<std::tuple<std::int32_t, Engine::Color, const char*>> icons = {
      {KnownETs::PremiumCurrency, Engine::Color(0.35F, 0.75F, 0.95F), "G"},
      {KnownETs::ResourceSkipIts, Engine::Color(0.55F, 0.45F, 0.95F), "S"},
      {KnownETs::ResourceEventTicket, Engine::Color(0.95F, 0.45F, 0.55F), "T"},
      {KnownETs::ResourceCollectionLevel, Engine::Color(0.40F, 0.80F, 0.45F), "C"}};
  for (const auto& icon : icons) {
    // Copied out of the list because the registry keeps the builder, which runs long after this
    // function and its list are gone.
    const Engine::Color color = std::get<1>(icon);
    const std::string letter = std::get<2>(icon);
    Engine::TemplateRegistry::Main().Register(IconPath(std::get<0>(icon)), [color, letter](Engine::NodeBuilder& root) {
      root.Stretch().Image(Engine::Placeholders::Disc(96, color));
      root.Child("Letter").Stretch().Label(letter, 52, TemplatePalette::Ink);
    });
  }
}

// Supplies what the shots draw: wallet resources with icons, a level ladder, the two features and
// the streak tiers.
TestContentPack Pack() {
  TestContentPack pack;
  for (const std::int32_t id : {KnownETs::PremiumCurrency, KnownETs::ResourceSkipIts, KnownETs::ResourceEventTicket,
                                KnownETs::ResourceCollectionLevel, KnownETs::Xp}) {
    game::EntityTemplate& resource = pack.Add(id, "e_" + std::to_string(id), {game::Resource});
    // Kept in the wallet, which is why the test sets the amounts through the record's wallet map.
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    resource.mutable_components()->mutable_resource()->set_max_value(1'000'000);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path(IconPath(id));
  }
  auto& ladder = *pack.Add(KnownETs::FeaturePlayerLevel, "e_player_level", {game::LevelConfig}).mutable_components();
  ladder.mutable_feature();
  ladder.mutable_level_config()->set_xp_currency_id(KnownETs::Xp);
  // The first level ends at 2000, so the record's 1500 XP draws a bar three quarters full.
  for (const int threshold : {0, 2000, 3000}) ladder.mutable_level_config()->add_levels()->set_threshold(threshold);
  pack.Add(KnownETs::FeatureKeepStreak, "e_feature_keep_streak").mutable_components()->mutable_feature();
  pack.Add(KnownETs::FeatureLeagues, "e_feature_leagues").mutable_components()->mutable_feature();
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  // The tiers as the shipped content names them.
  auto& keep = *tuning.add_keep_streak_tuning();
  // These ranges do not overlap, and a streak of 1 lies below them all. A max of 0 leaves the last
  // tier open at the top, so 1234 belongs to it.
  for (const auto& [min, max, state] :
       {std::tuple{2, 4, "streak_small"}, std::tuple{5, 9, "streak_medium"}, std::tuple{10, 0, "streak_large"}}) {
    auto& cost = *keep.add_costs();
    cost.set_min_streak(min);
    cost.set_max_streak(max);
    cost.set_streak_state_switch(state);
  }
  return pack;
}

// One screen of the gallery: what it places on the HUD, and the nodes that must stay on screen.
struct Shot {
  std::string name;
  std::function<std::vector<Node*>(UiTestBed&, Node& hud)> place;
};

// The scene owns the node; the reference is for setting it up and for returning it from a shot.
Node& Place(const char* asset, Node& parent, Engine::Vec2 at) {
  Node* node = &Testing::Instantiate(asset, parent);
  node->Rect().SetAnchoredPosition(at);
  return *node;
}

// Each shot steps the harness itself, since only it knows how long its widgets need before they
// are worth a picture.
std::vector<Shot> Gallery() {
  return {
      {"profile_me",
       [](UiTestBed& bed, Node& hud) {
         Node& card = Place("UI/Widgets/PlayerProfileWidget", hud, {0, 200});
         auto& widget = *card.GetComponent<PlayerProfileWidget>();
         widget.SetupAsMe();
         bed.Harness.Frame();
         widget.PopTooltip("Win matches to earn XP");
         // The tooltip takes 0.25 s to pop and then stays for 1.25 s, so at 0.4 s it is drawn at
         // full size.
         bed.Harness.Advance(0.4);
         return std::vector<Node*>{&card};
       }},
      {"profile_others",
       [](UiTestBed& bed, Node& hud) {
         Node& practice = Place("UI/Widgets/PlayerProfileWidget", hud, {0, 300});
         practice.GetComponent<PlayerProfileWidget>()->SetupAsPracticeBot();
         Node& unknown = Place("UI/Widgets/PlayerProfileWidget", hud, {0, -50});
         // The test supplies no profile for this id, so this is the card of a player nobody knows.
         unknown.GetComponent<PlayerProfileWidget>()->Setup(std::int64_t{31337});
         Node& frame = Place("UI/Widgets/PlayerProfileWidget", hud, {0, -400});
         auto& framed = *frame.GetComponent<PlayerProfileWidget>();
         // The order matters: a local bot's set-up decides the frame itself, so the Silver frame
         // has to come after it. The empty avatar leaves the unknown picture showing.
         framed.SetupAsLocalBot("Rex#0042", "");
         framed.SetupFrameOnly("Silver");
         bed.Harness.Frame(2);
         return std::vector<Node*>{&practice, &unknown, &frame};
       }},
      {"profile_long_names",
       [](UiTestBed& bed, Node& hud) {
         std::vector<Node*> placed;
         float y = 300;
         // One name with spaces where a line could break, and one wide name without any.
         for (const char* name : {"Lantern Keeper 5000", "Wwwwwwwwwwwwwwwwwwww"}) {
           Node& card = Place("UI/Widgets/PlayerProfileWidget", hud, {0, y});
           card.GetComponent<PlayerProfileWidget>()->SetupAsLocalBot(name, "");
           placed.push_back(&card);
           y -= 350;
         }
         bed.Harness.Frame(2);
         return placed;
       }},
      {"profile_streaks",
       [](UiTestBed& bed, Node& hud) {
         // Other players' cards, one below the tiers and one in each.
         std::vector<Node*> placed;
         // Four cards 350 apart from 525 down to -525, evenly spread around the middle.
         float y = 525;
         for (const std::int32_t streak : {1, 3, 7, 1234}) {
           Node& card = Place("UI/Widgets/PlayerProfileWidget", hud, {0, y});
           // Gone at the end of each round, before the frames below run. The card can still draw
           // it because it holds its profile by value.
           Common::PlayerProfile profile;
           // Gives each card its own id: 901, 903, 907 and 2134.
           profile.PlayerId = 900 + streak;
           profile.ScreenName = "Streak " + std::to_string(streak) + "#0001";
           profile.AvatarUrl = "Avatar:Anon";
           profile.PlayerStatistics = Common::PlayerProfile::Statistics{.CurrentWinStreak = streak};
           card.GetComponent<PlayerProfileWidget>()->Setup(&profile);
           placed.push_back(&card);
           y -= 350;
         }
         bed.Harness.Frame(2);
         return placed;
       }},
      {"resources",
       [](UiTestBed& bed, Node& hud) {
         std::vector<Node*> placed;
         const char* assets[] = {"UI/Widgets/ResourceGemWidget", "UI/Widgets/ResourceSkipItWidget",
                                 "UI/Widgets/TicketResourceWidget", "UI/Widgets/CollectionLevelWidget"};
         float y = 450;
         for (const char* asset : assets) {
           placed.push_back(&Place(asset, hud, {0, y}));
           y -= 200;
         }
         bed.Harness.Frame();
         // Still the collection level widget, the last of the assets, because the badge is added
         // to the list further down.
         placed.back()->GetComponent<ResourceWidget>()->Init(KnownETs::ResourceCollectionLevel);
         // After four steps of 200 from 450, y is -350, the next free place in the column.
         Node& badge = Place("UI/Widgets/NewBadgeWidget", hud, {0, y});
         badge.GetComponent<NewBadgeWidget>()->flag = "gallery_new";
         placed.push_back(&badge);
         bed.Harness.Frame(2);
         return placed;
       }},
      {"doobers",
       [](UiTestBed& bed, Node& hud) {
         Node& gems = Place("UI/Widgets/ResourceGemWidget", hud, {250, 700});
         bed.Harness.Frame();
         for (int i = 0; i < 3; ++i) {
           Engine::Task<Doober*> spawned =
               Doober::Spawn(nullptr, gems.GetComponent<ResourceWidget>()->DooberMarker.Get(), false, 0);
           // Taken without stepping a frame, so the spawn has to be finished when it returns.
           Doober* doober = spawned.Result();
           // Delays of 0, 0.1 and 0.2 s spread the three along their flight, so one picture shows
           // them at different points.
           doober->HoldDelay = 0.1F * static_cast<float>(i);
           // Not awaited: the flights go on together while the clock advances below.
           static_cast<void>(doober->Play());
         }
         bed.Harness.Advance(0.65);
         return std::vector<Node*>{&gems};
       }},
      {"flying_gift",
       [](UiTestBed& bed, Node& /*hud*/) {
         // The gift flies on the dialog canvas and no node is returned for it, so this shot has no
         // bounds check; the log and screenshot checks still apply.
         static_cast<void>(FlyingGift::FlyToCenterScreen(*bed.Bindings.UI.DialogCanvas, {200, 300, 0}));
         bed.Harness.Advance(0.45);
         return std::vector<Node*>{};
       }},
  };
}

TEST(PlayerWidgetScreenshotTest, EveryWidgetAtEachPhoneSize) {
  const std::filesystem::path screens = std::filesystem::current_path() / "screens" / "widgets";
  // Does nothing when the directories are already there, so the test can be run repeatedly.
  std::filesystem::create_directories(screens);
  for (const Shot& shot : Gallery()) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(shot.name + " at " + size.Name());
      // Built before the UI bed and therefore destroyed after it, so the widgets have their player
      // to the end.
      PlayerTestBed player(Pack());
      Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
      Common::FakeLocalizer localizer;
      Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
      localizer.SetPhrase(game::General, "practice_bot_name", "Practice Pal");
      localizer.SetPhrase(game::General, "unknown_player_name", "Unknown");
      game::Player& record = player.Record();
      record.set_id(PlayerTestBed::PlayerId);
      record.set_gratis_account(true);
      // Falls in the 2 to 4 range, the small tier.
      record.mutable_player_stats()->set_current_win_streak(4);
      (*record.mutable_level_state())[KnownETs::FeaturePlayerLevel].set_xp_in_level(1500);
      (*record.mutable_wallet())[KnownETs::PremiumCurrency] = 1250;
      (*record.mutable_wallet())[KnownETs::ResourceSkipIts] = 3;
      (*record.mutable_wallet())[KnownETs::ResourceEventTicket] = 12;
      (*record.mutable_wallet())[KnownETs::ResourceCollectionLevel] = 7;
      (*record.mutable_collection_level_thresholds_uncollected())[2] = true;
      (*record.mutable_collection_level_thresholds_uncollected())[4] = true;

      // Unlike the default bed of the widget tests, this one is made in the phone's size and with
      // raster on, for the screenshot below.
      UiTestBed bed({.width = size.width, .height = size.height, .raster = true});
      RegisterIcons();
      // In place before the shot runs, so errors logged while placing and stepping its widgets are
      // counted.
      Engine::TestLogSink logs;
      Engine::NodeBuilder(*bed.Bindings.UI.BackgroundCanvas)
          .Child("Backdrop")
          .Stretch()
          .Image(Engine::Color(0.32F, 0.42F, 0.62F));
      Node& hud = *bed.Bindings.UI.HUDCanvas;
      const std::vector<Node*> placed = shot.place(bed, hud);
      for (Node* node : placed) {
        const Engine::Rect rect = bed.Harness.Find(node->Path()).ScreenRect();
        // Half a pixel of slack on each side absorbs rounding in the layout: on a screen 1080
        // wide, a right edge at 1080.5 still passes.
        EXPECT_GE(rect.x, -0.5F) << node->Name();
        EXPECT_GE(rect.y, -0.5F) << node->Name();
        EXPECT_LE(rect.x + rect.width, static_cast<float>(size.width) + 0.5F) << node->Name();
        EXPECT_LE(rect.y + rect.height, static_cast<float>(size.height) + 0.5F) << node->Name();
      }
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      // The bounds checks above do not stop the test, so the picture is saved even when one failed
      // and can be looked at.
      EXPECT_TRUE(bed.Harness.Screenshot(screens / (shot.name + "_" + size.Name() + ".png")));
      // A player's name, however long, stays in its card.
      std::vector<std::string> names;
      for (std::string& finding : ScreenFindings(bed.Harness, Engine::ScreenScan::Check::ClippedText)) {
        // Keeps only findings on a profile card's Name node; clipped text elsewhere does not fail
        // this test.
        if (finding.find("PlayerProfileWidget/Name:") != std::string::npos) names.push_back(finding);
      }
      EXPECT_THAT(names, ::testing::IsEmpty());
      // Undoes the process-wide culture set at the start of the round.
      Common::CultureInfo::ResetCurrentCulture();
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game

#include "tools/explorer/HomeVisit.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "tools/explorer/Screens.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Tools::Explorer {
namespace {

constexpr const char* kSeasonResult = "UI/Dialogs/Tests/SeasonResult";
constexpr const char* kBoardResult = "UI/Dialogs/Tests/BoardResult";
constexpr const char* kOffer = "UI/Dialogs/Tests/Offer";

// A lobby whose chain of payers opens at each showing what the showing before held back: the first showing
// shows two league season results, one after the other, and the weekly board's payer, held back while they
// stood open, waits for the next showing.
struct Lobby {
  explicit Lobby(std::vector<std::vector<std::string>> showings) : showings(std::move(showings)) {
    for (const char* path : {kSeasonResult, kBoardResult, kOffer}) {
      Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) {
        root.Stretch();
        root.Add<Game::BaseDialog>();
        root.Child("Panel").Size(600, 600).Panel(Engine::Color::White(), 20).Button();
      });
    }
  }
  void Open(const std::string& path) {
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = path;
    bed.UI.ShowDialog(parameters);
  }
  // The chain runs only with no dialog open, and each of its payers shows one dialog at a time.
  void Show() {
    ++shown;
    if (showings.empty()) return;
    waiting.insert(waiting.end(), showings.front().begin(), showings.front().end());
    showings.erase(showings.begin());
    if (!waiting.empty()) {
      Open(waiting.front());
      waiting.pop_front();
    }
  }
  // A result closed lets the next of the same showing's payers on.
  void Close() {
    for (const int layer : bed.UI.DialogSortOrder()) {
      if (Game::BaseDialog* dialog = bed.UI.CurrentlyDisplayedDialog(layer)) {
        dialog->Close();
        break;
      }
    }
    bed.Harness.Frame(10);
    if (!waiting.empty()) {
      Open(waiting.front());
      waiting.pop_front();
    }
  }
  HomeVisit::Hands Hands() {
    return {.showTheLobby = [this] { Show(); },
            .settle = [this] { bed.Harness.Frame(10); },
            .read = [this] { read.push_back(screens.Top()); },
            .close = [this] { Close(); },
            .broken = [] { return false; }};
  }

  Game::UiTestBed bed;
  const Screens screens;
  std::vector<std::vector<std::string>> showings;
  std::deque<std::string> waiting;
  int shown = 0;
  std::vector<std::string> read;
};

// The lobby is shown again after the dialogs a showing opened, until a showing opens nothing: the payer a
// showing held back is met at the next, and each dialog met is read before it is closed.
TEST(HomeVisitTest, TheLobbyIsShownAgainUntilAShowingOpensNothing) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> showings;
    std::vector<std::string> met;
    int shown;
  };
  const Case cases[] = {
      {"nothing to show", {}, {}, 1},
      {"a payer held back to the next showing",
       {{kSeasonResult, kSeasonResult}, {kBoardResult}},
       {kSeasonResult, kSeasonResult, kBoardResult},
       3},
      {"a payer two showings on",
       {{kSeasonResult}, {kOffer}, {kBoardResult}},
       {kSeasonResult, kOffer, kBoardResult},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lobby lobby(c.showings);
    const std::vector<std::string> met = HomeVisit::Make(lobby.screens, lobby.Hands(), 10);
    EXPECT_EQ(met, c.met);
    EXPECT_EQ(lobby.read, c.met) << "each read before it was closed";
    EXPECT_EQ(lobby.shown, c.shown) << "the last showing opened nothing";
    EXPECT_FALSE(lobby.screens.DialogOnTop());
  }
}

// A lobby that opens an offer at every showing, or a dialog no close takes down, ends the visit at its bound.
TEST(HomeVisitTest, AVisitThatNeverRunsOutOfDialogsEndsAtItsBound) {
  {
    Lobby lobby(std::vector<std::vector<std::string>>(20, std::vector<std::string>{kOffer}));
    EXPECT_EQ(HomeVisit::Make(lobby.screens, lobby.Hands(), 4).size(), 4U);
  }
  Lobby stuck({{kOffer}});
  HomeVisit::Hands hands = stuck.Hands();
  hands.close = [] {};
  EXPECT_EQ(HomeVisit::Make(stuck.screens, hands, 4), std::vector<std::string>(4, kOffer));
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer

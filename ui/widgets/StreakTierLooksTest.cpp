#include "ui/widgets/StreakTierLooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "engine/test/Harness.h"
#include "game/match/tuning_keep_streak.pb.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

game::KeepStreakTuning Tuning(const std::vector<std::string>& names) {
  game::KeepStreakTuning tuning;
  for (const std::string& name : names) tuning.add_costs()->set_streak_state_switch(name);
  return tuning;
}

// A plain look, two ranks and the name's label beside a switch, as the templates build them.
class StreakTierLooksTest : public ::testing::Test {
 protected:
  StreakTierLooksTest() {
    Node& root = Node::Create("Root");
    states_ = &root.AddComponent<StateSwitch>();
    looks_ = &root.AddComponent<StreakTierLooks>();
    looks_->Plain = Node::Create("Plain", &root);
    for (const char* name : {"Rank0", "Rank1"}) {
      Node& look = Node::Create(name, &root);
      look.SetActive(false);
      looks_->Looks.emplace_back(look);
    }
    Node& name = Node::Create("Name", &root);
    looks_->NameLabel = name.AddComponent<TextLabel>();
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "streak_small", "Série tiède");
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "ember", "Braise");
  }

  // The looks shown, as "P01" (a dash for a hidden one), then the name shown.
  std::string Shown() const {
    std::string out = looks_->Plain->ActiveSelf() ? "P" : "-";
    for (std::size_t i = 0; i < looks_->Looks.size(); ++i)
      out += looks_->Looks[i]->ActiveSelf() ? std::to_string(i) : "-";
    return out + " " + (looks_->NameLabel->GetNode().ActiveSelf() ? looks_->NameLabel->Text() : "");
  }

  Engine::Harness harness_;
  Common::FakeLocalizer localizer_;
  StateSwitch* states_ = nullptr;
  StreakTierLooks* looks_ = nullptr;
};

// The content's names pick the looks by rank, whatever they are: "empty" is no tier, a name given twice keeps
// its first rank, one past the template's ranks takes the last, and a tier the sheets lack shows no name.
TEST_F(StreakTierLooksTest, TheContentsNamesPickTheLooksByRankAndTheSheetsNameThem) {
  struct Case {
    std::vector<std::string> names;
    std::string state;
    std::string shown;
  };
  const Case cases[] = {
      {{"empty", "streak_small", "ember"}, "empty", "P-- "},
      {{"empty", "streak_small", "ember"}, "streak_small", "-0- Série tiède"},
      {{"empty", "streak_small", "ember"}, "ember", "--1 Braise"},
      {{"ember", "streak_small", "ember"}, "ember", "-0- Braise"},
      {{"streak_small", "ember", "blaze"}, "blaze", "--1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const game::KeepStreakTuning tuning = Tuning(c.names);
    StreakTierLooks::SetState(*states_, &tuning, c.state);
    EXPECT_EQ(states_->State(), c.state);
    EXPECT_EQ(Shown(), c.shown);
  }
}

}  // namespace
}  // namespace Vevidu::Game

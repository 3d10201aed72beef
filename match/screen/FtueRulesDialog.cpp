#include "match/screen/FtueRulesDialog.h"

#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kButton = "Got it";

}  // namespace

Engine::Task<bool> FtueRulesDialog::DisplayGameRules() {
  const bool scoreRead = co_await DisplayScoreRules();
  if (!scoreRead) co_return false;
  const bool comboRead = co_await DisplayComboRules();
  if (!comboRead) co_return false;
  const bool majorRead = co_await DisplayMajorHandRules();
  co_return majorRead;
}

Engine::Task<bool> FtueRulesDialog::DisplayScoreRules() {
  return AlertDialog::Display("Scoring",
                              "Each slot of your card is scored once. Tens to Aces count the cards of that value: "
                              "a Ten is worth 10, an Ace 50. Reach 450 in those five slots for a bonus of 350.",
                              kButton, false);
}

Engine::Task<bool> FtueRulesDialog::DisplayComboRules() {
  return AlertDialog::Display("Combinations",
                              "Three or four of a kind, a Full House (three and two of a kind) and the small "
                              "and large runs each have a slot. A Joker stands in for any card.",
                              kButton, false);
}

Engine::Task<bool> FtueRulesDialog::DisplayMajorHandRules() {
  return AlertDialog::Display("Major hands",
                              "Five of a kind is the top hand, worth 700; a Royal Flush, a large run of one "
                              "suit, is worth 450. Hold what you have and draw for the rest.",
                              kButton, false);
}

}  // namespace Vevidu::Game

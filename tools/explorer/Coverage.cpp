/*
 * Splits the registered templates into those the game can open and those it can't, and counts how
 * many of each a walk reached. `Coverage::Of` asks `WhyNothingOpens` about each registered path,
 * and that looks the path up in a fixed table of exceptions with their reasons. An entry in the
 * table therefore takes its template out of the percentage altogether, whether or not the walk
 * showed it.
 */
#include "tools/explorer/Coverage.h"

#include <array>
#include <utility>

namespace Vevidu::Tools::Explorer {

namespace {

// Both views point at string literals, so a reason handed out by `WhyNothingOpens` stays valid for
// the whole run.
struct NeverOpened {
  std::string_view path;
  std::string_view why;
};

// Registered and built, but no screen, feature or flow of this game opens
// them. A template goes here only when no code of the game calls for it (each
// entry names the opener that is missing), never because a walk finds it hard
// to reach.
constexpr std::string_view kWordModes = "the word modes are dormant: no screen plays a word board or opens its dialogs";
constexpr std::string_view kTracking =
    "a prompt before the tracking-permission request of another platform's system; the planner never plans it here";
// Order has no effect here, since the lookup scans from the start and the paths are distinct. The
// array takes its size from the entries, so adding or removing one needs no other change.
constexpr std::array kNeverOpened = {
    NeverOpened{"UI/Dialogs/ATTBackgroundPromptDialog", kTracking},
    NeverOpened{"UI/Dialogs/ATTSoftPromptDialog", kTracking},
    NeverOpened{"UI/Dialogs/Achievements/AchievementsNewFeatureDialog",
                "nothing asks whether to announce the achievements feature"},
    NeverOpened{"UI/Dialogs/BonusTilesHelpDialog", kWordModes},
    NeverOpened{"UI/Dialogs/BonusWordDialog", kWordModes},
    NeverOpened{"UI/Dialogs/ExtraLetterPowerupDialog", kWordModes},
    NeverOpened{"UI/Dialogs/ScrambleTutorialDialog", kWordModes},
    NeverOpened{"UI/Dialogs/StageDetailsDialog/StageDetailsDialog", kWordModes},
    NeverOpened{"UI/Dialogs/WordSubmitHelpDialog", kWordModes},
    NeverOpened{"UI/Dialogs/ChestOpenedDialog", "no reward flow calls it; rewards show in the chest overlay"},
    NeverOpened{"UI/Dialogs/Crossword/MatchEndDialog", "the match screens end a match with their own end sequence"},
    NeverOpened{"UI/Dialogs/DeluxePrizeWheelDialog", "the game-finished wheel has no caller"},
    NeverOpened{"UI/Dialogs/InfinitePrizeWheelDialog", "no caller opens a wheel as the infinite one"},
    NeverOpened{"UI/Dialogs/FtueRewardDialog", "the first-time tutorial never opens it"},
    NeverOpened{"UI/Dialogs/FtueSoloCompleteDialog", "the first-time tutorial never opens it"},
    NeverOpened{"UI/Dialogs/HardBotOfferDialog", "no screen offers the hard bot"},
    NeverOpened{"UI/Dialogs/NewTilesDialog", "nothing announces new tiles"},
    NeverOpened{"UI/Leagues/OldLeagueDivisionsDialog", "the divisions button opens the newer divisions dialog"},
    NeverOpened{"UI/PickPrize/PickPrizeNewFeatureDialog", "no screen announces pick-a-prize"},
    NeverOpened{"UI/PickPrize/PickPrizeReminderDialog", "no screen reminds of pick-a-prize"},
    NeverOpened{"UI/PickPrize/PickPrizeRewardsDialog", "no screen lists pick-a-prize's rewards"},
    NeverOpened{"UI/Dialogs/PiggyBankPurchaseDialog", "nothing shows the piggy bank's purchase reminder"},
    NeverOpened{"UI/FTUE/RuleDialog2", "nothing opens the league rules pages"},
    NeverOpened{"UI/FTUE/RuleDialog3", "nothing opens the league rules pages"},
    NeverOpened{"UI/Dialogs/SubscriberRewardsDialog",
                "subscriber rewards show in the chest overlay; the list-style dialog has no opener"},
    NeverOpened{"UI/Dialogs/W2EPromptDialog", "no screen or feature offers watch-to-earn"},
    NeverOpened{"UI/DuelJourney/DuelJourneyFtueDialog", "the duel journey's first-time dialog has no opener"},
    NeverOpened{"UI/Dialogs/EditScreenNameDialog", "the profile editing's name-only dialog has no opener"},
    NeverOpened{"UI/Dialogs/SetCustomProfilePictureDialog", "the profile editing's picture-only dialog has no opener"},
    NeverOpened{"UI/Dialogs/FacebookConnectPromptDialog", "only a planner list that no screen asks for names it"},
    NeverOpened{"UI/Dialogs/SubscriptionInformationDialog", "the settings hide its entry whenever they show"},
    NeverOpened{"UI/Dialogs/SubscriptionSignupSlimDialog",
                "the sign-up flow offers one plan alone only for a named plan, and every caller names none"},
    NeverOpened{"UI/RaceMode/RaceModeTutorialDialog",
                "no race-mode flow shows its tutorial or asks whether it was seen"},
    NeverOpened{"UI/Dialogs/ConfirmSpendDialog",
                "no screen or feature asks to confirm a spend: the standard dialogs' callers ask with the alert or the "
                "confirm"},
};

}  // namespace

// Matches the whole path exactly, case included: a longer path that begins with a listed one is
// not found and counts as openable.
std::optional<std::string_view> WhyNothingOpens(std::string_view templatePath) {
  for (const NeverOpened& entry : kNeverOpened) {
    if (entry.path == templatePath) return entry.why;
  }
  return std::nullopt;
}

// Each registered path lands in one of two groups, so `Registered` equals `Openable` plus the size
// of `NothingOpens`, and `Openable` equals `OpenableReached` plus the size of `NeverReached`. With
// three registered, one of them listed, and a walk that reached the listed one and one other,
// `Reached` is 2, `Openable` 2 and `OpenableReached` 1, which makes 50 percent.
Coverage Coverage::Of(const std::set<std::string>& registered, const std::set<std::string>& reached) {
  Coverage coverage;
  coverage.Registered = registered.size();
  // Going through the registered set rather than the reached one leaves out anything shown but not
  // registered, and fills the lists in sorted path order.
  for (const std::string& path : registered) {
    const bool shown = reached.contains(path);
    if (shown) ++coverage.Reached;
    if (WhyNothingOpens(path)) {
      coverage.NothingOpens.push_back(path);
      if (shown) coverage.ListedButReached.push_back(path);
      // Skipping the rest keeps a listed template out of the openable counts even when it was
      // shown.
      continue;
    }
    ++coverage.Openable;
    if (shown) {
      ++coverage.OpenableReached;
    } else {
      coverage.NeverReached.push_back(path);
    }
  }
  return coverage;
}

double Coverage::OpenablePercent() const {
  // The check for zero avoids 0 / 0, which would give NaN. 133 of 140 gives 95.
  return Openable == 0 ? 0 : 100.0 * static_cast<double>(OpenableReached) / static_cast<double>(Openable);
}

}  // namespace Vevidu::Tools::Explorer

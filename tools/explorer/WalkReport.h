#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/explorer/OwedEnds.h"

namespace Vevidu::Tools::Explorer {

// What one walk found, written as it goes: in "walk.jsonl" a first line
// naming the walk and its build, then a JSON line a step, a line a finding
// and a line a screen or dialog first reached (flushed, so a crash leaves the step it died in),
// and at the end "summary.json". A finding of a failing kind fails the walk.
class WalkReport {
 public:
  enum class Kind {
    Panic,      // the game's panic state, with its message
    Stuck,      // a dialog nothing leaves, a busy overlay that stays, a screen with nothing to touch, a chat room
                // that never loads
    RawKey,     // a label that shows a localization key, or a key without text
    Loss,       // a resource that fell by more than its step's commands spent, or a counted sale or claim never paid
    Double,     // a sale or a claim paid twice, or paid beyond what the service counted
    WrongTier,  // an ended event's end paid at another tier than the one its final place takes
    LostScore,  // an event's or the league's score the game keeps that the services did not count at the walk's end
    LockedFeature,    // a feature the progression table opens at the player's level is locked
    Muted,            // the game's sound left off with no full-screen ad under way
    CardTable,        // a match's card table at rest that disagrees with the turn it shows
    StuckDialog,      // a dialog at rest with nothing to tap anywhere that is no toast: no tap answers or closes it
    TutorialStuck,    // a tutorial step that a tap on the target it points at, where it is drawn, leaves as it was
    MissingTemplate,  // something asked for a template nobody registered (reported, not failing)
    ErrorLog,         // an error line of the game's log (recorded, not failing)
    // The screen checks (`Engine::ScreenScan`), on the frame the player sees.
    Contrast,     // a label's text too faint against what is behind it
    TouchTarget,  // a control smaller than a finger
    Covered,      // a control covered or off the screen, labels overlapping, a bar off its edge
    ClippedText,  // a label's text cut or overflowing its box, or an internal name shown
    ValueRange,   // "N/M" past its total, a reward without its icon, an amount that names nothing
    NeverAtRest,  // a screen or dialog reached that no screen check found at rest, nor a screen test checks so
    LeftBehind,   // what passes over a screen (a won reward's icon, a toast) still shown past its time
  };
  // Where on a screen a screen check found its finding.
  struct OnScreen {
    std::string screen;             // the template path of the screen or dialog on top
    std::string control;            // the node path of the control or the label
    std::string size;               // the screen's size, "540x960"
    std::string rule;               // the check's rule, "labels-overlap"
    std::filesystem::path picture;  // the finding cropped out of the frame, in the report's folder; "" for none
  };

  // `start` names where the walk starts: the player's level and the arm of the matches; `size` the screen's;
  // `language` the game's language, "" for the one the game picks itself; `culture` the device's the walk asks
  // for, "" for the machine's, which the step log's first line names.
  WalkReport(std::filesystem::path folder, std::uint64_t seed, int steps, double faults, std::string start,
             std::string size, std::string language, std::string culture);

  // The culture the game reported at boot, which its numbers and dates are written in: the one the summary
  // names ("" for a walk whose game never reported one), and a finding's reproduce line for a walk that asked
  // for a culture.
  void BootedIn(std::string culture) { culture_ = std::move(culture); }
  // The share of event and league requests the services cut before they count them: a finding's reproduce line
  // and the summary name it, as the walk takes another path without it.
  void LostRequests(double share) { lostRequests_ = share; }
  void Step(const nlohmann::json& line);
  // Records a finding at that step; the same finding (kind and text) is written once.
  void Find(Kind kind, int step, const std::string& text);
  // Records a screen check's finding: the same rule on the same control of
  // the same screen is written once. Whether it was new.
  bool Find(Kind kind, int step, const std::string& text, const OnScreen& where);
  void Reached(const std::string& templatePath, int step);
  // The screen checks ran on this screen or dialog once more, for `seconds` of real time.
  void Checked(const std::string& templatePath, double seconds) {
    ++checked_[templatePath];
    checkSeconds_ += seconds;
  }
  // A screen check was left out: what this screen or dialog showed never came to rest.
  void Unsettled(const std::string& templatePath) { ++unsettled_[templatePath]; }
  bool WasReached(const std::string& templatePath) const { return reached_.contains(templatePath); }
  // At the walk's end: each screen or dialog reached that the screen checks never ran on (what showed
  // never came to rest, or it never showed on top) is a finding, unless `restTestOf` names a screen
  // test that checks it at rest. One first reached within the walk's last `triesOfAScreen` steps, whose
  // tries had not run out, is left: the walk ended before the checks could wait for it.
  void FindNeverAtRest(int step, int triesOfAScreen,
                       const std::function<std::optional<std::string>(const std::string&)>& restTestOf);
  void AddPicture(const std::string& templatePath, const std::filesystem::path& png);
  // How far the services' clock moved from the walk's first step to its end: the days the walk crossed.
  void ClockMoved(std::int64_t seconds) { clockMovedSeconds_ = seconds; }
  // What a holding of the ends the services say the player earned found (`OwedEnds`): each loss and wrong tier a
  // finding, and at the walk's end what they came to.
  void HeldOwedEnds(int step, const OwedEnds::Held& held, bool atTheEnd);

  // Writes the summary (and prints its headline); whether the walk is clean.
  bool Finish(const std::set<std::string>& registered, int stepsTaken);
  const std::filesystem::path& Folder() const { return folder_; }
  const std::vector<std::pair<std::string, std::filesystem::path>>& Pictures() const { return pictures_; }

  // Reads the summaries of several walks, of either build, and prints what
  // they reached together (and what only one build reached) and what they
  // found; whether all of them were clean.
  static bool Merge(const std::vector<std::filesystem::path>& folders);

  static const char* Name(Kind kind);
  // The build the walk ran on, "release" or "dev": the developer tools open only in the dev build.
  static const char* BuildName();
  // What fails a walk: what a player would meet as a broken game. A missing
  // template is a screen not built yet, listed with the screens never reached.
  static bool Fails(Kind kind) { return kind != Kind::ErrorLog && kind != Kind::MissingTemplate; }
  static bool IsScreenCheck(Kind kind) { return kind >= Kind::Contrast; }
  // The screen checks' findings are reported and this walk still passes on
  // them: for the walks that guard everything else while the screens are
  // still being mended.
  void LetScreenFindingsPass() { screenFindingsPass_ = true; }

 private:
  // Reads the build and what was reached from a step log; its last step (-1 for none), none without the log.
  static std::optional<int> ReadStepLog(const std::filesystem::path& stepLog, std::string& build,
                                        std::set<std::string>& reached);

  std::filesystem::path folder_;
  std::uint64_t seed_;
  int steps_;
  double faults_;
  double lostRequests_ = 0;
  std::string start_;
  std::string size_;
  std::string language_;
  std::string askedCulture_;
  std::string culture_;
  std::ofstream lines_;
  std::map<std::string, int> reached_;    // template path to the first step that showed it
  std::map<std::string, int> checked_;    // template path to the screen checks run on it
  std::map<std::string, int> unsettled_;  // template path to the checks left out as it never came to rest
  double checkSeconds_ = 0;
  std::int64_t clockMovedSeconds_ = 0;
  int owedEnds_ = 0;
  int owedEndsPaid_ = 0;
  struct Finding {
    Kind kind;
    int step;
    std::string text;
    std::optional<OnScreen> where;
  };
  static nlohmann::json LineOf(const Finding& finding);
  std::vector<Finding> findings_;
  std::set<std::pair<Kind, std::string>> written_;
  std::vector<std::pair<std::string, std::filesystem::path>> pictures_;
  bool screenFindingsPass_ = false;
  // Whether a finding of `kind` fails this walk.
  bool FailsThisWalk(Kind kind) const { return Fails(kind) && !(screenFindingsPass_ && IsScreenCheck(kind)); }
};

}  // namespace Vevidu::Tools::Explorer

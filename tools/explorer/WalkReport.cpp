/*
 * Holds what one automated walk through the game meets and turns it into a report. Findings and
 * first sightings go to a flushed step log as they happen and stay in memory too, from which
 * Finish builds the summary, the console text and the pass or fail answer. Whatever adds findings,
 * FindNeverAtRest and the last HeldOwedEnds among them, has to run before Finish, which reads them
 * once. Merge works from disk alone: it reads the summaries of many walks and falls back to
 * ReadStepLog for a walk without a readable one. The JSON keys written here are therefore a format
 * that those two readers depend on.
 */
#include "tools/explorer/WalkReport.h"

#include <fmt/format.h>

#include <iostream>
#include <stdexcept>
#include <utility>

#include "app/core/GameConstants.h"
#include "tools/explorer/Coverage.h"

namespace Vevidu::Tools::Explorer {

namespace {

// The game's log lines and what it shows may hold bytes that are no UTF-8 (a reply's raw body): written with
// each bad byte replaced, so the line stays and the report is written whole.
std::string Dumped(const nlohmann::json& json, int indent = -1) {
  return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

WalkReport::WalkReport(std::filesystem::path folder, std::uint64_t seed, int steps, double faults, std::string start,
                       std::string size, std::string language, std::string culture)
    : folder_(std::move(folder)),
      seed_(seed),
      steps_(steps),
      faults_(faults),
      start_(std::move(start)),
      size_(std::move(size)),
      language_(std::move(language)),
      askedCulture_(std::move(culture)) {
  // The folder has to exist before the log is opened, as opening a stream does not create
  // directories. The members are read from here on, because the parameters they came from have
  // been moved out.
  std::filesystem::create_directories(folder_);
  lines_.open(folder_ / "walk.jsonl", std::ios::trunc);
  // ReadStepLog knows this line by its "build" key, so a walk that dies before its first step can
  // still be counted under its build.
  lines_ << Dumped({{"seed", seed_},
                    {"steps", steps_},
                    {"faults", faults_},
                    {"start", start_},
                    {"size", size_},
                    {"language", language_},
                    {"culture", askedCulture_},
                    {"build", BuildName()}})
         << '\n'
         << std::flush;
}

// These strings are written to the log and the summary, and Merge adds up counts by them. Renaming
// one splits its count when older summaries are merged with newer ones.
const char* WalkReport::Name(Kind kind) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // new Kind without a name. The return after the switch takes values outside the enum.
  switch (kind) {
    case Kind::Panic: return "panic";
    case Kind::Stuck: return "stuck";
    case Kind::RawKey: return "raw-key";
    case Kind::Loss: return "loss";
    case Kind::Double: return "double";
    case Kind::WrongTier: return "wrong-tier";
    case Kind::LostScore: return "lost-score";
    case Kind::LockedFeature: return "locked-feature";
    case Kind::Muted: return "muted";
    case Kind::CardTable: return "card-table";
    case Kind::StuckDialog: return "stuck-dialog";
    case Kind::TutorialStuck: return "tutorial-stuck";
    case Kind::MissingTemplate: return "missing-template";
    case Kind::ErrorLog: return "error-log";
    case Kind::Contrast: return "contrast";
    case Kind::TouchTarget: return "touch-target";
    case Kind::Covered: return "covered";
    case Kind::ClippedText: return "clipped-text";
    case Kind::ValueRange: return "value-range";
    case Kind::NeverAtRest: return "never-at-rest";
    case Kind::LeftBehind: return "left-behind";
  }
  return "unknown";
}

// May be called many times in a walk: a loss or wrong tier still held at a later step has the same
// kind and text, so Find drops the repeat and the first step stands.
void WalkReport::HeldOwedEnds(int step, const OwedEnds::Held& held, bool atTheEnd) {
  for (const std::string& loss : held.Losses) Find(Kind::Loss, step, loss);
  for (const std::string& wrong : held.WrongTiers) Find(Kind::WrongTier, step, wrong);
  // The totals are set, not added up, so the holding at the walk's end alone supplies the numbers
  // in the summary.
  if (!atTheEnd) return;
  owedEnds_ = held.Owed;
  owedEndsPaid_ = held.Paid;
}

// ReadStepLog takes the last step from lines that have a "step" key and none of "build", "reached"
// or "finding". A line passed in here has to keep to that to count as a step.
void WalkReport::Step(const nlohmann::json& line) { lines_ << Dumped(line) << '\n' << std::flush; }

void WalkReport::Find(Kind kind, int step, const std::string& text) {
  // The text is part of the identity. A message holding a changing number, such as "lost 5" and
  // later "lost 6", gives two findings, while the same message at steps 10 and 20 gives one, at
  // step 10.
  if (!written_.insert({kind, text}).second) return;
  findings_.push_back({kind, step, text});
  lines_ << Dumped({{"finding", Name(kind)}, {"step", step}, {"text", text}}) << '\n' << std::flush;
  // Kinds that do not fail the walk are still logged and counted, but stay off the error stream.
  if (FailsThisWalk(kind)) std::cerr << "explorer: step " << step << ": " << Name(kind) << ": " << text << "\n";
}

bool WalkReport::Find(Kind kind, int step, const std::string& text, const OnScreen& where) {
  // Text and size are left out of the key, so a control whose message changes from frame to frame
  // is still found once, with its first text.
  if (!written_.insert({kind, where.rule + " " + where.screen + " " + where.control}).second) return false;
  findings_.push_back({kind, step, text, where});
  lines_ << Dumped(LineOf(findings_.back())) << '\n' << std::flush;
  // Printed even when screen findings are let pass, unlike the other overload, which asks
  // FailsThisWalk first.
  std::cerr << "explorer: step " << step << ": " << Name(kind) << ": " << where.rule << " on " << where.screen << " at "
            << where.size << ": " << where.control << ": " << text << "\n";
  return true;
}

// Shared by the step log and the summary. The "rule" key appears only for findings with a place on
// a screen, and Merge relies on that to tell them from the rest.
nlohmann::json WalkReport::LineOf(const Finding& finding) {
  nlohmann::json line{{"finding", Name(finding.kind)}, {"step", finding.step}, {"text", finding.text}};
  if (finding.where) {
    line["rule"] = finding.where->rule;
    line["screen"] = finding.where->screen;
    line["control"] = finding.where->control;
    line["size"] = finding.where->size;
    // generic_string writes forward slashes on every platform, so reports from different systems
    // read alike.
    if (!finding.where->picture.empty()) line["picture"] = finding.where->picture.generic_string();
  }
  return line;
}

void WalkReport::Reached(const std::string& templatePath, int step) {
  // emplace leaves an existing entry alone, so the map keeps the first step and later sightings
  // write nothing.
  if (!reached_.emplace(templatePath, step).second) return;
  // In the step log too: a walk that crashes leaves no summary, but what it reached counts.
  lines_ << Dumped({{"reached", templatePath}, {"step", step}}) << '\n' << std::flush;
}

// Example with step 100 and 5 tries: a screen first reached at 96 and never tried is skipped,
// since 96 > 95, while one first reached at 95 is reported. One with even a single failed try is
// reported however late it was reached.
void WalkReport::FindNeverAtRest(int step, int triesOfAScreen,
                                 const std::function<std::optional<std::string>(const std::string&)>& restTestOf) {
  for (const auto& [path, first] : reached_) {
    if (checked_.contains(path) || restTestOf(path)) continue;
    const auto tries = unsettled_.find(path);
    // Reached too late for its tries: the walk ended before the checks could wait for it.
    if (tries == unsettled_.end() && first > step - triesOfAScreen) continue;
    Find(Kind::NeverAtRest, step,
         path +
             (tries != unsettled_.end()
                  ? " never came to rest for a screen check in " + std::to_string(tries->second) + " tries"
                  : " was never on top at rest for a screen check") +
             ", and no screen test is named to check it at rest");
  }
}

// Pictures are kept in the order added, repeats included, for callers of Pictures(). Neither the
// step log nor the summary lists them.
void WalkReport::AddPicture(const std::string& templatePath, const std::filesystem::path& png) {
  pictures_.emplace_back(templatePath, png);
}

// Gives false as soon as one finding is of a kind that fails this walk. LetScreenFindingsPass
// therefore has to be called before this to have an effect on the result.
bool WalkReport::Finish(const std::set<std::string>& registered, int stepsTaken) {
  nlohmann::json summary;
  summary["seed"] = seed_;
  summary["steps"] = steps_;
  summary["stepsTaken"] = stepsTaken;
  summary["faults"] = faults_;
  // Without lost requests the key is absent, not zero.
  if (lostRequests_ > 0) summary["lostRequests"] = lostRequests_;
  summary["start"] = start_;
  summary["size"] = size_;
  summary["language"] = language_;
  summary["culture"] = culture_;
  summary["build"] = BuildName();
  // Started as an object so that a walk that reached nothing writes {} and not null.
  nlohmann::json reached = nlohmann::json::object();
  std::set<std::string> reachedPaths;
  for (const auto& [path, step] : reached_) {
    reached[path] = step;
    reachedPaths.insert(path);
  }
  summary["reached"] = reached;
  summary["checked"] = checked_;
  summary["unsettled"] = unsettled_;
  const Coverage coverage = Coverage::Of(registered, reachedPaths);
  summary["neverReached"] = coverage.NeverReached;
  summary["nothingOpens"] = coverage.NothingOpens;
  summary["registered"] = registered;
  summary["registeredReached"] = coverage.Reached;
  summary["openable"] = coverage.Openable;
  summary["openableReached"] = coverage.OpenableReached;
  std::map<std::string, int> counts;
  nlohmann::json findings = nlohmann::json::array();
  bool clean = true;
  for (const auto& finding : findings_) {
    ++counts[Name(finding.kind)];
    clean = clean && !FailsThisWalk(finding.kind);
    nlohmann::json line = LineOf(finding);
    // The summary names the kind under "kind", where a step log line uses "finding". Merge reads
    // "kind".
    line.erase("finding");
    line["kind"] = Name(finding.kind);
    findings.push_back(std::move(line));
  }
  summary["clockMovedSeconds"] = clockMovedSeconds_;
  summary["owedEnds"] = owedEnds_;
  summary["owedEndsPaid"] = owedEndsPaid_;
  summary["counts"] = counts;
  summary["findings"] = findings;
  summary["clean"] = clean;
  // The stream is a temporary, closed at the end of this statement, so the summary is written out
  // before the console report starts.
  std::ofstream(folder_ / "summary.json", std::ios::trunc) << Dumped(summary, 2) << '\n';

  std::cout << "explorer: seed " << seed_ << ", " << stepsTaken << " steps, faults " << faults_ << ", from " << start_
            << ", " << BuildName() << " build: reached " << coverage.Reached << " of " << coverage.Registered
            << " registered screens and dialogs, " << coverage.OpenableReached << " of the " << coverage.Openable
            << " the game can open\n";
  for (const auto& path : coverage.ListedButReached)
    std::cout << "explorer:   reached, though listed as never opened: " << path << "\n";
  for (const auto& [kind, count] : counts) std::cout << "explorer:   " << kind << ": " << count << "\n";
  // Real time, which the summary leaves out: two walks of a seed write the same summary.
  std::cout << "explorer:   screen checks on " << checked_.size() << " screens and dialogs at " << size_ << ", "
            << static_cast<int>(checkSeconds_) << " s\n";
  for (const auto& [path, count] : unsettled_)
    std::cout << "explorer:   never at rest for a screen check, " << count << " times: " << path << "\n";
  for (const auto& finding : findings_) {
    if (!FailsThisWalk(finding.kind)) continue;
    std::cout << "explorer: " << Name(finding.kind) << " at step " << finding.step << ": ";
    if (finding.where)
      std::cout << finding.where->rule << " on " << finding.where->screen << ": " << finding.where->control << ": ";
    // A finding at step 41 prints --steps 42, as the walk has to run that many steps to include
    // step 41. Options at their default are left out. A culture is named only if the walk asked
    // for one, and then the one the game booted in is preferred; the asked one stands in if the
    // game never reported any.
    std::cout << finding.text << "\n  reproduce: pellmora-explorer --seed " << seed_ << " --steps " << finding.step + 1
              << " --faults " << faults_
              << (lostRequests_ > 0 ? " --lost-requests " + fmt::format("{}", lostRequests_) : std::string())
              << " --size " << size_ << (language_.empty() ? std::string() : " --language " + language_)
              << (askedCulture_.empty() ? std::string() : " --culture " + (culture_.empty() ? askedCulture_ : culture_))
              << "\n";
  }
  std::cout << "explorer: report in " << (folder_ / "summary.json").string() << "\n";
  return clean;
}

// Kinds, reached paths and registered paths are pooled over all folders, and one failing or
// crashed walk makes the result false. An empty list gives true.
bool WalkReport::Merge(const std::vector<std::filesystem::path>& folders) {
  std::set<std::string> registered;
  std::set<std::string> reached;
  // Which builds' walks reached a template: the developer tools open only outside the release build.
  std::map<std::string, std::set<std::string>> reachedBy;
  std::map<std::string, int> walksOf;
  std::map<std::string, int> counts;
  bool clean = true;
  std::vector<std::string> crashed;
  // By screen size: the screens and dialogs the screen checks ran on, and their findings by kind.
  std::map<std::string, std::set<std::string>> checkedAt;
  std::map<std::string, std::map<std::string, int>> foundAt;
  for (const auto& folder : folders) {
    std::ifstream file(folder / "summary.json");
    // The false turns off exceptions: a missing, empty or half-written summary comes back as
    // discarded and is handled as a crashed walk.
    const auto summary = nlohmann::json::parse(file, nullptr, false);
    if (summary.is_discarded()) {
      // A walk that died (a crash, a hang) leaves its step log and no summary.
      std::string build = "release";
      std::set<std::string> reachedThere;
      // Only the build and the reached paths are taken from a crashed walk's log. Its finding
      // lines are not added to the counts, and it brings no registered paths. If its first line is
      // unreadable, the build stays "release".
      const auto last = ReadStepLog(folder / "walk.jsonl", build, reachedThere);
      // Neither a summary nor a log means the folder holds no walk at all, perhaps a mistyped
      // path, so the merge stops instead of counting a crash.
      if (!last) throw std::runtime_error("No summary in " + folder.string());
      ++walksOf[build];
      for (const auto& path : reachedThere) {
        reached.insert(path);
        reachedBy[path].insert(build);
      }
      crashed.push_back(folder.string() + " ended without a summary after step " + std::to_string(*last));
      // "crash" is no Kind; it shares the map so that it prints among the other counts.
      ++counts["crash"];
      clean = false;
      continue;
    }
    const std::string build = summary.value("build", std::string("release"));
    ++walksOf[build];
    for (const auto& [path, step] : summary.at("reached").items()) {
      reached.insert(path);
      reachedBy[path].insert(build);
    }
    for (const auto& path : summary.at("registered")) registered.insert(path.get<std::string>());
    for (const auto& [kind, count] : summary.at("counts").items()) counts[kind] += count.get<int>();
    clean = clean && summary.at("clean").get<bool>();
    // By size, language and device culture: each walk's set of them, so that the merge shows which were walked.
    const std::string language = summary.value("language", std::string());
    const std::string culture = summary.value("culture", std::string());
    // Builds a label such as "540x960 in de on a de-DE device"; parts that are empty drop out. The
    // same label keys checkedAt and foundAt, which ties checks and findings together when printed.
    const std::string size = summary.value("size", std::string()) + (language.empty() ? "" : " in " + language) +
                             (culture.empty() ? "" : " on a " + culture + " device");
    // A summary without "checked" can still be merged. The keys read with at() outside such a test
    // are required and throw when absent.
    if (summary.contains("checked")) {
      for (const auto& [path, times] : summary.at("checked").items()) checkedAt[size].insert(path);
    }
    for (const auto& finding : summary.value("findings", nlohmann::json::array())) {
      if (finding.contains("rule")) ++foundAt[size][finding.at("kind").get<std::string>()];
    }
  }
  const Coverage coverage = Coverage::Of(registered, reached);
  std::cout << "explorer: " << folders.size() << " walks (";
  for (auto walks = walksOf.begin(); walks != walksOf.end(); ++walks)
    std::cout << (walks == walksOf.begin() ? "" : ", ") << walks->second << " of the " << walks->first << " build";
  std::cout << ") reached " << coverage.Reached << " of " << coverage.Registered << " registered screens and dialogs, "
            << coverage.OpenableReached << " of the " << coverage.Openable << " the game can open ("
            << static_cast<int>(coverage.OpenablePercent()) << " %)\n";
  for (const auto& [kind, count] : counts) std::cout << "explorer:   " << kind << ": " << count << "\n";
  for (const auto& [size, checked] : checkedAt) {
    std::cout << "explorer:   at " << size << ": screen checks on " << checked.size() << " screens and dialogs";
    // A size without findings gets an empty entry from operator[] and prints nothing more.
    for (const auto& [kind, count] : foundAt[size]) std::cout << ", " << kind << " " << count;
    std::cout << "\n";
  }
  for (const auto& [path, builds] : reachedBy) {
    // With walks of a single build every path would qualify, so the list is printed only when both
    // kinds of comparison exist, that is, from two builds up.
    if (walksOf.size() > 1 && builds.size() == 1)
      std::cout << "explorer:   reached by the " << *builds.begin() << " build only: " << path << "\n";
  }
  for (const auto& walk : crashed) std::cout << "explorer:   crash: " << walk << "\n";
  for (const auto& path : coverage.NeverReached) std::cout << "explorer:   never reached: " << path << "\n";
  for (const auto& path : coverage.ListedButReached)
    std::cout << "explorer:   reached, though listed as never opened: " << path << "\n";
  for (const auto& path : coverage.NothingOpens) {
    // Paths that were reached are skipped, as the loop above deals with listed paths that were
    // reached after all. The reason is dereferenced unchecked, so each path in NothingOpens must
    // have one.
    if (!reached.contains(path))
      std::cout << "explorer:   nothing opens: " << path << " (" << *WhyNothingOpens(path) << ")\n";
  }
  return clean;
}

// Changes build and reached only where the log has something to say, so the caller sets the
// defaults first. The result tells a log without steps (-1) from no log at all (nullopt).
std::optional<int> WalkReport::ReadStepLog(const std::filesystem::path& stepLog, std::string& build,
                                           std::set<std::string>& reached) {
  std::ifstream lines(stepLog);
  if (!lines) return std::nullopt;
  int last = -1;
  for (std::string line; std::getline(lines, line);) {
    const auto entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_discarded()) continue;  // the line a crash cut short
    // The order of these tests matters: a reached line also has a "step", and would count as a
    // step taken if that were asked first. After steps 0 and 1, a reached line at 1 and a cut
    // line, the result is 1.
    if (entry.contains("build")) {
      build = entry.at("build").get<std::string>();
    } else if (entry.contains("reached")) {
      reached.insert(entry.at("reached").get<std::string>());
    } else if (entry.contains("step") && !entry.contains("finding")) {
      last = entry.at("step").get<int>();
    }
  }
  return last;
}

// Merge compares builds by these strings and uses "release" as its fallback, so a change here has
// to be made there too.
const char* WalkReport::BuildName() { return Game::GameConstants::IsReleaseBuild() ? "release" : "dev"; }

}  // namespace Vevidu::Tools::Explorer

// pellmora-explorer: a seeded walk through the booted game against the local
// services, headless on a virtual clock, that reports every screen and dialog
// it reached and every way the game broke on the way. Exits 0 when the walk is
// clean, 1 when it found a panic, a stuck state, a raw localization key or a
// loss, 2 for bad arguments.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Logger.h"
#include "platform/appplatform/FirebaseMessaging.h"
#include "tools/explorer/BootedGame.h"
#include "tools/explorer/ContactSheet.h"
#include "tools/explorer/Interruption.h"
#include "tools/explorer/Walk.h"
#include "tools/explorer/WalkReport.h"

#ifndef VEVIDU_SERVICE_SEEDS
#error "VEVIDU_SERVICE_SEEDS must name data/services"
#endif
#ifndef VEVIDU_SCREEN_CHECKS
#error "VEVIDU_SCREEN_CHECKS must name the screen checks' table"
#endif
#ifndef VEVIDU_SAMPLE_PACK
#error "VEVIDU_SAMPLE_PACK must name the sample content pack"
#endif

namespace {

using Vevidu::Tools::Explorer::BootedGame;
using Vevidu::Tools::Explorer::Walk;
using Vevidu::Tools::Explorer::WalkReport;

// What the command line sets, with the defaults of a run given no arguments. It is not complete
// after ReadOptions: main still fills in walk.From from the seed and walk.Checks from the
// screenChecks file.
struct Options {
  Walk::Settings walk;
  std::filesystem::path out = "explorer-walk";
  // The defaults are fixed at build time by the macros checked above; --seeds and --content-pack
  // each replace one of them.
  BootedGame::Paths paths{VEVIDU_SERVICE_SEEDS, VEVIDU_SAMPLE_PACK};
  // The report folder of a walk killed on purpose, whose game this one boots again.
  std::optional<std::filesystem::path> afterKill;
  BootedGame::Size size;
  // The device's culture, "" for the machine's.
  std::string culture;
  std::filesystem::path screenChecks = VEVIDU_SCREEN_CHECKS;
  bool quiet = true;
  bool screenFindingsPass = false;
  // The full-screen ads: the confirm dialog that stands in for them, or the ad stand-in's own; none: the build's.
  std::optional<bool> simulatedAds;
};

// The whole text must be one number: from_chars has to succeed and stop at the very end, so "",
// "12x" and " 12" all fail, as does a number too large for T. A failed read can still have changed
// value ("12x" leaves 12 in it), so callers must go by the result.
template <class T>
bool ReadNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Options without a value are matched first; each other argument takes the next one as its value,
// even one that starts with dashes. An unknown name, a missing value or a value out of range gives
// none for the whole line. An option given twice keeps its last value.
std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--verbose") {
      options.quiet = false;
      continue;
    }
    if (arg == "--screen-findings-pass") {
      options.screenFindingsPass = true;
      continue;
    }
    if (arg == "--no-screen-checks") {
      options.walk.ScreenChecks = false;
      continue;
    }
    // This comes before the name is looked at, so a last argument that is unknown ends here too,
    // and the read of argv[++i] below stays within the arguments.
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++i];
    bool valid = true;
    if (arg == "--seed") {
      valid = ReadNumber(value, options.walk.Seed);
    } else if (arg == "--steps") {
      valid = ReadNumber(value, options.walk.Steps) && options.walk.Steps >= 0;
    } else if (arg == "--faults") {
      // The range is checked with two comparisons that must hold, which also refuses "nan":
      // from_chars reads it, but it compares false with both bounds.
      valid = ReadNumber(value, options.walk.Faults) && options.walk.Faults >= 0 && options.walk.Faults <= 1;
    } else if (arg == "--lost-requests") {
      valid = ReadNumber(value, options.walk.LostRequests) && options.walk.LostRequests >= 0 &&
              options.walk.LostRequests <= 1;
    } else if (arg == "--interrupt") {
      options.walk.Interrupt = Vevidu::Tools::Explorer::Interruption::Parse(value);
      valid = options.walk.Interrupt.has_value();
    } else if (arg == "--steps-after-interruption") {
      int steps = 0;
      // The local is copied to the setting even when the check fails. That has no effect, since a
      // refused value drops the whole Options below.
      valid = ReadNumber(value, steps) && steps >= 0;
      options.walk.StepsAfterInterruption = steps;
    } else if (arg == "--after-kill") {
      // Only the name of the folder is taken here. Its kept.json is read when main boots the game,
      // so a folder without one is not caught as a bad argument.
      options.afterKill = value;
      options.walk.AfterAKill = true;
    } else if (arg == "--mute-at-step") {
      int step = 0;
      valid = ReadNumber(value, step) && step >= 0;
      options.walk.MuteAtStep = step;
    } else if (arg == "--steps-a-day") {
      valid = ReadNumber(value, options.walk.StepsADayAtLeast) && options.walk.StepsADayAtLeast > 0;
    } else if (arg == "--away-before-the-last-visit") {
      long long seconds = 0;
      valid = ReadNumber(value, seconds) && seconds > 0;
      options.walk.AwayBeforeTheLastVisit = std::chrono::seconds(seconds);
    } else if (arg == "--busy-panel-at-step") {
      int step = 0;
      valid = ReadNumber(value, step) && step >= 0;
      options.walk.BusyPanelAtStep = step;
    } else if (arg == "--simulated-ads") {
      // "off" is not the same as leaving the option out: it sets the optional to false, and main
      // then calls SimulateAds(false) instead of keeping the build's choice.
      valid = value == "on" || value == "off";
      options.simulatedAds = value == "on";
    } else if (arg == "--size") {
      // Splits at the first x, so 540x960 gives a width of 540 and a height of 960. In 540x960x2
      // the second half is "960x2", which ReadNumber refuses, and a value without an x is refused
      // before either half is read.
      const auto by = value.find('x');
      valid = by != std::string_view::npos && ReadNumber(value.substr(0, by), options.size.Width) &&
              ReadNumber(value.substr(by + 1), options.size.Height) && options.size.Width > 0 &&
              options.size.Height > 0;
    } else if (arg == "--language") {
      options.walk.Language = value;
    } else if (arg == "--culture") {
      options.culture = value;
      valid = BootedGame::KnowsCulture(options.culture);
    } else if (arg == "--screen-checks") {
      options.screenChecks = value;
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--seeds") {
      options.paths.Seeds = value;
    } else if (arg == "--content-pack") {
      options.paths.ContentPack = value;
    } else {
      valid = false;
    }
    if (!valid) return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // Merging is a mode of its own, known only by the first argument and only with a folder after
  // it; a lone --merge falls through to ReadOptions, which refuses it for want of a value. The
  // braces pass a range, so each argument from the third on becomes one folder. A merge that
  // throws, as for a folder with neither summary nor step log, exits 2.
  if (argc > 2 && std::string_view(argv[1]) == "--merge") {
    try {
      return WalkReport::Merge({argv + 2, argv + argc}) ? 0 : 1;
    } catch (const std::exception& error) {
      std::cerr << "explorer: " << error.what() << "\n";
      return 2;
    }
  }
  auto options = ReadOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: pellmora-explorer [--seed N] [--steps N] [--faults RATE] [--lost-requests RATE]\n"
                 "                         [--size WxH] [--language LOCALE]\n"
                 "                         [--culture TAG] [--out DIR] [--verbose]\n"
                 "                         [--screen-findings-pass] [--no-screen-checks]\n"
                 "                         [--seeds DIR] [--content-pack FILE] [--screen-checks FILE]\n"
                 "                         [--interrupt KIND:K|KIND:video] [--after-kill DIR]\n"
                 "                         [--steps-after-interruption N] [--simulated-ads on|off]\n"
                 "                         [--mute-at-step N] [--busy-panel-at-step N] [--steps-a-day N]\n"
                 "                         [--away-before-the-last-visit SECONDS]\n"
                 "       pellmora-explorer --merge DIR...\n"
                 "  RATE is the share (0 to 1) of requests and socket frames the local services fault;\n"
                 "  for --lost-requests, of the event and league requests they cut before counting them.\n"
                 "  TAG is the device's culture (fr-FR), whose numbers and dates the game writes;\n"
                 "  the machine's unless given. LOCALE is the language the player picks in the game.\n"
                 "  KIND is back, tap, restart, restart-tap, restart-resume or kill; K counts the\n"
                 "  suspensions of the game's flows from the first step, video lands while the ad\n"
                 "  stand-in's own full-screen ad plays (--simulated-ads off). A walk killed exits 3,\n"
                 "  and --after-kill names its report folder to boot its game again.\n"
                 "  N bounds the steps after the interruption (or the boot after a kill), after which\n"
                 "  the walk goes back to the lobby and holds the ledgers. The clock moves on a day\n"
                 "  at least every --steps-a-day steps, 200 unless given; --away-before-the-last-visit\n"
                 "  lets that much time pass with the game open after the last step, before the last\n"
                 "  visit home.\n";
    return 2;
  }
  // The start depends on the seed alone, so the same seed begins from the same state. It has to be
  // set before the report and the game are made, as both are built from it.
  options->walk.From = Walk::StartFor(options->walk.Seed);
  // The game's own lines stay in the report; the console shows the walk's.
  if (options->quiet) Engine::Logger::EnableConsole(false);
  // From here on an exception exits 1, as a walk with findings does; 2 is left to bad arguments
  // and failed merges.
  try {
    options->walk.Checks = Engine::ScreenCheckTable::Load(options->screenChecks);
    WalkReport report(options->out, options->walk.Seed, options->walk.Steps, options->walk.Faults,
                      options->walk.From.Name(), options->size.Name(), options->walk.Language, options->culture);
    if (options->screenFindingsPass) report.LetScreenFindingsPass();
    report.LostRequests(options->walk.LostRequests);
    std::cout << "explorer: seed " << options->walk.Seed << ", " << options->walk.Steps << " steps, faults "
              << options->walk.Faults << ", from " << options->walk.From.Name() << ", at " << options->size.Name()
              << (options->walk.Language.empty() ? std::string() : " in " + options->walk.Language)
              << (options->culture.empty() ? std::string() : " on a " + options->culture + " device") << ", report in "
              << options->out.string() << "\n";
    // These two outlive the block below. At its end the walk and then the game are destroyed,
    // before the contact sheet and the summary are written.
    int taken = 0;
    std::set<std::string> registered;
    {
      const auto& holds = options->walk.From.Holds;
      // The game is seeded from the same start the walk is given, so what the services offer
      // agrees with what the player holds: the total score event runs exactly when the start holds
      // TotalScoreEventEntered.
      const BootedGame::Seeds seeds{
          .TurnBasedArm = options->walk.From.TurnBased,
          .TotalScoreEventRunning =
              std::ranges::find(holds, Walk::Start::Holding::TotalScoreEventEntered) != holds.end()};
      // Stays empty on an ordinary walk. After a kill it feeds both the boot and, through Saved,
      // the walk's settings.
      std::optional<BootedGame::Kept> kept;
      if (options->afterKill) kept = BootedGame::Kept::Read(*options->afterKill / "kept.json");
      BootedGame game(options->paths, options->walk.Seed, seeds, options->size, options->culture, kept);
      if (options->simulatedAds) game.SimulateAds(*options->simulatedAds);
      // The even seeds' players refuse notifications when the first start asks: the game's own prompt comes later.
      if (options->walk.Seed % 2 == 0)
        Platform::AppPlatform::FirebaseMessaging::DefaultInstance().SetPermissionAnswer(
            Platform::AppPlatform::PushPermission::Denied);
      // A copy, because it is moved into the walk while options->walk is still read after the run.
      Walk::Settings settings = options->walk;
      if (kept) settings.SavedBeforeTheKill = kept->Saved;
      Walk walk(game, std::move(settings), report);
      taken = walk.Run();
      // An interrupted walk looks for what the interruption broke, not for what it reached.
      if (!options->walk.Interrupt && !options->afterKill) registered = walk.Registered();
      // The K of --interrupt counts these suspensions, so a run's number shows how far K can
      // usefully go for the same seed and options.
      std::cout << "explorer: suspensions " << Vevidu::Tools::Explorer::Interruption::SuspensionsSinceArmed() << "\n";
    }
    Vevidu::Tools::Explorer::WriteContactSheet(report.Pictures(), options->out / "contact-sheet.png");
    // For a walk with an interruption or after a kill, registered is still empty here, so Finish
    // gets no screens to hold the reached ones against.
    return report.Finish(registered, taken) ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "explorer: " << error.what() << "\n";
    return 1;
  }
}

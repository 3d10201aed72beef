// A two-hour session of matches and home visits, with every prompt the
// planner shows, its context and its recorded answer, kept as a golden file:
// once with the forced ad paced per template and once by a runtime table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "features/planner/InterstitialPlanner.h"
#include "features/planner/testing/PlannerTestWorld.h"
#include "match/testing/GoldenFile.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::PlannerTestWorld;

// The limit is tested only before a match starts. A match with its home visit takes 5 * 75 + 40 =
// 415 s, so 17 of them end at 7055 s and an 18th still runs in full, to 7470 s.
constexpr double kPlaySeconds = 2 * 60 * 60;
constexpr double kTurnSeconds = 75;
constexpr int kTurnsPerMatch = 5;
constexpr double kHomeSeconds = 40;
// Seconds between two showings of one template, as the session's pacing allows them.
constexpr double kSpacingSeconds = 600;
// The runtime table's bucket: an ad every fourth turn, or after 500 s.
constexpr int kRuntimeTurns = 4;
// At this session's pace four turns take at most 4 * 75 + 40 = 340 s, even with a home visit
// between them, so the turn count comes due before this interval does.
constexpr double kRuntimeInterval = 500;

// Content leaves the runtime verdict empty, so that the ad is paced like any other template;
// Runtime supplies a verdict from the turn and time counters.
enum class Pacing { Content, Runtime };

// Writes h:mm:ss and drops fractions of a second: 4035 becomes 1:07:15.
std::string Clock(double seconds) {
  const auto whole = static_cast<int>(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

// The session: the player's world, the pacing it runs under, and the transcript it writes.
class Session {
 public:
  // Connects the planner's services to this object. The callbacks capture `this`, so a session
  // must stay where it was built for as long as its planner may call them.
  explicit Session(Pacing pacing) : pacing_(pacing) {
    world_.Open({KnownETs::InterstitialAdEtid, KnownETs::FeatureIttInterrupt, KnownETs::FeatureRateApp,
                 KnownETs::IapSkipItsOffer, KnownETs::FeatureLowGemsOfferPrompt,
                 KnownETs::FeatureSubscriptionsInterstitial, KnownETs::FeaturePrizeWheel});
    // Longer than one turn of 75 s but shorter than two.
    world_.Planner.SetGlobalCoolDownSeconds(90);
    world_.InterstitialReady = true;
    world_.HighCpmRewardedReady = true;
    auto& s = world_.Planner.Services();
    s.Pacing = [this](std::int32_t etid) { return Paced(etid); };
    // The verdict is worked out afresh at each call from turnsSinceAd_ and lastAd_, and either
    // limit is enough to make an ad due.
    s.RuntimeFrequency = [this]() -> std::optional<RuntimeAdVerdict> {
      if (pacing_ != Pacing::Runtime) return std::nullopt;
      const bool due = turnsSinceAd_ >= kRuntimeTurns || Now() - lastAd_ >= kRuntimeInterval;
      return RuntimeAdVerdict{due, "Default_LowEngagement - 4 or 500s"};
    };
    // The time stored here is what Paced measures from. A forced ad also restarts both runtime
    // counters, whichever pacing is in use.
    s.RecordViewed = [this](const std::string&, std::int32_t etid) {
      lastShown_[etid] = Now();
      if (etid == KnownETs::InterstitialAdEtid) {
        turnsSinceAd_ = 0;
        lastAd_ = Now();
      }
    };
    s.RecordResult = [this](std::int32_t etid, bool result) {
      Line("  answer " + std::to_string(etid) + (result ? " accepted" : " declined"));
    };
    // Flags go into the world's player record, so later prompts see them. Setting rate_app also
    // sets has_done_rate_app_prompt to 1, whatever value was given.
    s.SetFlag = [this](const std::string& name, std::int32_t value) {
      (*world_.Bed.Record().mutable_flags())[name] = value;
      if (name == "rate_app") (*world_.Bed.Record().mutable_flags())["has_done_rate_app_prompt"] = 1;
    };
    s.ShowInterstitial = [this](game::AdPromptResult verdict, std::string, std::string context) {
      VideoAdDisplayResult ad;
      // The stand-in has no fill for every third request.
      ad.ShownSuccessfully = ad.FinishedSuccessfully = ++ads_ % 3 != 0;
      Line("  ad (" + context + ") " + (ad.FinishedSuccessfully ? "watched" : "no fill") +
           ", paced: " + verdict.Reason);
      return Engine::Task<VideoAdDisplayResult>::FromResult(ad);
    };
    // The templates opened above except the forced ad, which goes through ShowInterstitial. A
    // template added to one list belongs in the other too.
    for (const std::int32_t etid : {KnownETs::FeatureIttInterrupt, KnownETs::FeatureRateApp, KnownETs::IapSkipItsOffer,
                                    KnownETs::FeatureLowGemsOfferPrompt, KnownETs::FeatureSubscriptionsInterstitial,
                                    KnownETs::FeaturePrizeWheel}) {
      s.Presentations[etid] = [this, etid](const InterstitialResult&) {
        // Every other prompt of the player's own is taken.
        const bool taken = ++prompts_ % 2 == 0;
        Line("  shown " + std::to_string(etid) + (taken ? ", taken" : ", closed"));
        return Engine::Task<bool>::FromResult(taken);
      };
    }
  }

  std::string Play() {
    // The balance falls by 4 a match, so it is 36 after the first and reaches 0 after the tenth,
    // where it stays.
    world_.SetCoins(40);
    int match = 0;
    while (Now() < kPlaySeconds) {
      ++match;
      const bool classic = match % 2 == 1;
      for (int turn = 1; turn <= kTurnsPerMatch; ++turn) {
        Advance(kTurnSeconds);
        ++turnsSinceAd_;
        // Odd matches are classic and ask once more in their third turn. This comes before the
        // turn's own request and at the same clock time, so the order of the two matters to the
        // transcript.
        if (classic && turn == 3)
          Ask("match " + std::to_string(match) + " after_6",
              [this] { return world_.Planner.GetMatchMiddlePrompt("after_6"); });
        const char* context = classic ? "match_round_over" : "match_turn_finished";
        Ask("match " + std::to_string(match) + " turn " + std::to_string(turn),
            [this, context] { return world_.Planner.GetMatchPrompt(context); });
      }
      // Each match costs coins until the low-balance offers come due.
      world_.SetCoins(std::max(0, 40 - 4 * match));
      Advance(kHomeSeconds);
      Ask("home after match " + std::to_string(match), [this] { return world_.Planner.GetAutoHomeScenePrompt(); });
    }
    return transcript_.str();
  }

 private:
  double Now() const { return world_.RealTime - start_; }
  void Advance(double seconds) { world_.Advance(seconds); }
  void Line(const std::string& text) { transcript_ << text << "\n"; }

  // A template that has not been shown yet may show at once. The limit is inclusive: exactly 600 s
  // after the last showing is enough.
  game::AdPromptResult Paced(std::int32_t etid) const {
    const auto last = lastShown_.find(etid);
    game::AdPromptResult verdict;
    verdict.ShouldShow = last == lastShown_.end() || Now() - last->second >= kSpacingSeconds;
    verdict.Reason = verdict.ShouldShow ? "spacing over" : "too soon";
    return verdict;
  }

  // Asks the planner for a prompt and displays it. A moment without a prompt writes nothing, so
  // the transcript lists only the moments that had one.
  void Ask(const std::string& moment, const std::function<std::shared_ptr<InterstitialResult>()>& entry) {
    std::shared_ptr<InterstitialResult> prompt = entry();
    if (prompt == nullptr) return;
    // Written before Display, because the callbacks run during it add their indented lines under
    // this one.
    Line(Clock(Now()) + " " + moment + ": " + std::to_string(prompt->EntityTemplateId) + " (" + prompt->Context + ")");
    // The presentation callbacks return tasks that are already finished, so the session needs no
    // event loop to get its result.
    const bool shown = world_.Planner.Display(prompt, true).Result();
    Line(std::string("  display ") + (shown ? "true" : "false"));
  }

  PlannerTestWorld world_;
  Pacing pacing_;
  // Reads world_, so it must stay declared after it: members are initialized in the order of their
  // declaration.
  double start_ = world_.RealTime;
  std::map<std::int32_t, double> lastShown_;
  int turnsSinceAd_ = 0;
  // Zero is the start of the session, so the first interval is counted from there.
  double lastAd_ = 0;
  int ads_ = 0;
  int prompts_ = 0;
  std::ostringstream transcript_;
};

TEST(PlannerTranscriptTest, ATwoHourSessionMatchesItsGoldenTranscript) {
  // Each part gets a new session, so clock, coins and counters start over and the two parts differ
  // by pacing alone.
  std::string transcript = "# Paced per template\n" + Session(Pacing::Content).Play();
  transcript += "\n# Runtime table\n" + Session(Pacing::Runtime).Play();
  const std::string difference =
      Testing::GoldenFile::Check(std::string(VEVIDU_PLANNER_TESTDATA_DIR) + "/planner_session.txt", transcript);
  // An empty difference means the transcript equals the golden file.
  EXPECT_EQ(difference, "");
}

TEST(PlannerTranscriptTest, TheGoldenCheckCatchesAChangedPrompt) {
  std::string transcript = "# Paced per template\n" + Session(Pacing::Content).Play();
  transcript += "\n# Runtime table\n" + Session(Pacing::Runtime).Play();
  const std::size_t at = transcript.find("answer");
  // Without a recorded answer there would be nothing to alter, and replace would throw on npos.
  ASSERT_NE(at, std::string::npos);
  // The trailing space keeps the replacement at six characters, so `at + 6` below still marks the
  // end of the changed word and the original text can be put together again.
  transcript.replace(at, 6, "reply ");
  EXPECT_NE(Testing::GoldenFile::Diff(transcript, transcript.substr(0, at) + "answer" + transcript.substr(at + 6)), "");
}

}  // namespace
}  // namespace Vevidu::Game

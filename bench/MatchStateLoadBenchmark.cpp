// The match manager's load of a match-state block as the initial social
// reply and every refresh carry it: 200 matches and 400 profiles, from the
// parsed block and from its text.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/testing/MatchObjects.h"

namespace {

using Vevidu::Common::JsonValue;
namespace Social = Vevidu::Services::Social;

constexpr std::int64_t kMe = 42;

// `ownRules`: every match carries its format rules, so none logs the shared
// format's description (an error-level line, whose stack capture dominates).
JsonValue Block(bool ownRules = false) {
  std::vector<std::pair<std::string, std::int64_t>> matches;
  for (int i = 0; i < 200; ++i) matches.emplace_back("match-" + std::to_string(i), 10'000 + i);
  JsonValue block = Social::MatchObjects::MatchState(kMe, matches);
  if (ownRules) {
    for (auto& [id, match] : block["MatchData"].items()) match["FormatRules"] = block["Formats"]["Default"];
  }
  // As many other players again: friends and recent opponents come along.
  for (int i = 0; i < 200; ++i) {
    block["PlayerProfiles"][std::to_string(20'000 + i)] = Social::MatchObjects::Profile(20'000 + i);
  }
  return block;
}

// A manager that knows the formats, over a social client with a profile cache.
struct Loader {
  Loader() {
    Engine::Logger::EnableConsole(false);
    social.CreateProfiles();
    Social::InitSocialResult init;
    init.RawResponse = JsonValue{{"MatchState", JsonValue{{"Formats", Block()["Formats"]}}}};
    (void)manager.Init(social, init, nullptr);
  }
  Vevidu::Common::HttpRequestManager requests;
  Social::SocialManager social{requests};
  Social::MatchManager manager;
};

void BM_LoadMatchStateBlock(benchmark::State& state) {
  Loader loader;
  const JsonValue block = Block(state.range(0) != 0);
  for (auto _ : state) {
    loader.manager.LoadRawMatchData(block, true);
    benchmark::DoNotOptimize(loader.manager.AllMatches().size());
  }
}
BENCHMARK(BM_LoadMatchStateBlock)->Arg(0)->Arg(1)->ArgName("ownRules")->Unit(benchmark::kMillisecond);

// The refresh reads its reply text first.
void BM_ParseAndLoadMatchStateBlock(benchmark::State& state) {
  Loader loader;
  const std::string text = Block().dump();
  for (auto _ : state) {
    loader.manager.LoadRawMatchData(Vevidu::Common::Json::Deserialize(text), true);
    benchmark::DoNotOptimize(loader.manager.AllMatches().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndLoadMatchStateBlock)->Unit(benchmark::kMillisecond);

}  // namespace

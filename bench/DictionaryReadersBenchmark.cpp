// The plain JSON readers: the typed readers on a service reply, and parsing,
// beside it, a typical reply and an object of 80,000 members (linear in the
// member count; a lookup in it is one hash).

#include <benchmark/benchmark.h>

#include <string>

#include "common/DictionaryExtensions.h"
#include "common/Utilities.h"

namespace {

using Vevidu::Common::DictionaryExtensions;
using Vevidu::Common::Json;
using Vevidu::Common::JsonValue;

// A reply of the size and shape the services send: a result header, a few
// scalars, a list of records and a nested settings object.
std::string TypicalReply() {
  std::string text = R"({"Successful": true, "ErrorCode": 0, "SessionId": "5f0c2a9e-1b7d-4c3e-9a51-0d6e2f4b8c17",
    "PlayerId": 1234567890123, "ServerTime": 1766790000, "Settings": {"chatEnabled": true, "maxFriends": 200,
    "motd": "Welcome back", "ratios": [0.5, 0.25, 0.125]}, "Matches": [)";
  for (int i = 0; i < 20; ++i) {
    if (i > 0) text += ", ";
    text += R"({"MatchId": "m-)" + std::to_string(i) + R"(", "Opponent": )" + std::to_string(9000 + i) +
            R"(, "Score": )" + std::to_string(100 + i) + R"(, "Finished": false, "Turns": [1, 2, 3]})";
  }
  return text + "]}";
}

std::string ObjectOfMembers(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += "\"key_" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + "\"last\": 0}";
}

// The scalar readers sit on the path of every service reply: one lookup and a kind test each.
void BM_ScalarReadersOnAReply(benchmark::State& state) {
  const auto reply = Json::Deserialize(R"({"Successful": true, "ErrorCode": 0, "SessionId": "s-1",
    "PlayerId": 1234567890123, "Coins": 250, "Ratio": 0.75, "Name": "Ada", "Level": 12})");
  for (auto _ : state) {
    benchmark::DoNotOptimize(DictionaryExtensions::SafeGetBool(reply, "Successful"));
    benchmark::DoNotOptimize(DictionaryExtensions::SafeGetInt(reply, "ErrorCode", 1000));
    benchmark::DoNotOptimize(DictionaryExtensions::SafeGetLong(reply, "PlayerId"));
    benchmark::DoNotOptimize(DictionaryExtensions::SafeGetInt(reply, "Level"));
    benchmark::DoNotOptimize(DictionaryExtensions::SafeGetFloat(reply, "Ratio"));
    benchmark::DoNotOptimize(DictionaryExtensions::SafeGetInt(reply, "Missing", 7));
  }
}
BENCHMARK(BM_ScalarReadersOnAReply);

void BM_IntListReader(benchmark::State& state) {
  const auto reply = Json::Deserialize(R"({"Ids": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]})");
  for (auto _ : state) benchmark::DoNotOptimize(DictionaryExtensions::SafeGetIntList(reply, "Ids"));
}
BENCHMARK(BM_IntListReader);

void BM_ParseATypicalReply(benchmark::State& state) {
  const std::string text = TypicalReply();
  for (auto _ : state) benchmark::DoNotOptimize(Json::Deserialize(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseATypicalReply)->Unit(benchmark::kMicrosecond);

// The reader that makes every number a double.
void BM_ParseJsonOfATypicalReply(benchmark::State& state) {
  const std::string text = TypicalReply();
  for (auto _ : state) benchmark::DoNotOptimize(Vevidu::Common::Utilities::ParseJson(text));
}
BENCHMARK(BM_ParseJsonOfATypicalReply)->Unit(benchmark::kMicrosecond);

// The goal: at most 50 ms.
void BM_ParseAnObjectOf80000Members(benchmark::State& state) {
  const std::string text = ObjectOfMembers(80'000);
  for (auto _ : state) benchmark::DoNotOptimize(Json::Deserialize(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAnObjectOf80000Members)->Unit(benchmark::kMillisecond);

// The floor beside it: the same text as one list, which the parser fills without any key lookup.
void BM_ParseAListOf80000Pairs(benchmark::State& state) {
  std::string text = ObjectOfMembers(80'000);
  text.front() = '[';
  text.back() = ']';
  for (char& c : text) {
    if (c == ':') c = ',';
  }
  for (auto _ : state) benchmark::DoNotOptimize(Json::Deserialize(text));
}
BENCHMARK(BM_ParseAListOf80000Pairs)->Unit(benchmark::kMillisecond);

void BM_LookupInAnObjectOf80000Members(benchmark::State& state) {
  const JsonValue object = Json::Deserialize(ObjectOfMembers(80'000));
  int i = 0;
  const std::string keys[] = {"key_0", "key_39999", "key_79999", "missing"};
  for (auto _ : state) benchmark::DoNotOptimize(DictionaryExtensions::SafeGetLong(object, keys[i++ & 3]));
}
BENCHMARK(BM_LookupInAnObjectOf80000Members);

}  // namespace

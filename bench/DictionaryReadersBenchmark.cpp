#include <benchmark/benchmark.h>

#include "common/DictionaryExtensions.h"

namespace {

using Vevidu::Common::DictionaryExtensions;
using Vevidu::Common::Json;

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

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;

// One frame's update of 10 000 float tweens through a getter and a setter, looping without end.
void BM_UpdateFloatTweens(benchmark::State& state) {
  auto& runner = Engine::Tweens::Main();
  runner.Reset();
  std::vector<float> values(kTweens);
  for (auto& value : values) {
    Engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1, 1)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    runner.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  runner.Reset();
}
BENCHMARK(BM_UpdateFloatTweens);

// The same with anchored-position tweens of 10 000 nodes, each checked for being destroyed.
void BM_UpdateNodeTweens(benchmark::State& state) {
  auto& runner = Engine::Tweens::Main();
  runner.Reset();
  std::vector<std::shared_ptr<Engine::Node>> nodes;
  nodes.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    nodes.push_back(Engine::Node::CreateDetached("Card"));
    Engine::PropertyTweens::AnchorPos(*nodes.back(), {300, 200}, 1).SetLoops(-1, Engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    runner.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(nodes.front()->Rect().AnchoredPosition());
  }
  runner.Reset();
}
BENCHMARK(BM_UpdateNodeTweens);

}  // namespace

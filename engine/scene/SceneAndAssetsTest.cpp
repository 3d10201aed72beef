/*
 * Runs the scene manager and the asset store against a real harness. The scene test registers a
 * builder, loads it twice and steps frames to see when the old roots go and the new ones appear.
 * The asset tests write a small picture and a text file to a directory, add it as a root and look
 * them up by path without an extension.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"

namespace Engine {
namespace {

class Marker : public Component {
  ENGINE_COMPONENT(Marker)
 public:
  std::vector<std::string>* trace = nullptr;

 protected:
  // Leaves a line in the shared trace, so a test can tell which roots were destroyed and how
  // often.
  void OnDestroy() override {
    if (trace) trace->push_back(Name() + " destroyed");
  }
};

TEST(SceneManagerTest, ALoadTakesEffectNextFrameAndPersistentRootsSurvive) {
  std::vector<std::string> trace;  // before the harness: its teardown still reports into it
  Harness harness;
  int builds = 0;
  SceneManager::Main().Register("Main", [&] {
    ++builds;
    Node::Create("FrameLoop").AddComponent<Marker>().trace = &trace;
  });
  ASSERT_TRUE(SceneManager::Main().Load("Main"));
  // Load has just noted the name; the builder runs inside the next frame.
  EXPECT_EQ(builds, 0);
  harness.Frame();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(SceneManager::Main().ActiveScene(), "Main");
  Node& transition = Node::Create("TransitionCanvas");
  transition.MarkPersistent();
  SceneManager::Main().Load("Main");  // a restart loads the boot scene again
  harness.Frame();
  // One entry: the first FrameLoop went, while the one built by the second load is still alive and
  // is the single match counted below.
  EXPECT_EQ(trace, (std::vector<std::string>{"FrameLoop destroyed"}));
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(harness.Find("TransitionCanvas").Exists());
  EXPECT_EQ(harness.Find("FrameLoop").Count(), 1);
  EXPECT_FALSE(SceneManager::Main().Load("DecorationScene"));
}

class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() : root(Files::DataPath("assets")) {
    Files::CreateDirectory(root / "UI" / "Icons");
    auto texture = Texture::Create(4, 2);
    texture->Fill(Color(1, 0, 0, 1));
    texture->SavePng(root / "UI" / "Icons" / "Coin.png");
    Files::WriteAllText(root / "ad_configuration.json", R"({"placements": []})");
    Assets::Main().AddRoot(root);
  }
  // Declared before root, because root's initial value calls Files::DataPath and the harness must
  // have set up its own data directory by then.
  Harness harness;
  std::filesystem::path root;
};

TEST_F(AssetsTest, LoadsTypedAssetsByPathOnceEach) {
  auto sprite = Assets::Main().LoadSprite("UI/Icons/Coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 4, 2));
  EXPECT_EQ(Assets::Main().LoadSprite("UI/Icons/Coin"), sprite);
  EXPECT_EQ(Assets::Main().LoadTexture("UI/Icons/Coin"), sprite->GetTexture());
  EXPECT_EQ(Assets::Main().KindAt("UI/Icons/Coin"), Assets::Kind::Texture);
  auto text = Assets::Main().LoadText("ad_configuration");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), R"({"placements": []})");
  EXPECT_EQ(Assets::Main().KindAt("ad_configuration"), Assets::Kind::Text);
  EXPECT_EQ(Assets::Main().LoadSprite("UI/Icons/Missing"), nullptr);
  EXPECT_EQ(Assets::Main().KindAt("UI/Icons/Missing"), std::nullopt);
}

TEST_F(AssetsTest, RegisteredAssetsComeFirstAndPathsStayInsideTheirRoots) {
  auto placeholder = Sprite::FromTexture(Texture::Create(2, 2));
  Assets::Main().Register("UI/Icons/Coin", placeholder);
  // Coin.png is still on disk, so this shows the registered sprite winning over the file.
  EXPECT_EQ(Assets::Main().LoadSprite("UI/Icons/Coin"), placeholder);
  EXPECT_EQ(Assets::Main().KindAt("UI/Icons/Coin"), Assets::Kind::Sprite);
  // Sits beside the assets root, where two of the climbing paths below would find it; a null
  // result therefore means the path was refused, not that the file was absent.
  Files::WriteAllText(root.parent_path() / "secret.json", "{}");
  for (const char* path : {"../secret", "/etc/passwd", "UI/../../secret", ""}) {
    EXPECT_EQ(Assets::Main().LoadText(path), nullptr) << path;
  }
}

}  // namespace
}  // namespace Engine

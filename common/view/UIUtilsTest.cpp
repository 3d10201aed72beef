/*
 * Checks the picture loaders, sprite setters, layout helpers, release functions and hierarchy
 * queries inside an engine harness with registered templates. The fixture's two fakes install
 * themselves in the service locator: one supplies profile data and signed URLs, the other records
 * image requests and answers them at once or when the test says so. Immediate answers let a test
 * read a loader's result right after the call; a held download or a deferred destruction needs
 * further steps. Loaded nodes go under the fixture's slot, whose size and layer they are expected
 * to take on.
 */
#include "common/view/UIUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/view/IProfileImageCache.h"
#include "common/view/IProfileManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RawImage.h"
#include "game/templates/content_common.pb.h"

namespace Vevidu::Common {
namespace {

using Engine::Node;

// Answers at once from public fields, which a test sets before it calls a loader.
class FakeProfiles : public IProfileManager {
 public:
  FakeProfiles() { Game::ServiceLocator::SetProfiles(this); }
  std::vector<std::string> AvailableProfileImages() const override { return available; }
  const PlayerProfile& Me() const override { return me; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return reported; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t playerId) override {
    urlRequests.push_back(playerId);
    return Engine::Task<std::optional<std::string>>::FromResult(signedUrl);
  }

  std::vector<std::string> available;
  // Differs from the ids of the profiles under test, so none of them is the player's own.
  PlayerProfile me{.PlayerId = 1};
  std::vector<std::int64_t> reported;
  std::optional<std::string> signedUrl = "https://storage.example/photo/42?sig=abc";
  std::vector<std::int64_t> urlRequests;
};

class FakeImageCache : public IProfileImageCache {
 public:
  FakeImageCache() { Game::ServiceLocator::SetProfileImages(this); }
  Engine::Task<std::shared_ptr<Engine::Texture>> LoadProfileImage(std::string url, std::optional<std::string> key,
                                                                  std::optional<std::string> id) override {
    // Written as "url | key | id", with "-" for an absent key or id, so one string comparison
    // covers the whole request.
    requests.push_back(url + " | " + key.value_or("-") + " | " + id.value_or("-"));
    // While held, the caller gets an unfinished task, which the test completes through `pending`.
    if (!hold) return Engine::Task<std::shared_ptr<Engine::Texture>>::FromResult(texture);
    return pending.emplace_back().GetTask();
  }
  // Not square, so swapped width and height would show in the sprite's rectangle.
  std::shared_ptr<Engine::Texture> texture = Engine::Texture::Create(64, 32);
  bool hold = false;
  std::vector<Engine::Promise<std::shared_ptr<Engine::Texture>>> pending;
  std::vector<std::string> requests;
};

class UIUtilsTest : public ::testing::Test {
 protected:
  UIUtilsTest() {
    for (const char* path :
         {"AvatarIcons/Avatar_Anon", "AvatarIcons/Avatar_Fox", "AvatarIcons/Avatar_Owl", "UI/TeamEmblems/Shield"}) {
      // 80x80 differs from the 200x200 slot, so a size check can tell that a loader stretched the
      // picture.
      Engine::TemplateRegistry::Main().Register(
          path, [](Engine::NodeBuilder& root) { root.Size(80, 80).Image(Engine::Color::White()); });
    }
    // The holder has an Image, so downloads take the sprite branch of the loader and not the
    // RawImage one.
    Engine::TemplateRegistry::Main().Register("AvatarIcons/Avatar_Custom", [](Engine::NodeBuilder& root) {
      root.Size(80, 80).Image(Engine::Color::White());
    });
    parent = &Node::Create("Slot");
    parent->Rect().SetSizeDelta({200, 200});
    parent->SetLayer(5);
  }
  // The picture a loader made under the slot.
  static std::string Shown(const Engine::Task<Node*>& task) {
    // An unfinished or failed task reads the same as a null node. Otherwise the name is the last
    // part of the asset path, such as "Avatar_Fox".
    if (!task.IsCompletedSuccessfully() || !task.Result()) return "(nothing)";
    return task.Result()->Name();
  }

  // Members are constructed in this order and destroyed in reverse. The fakes register with the
  // locator in their constructors, so `hubs` stands before them.
  Engine::Harness harness;
  Engine::TestLogSink log;
  Game::HubScope hubs;
  FakeProfiles profiles;
  FakeImageCache images;
  Node* parent = nullptr;
};

TEST_F(UIUtilsTest, ThePictureOfAPlayerFollowsItsProfile) {
  struct Case {
    const char* name;
    PlayerProfile profile;
    std::vector<std::string> available;
    std::vector<std::int64_t> reported;
    const char* expected;
    // Whether the image cache was asked at all, which separates a local asset from a downloaded
    // picture.
    bool downloads;
  };
  // The reported photo shows the fallback order: id 42 is in `reported`, so the first name on
  // offer, "Owl", is used and not "Fox". With nothing on offer, as in the case after it, the
  // anonymous icon appears.
  const Case cases[] = {
      {"canned, spaces trimmed", {.PlayerId = 7, .AvatarUrl = "Avatar:  Fox "}, {}, {}, "Avatar_Fox", false},
      {"canned, unknown name", {.PlayerId = 7, .AvatarUrl = "Avatar:Bear"}, {}, {}, "Avatar_Anon", false},
      {"canned, empty name", {.PlayerId = 7, .AvatarUrl = "Avatar:"}, {}, {}, "Avatar_Anon", false},
      {"bot with a canned file name",
       {.PlayerId = 8, .AvatarUrl = "https://cdn.example/bots/Avatar_Owl.png", .IsBot = true},
       {},
       {},
       "Avatar_Owl",
       false},
      {"bot whose URL has no slash",
       {.PlayerId = 8, .AvatarUrl = "Avatar_Owl.png", .IsBot = true},
       {},
       {},
       "Avatar_Custom",
       true},
      {"bot with another file name",
       {.PlayerId = 8, .AvatarUrl = "https://cdn.example/bots/owl.png", .IsBot = true},
       {},
       {},
       "Avatar_Custom",
       true},
      {"a picture URL", {.PlayerId = 9, .AvatarUrl = "https://pics.example/9.png"}, {}, {}, "Avatar_Custom", true},
      {"uploaded, may show",
       {.PlayerId = 42, .AvatarUrl = "profile_picture", .ProfilePictureTimestamp = 1700000000},
       {},
       {},
       "Avatar_Custom",
       true},
      {"uploaded, reported by me, canned offered",
       {.PlayerId = 42, .AvatarUrl = "profile_picture", .ProfilePictureTimestamp = 1700000000},
       {"Owl", "Fox"},
       {42},
       "Avatar_Owl",
       false},
      {"uploaded, too many reports, none offered",
       {.PlayerId = 42,
        .AvatarUrl = "profile_picture",
        .ProfilePictureTimestamp = 1700000000,
        .ProfilePictureReports = 2},
       {},
       {},
       "Avatar_Anon",
       false},
      {"uploaded, never uploaded", {.PlayerId = 42, .AvatarUrl = "profile_picture"}, {}, {}, "Avatar_Anon", false},
  };
  for (const auto& c : cases) {
    profiles.available = c.available;
    profiles.reported = c.reported;
    // The fakes live through the whole loop, so a request left from an earlier case would count
    // for this one.
    images.requests.clear();
    auto task = UIUtils::LoadPlayerProfileIcon(c.profile, parent);
    EXPECT_EQ(Shown(task), c.expected) << c.name;
    EXPECT_EQ(!images.requests.empty(), c.downloads) << c.name;
  }
}

TEST_F(UIUtilsTest, AnUploadedPhotoIsLookedUpByPlayerAndTimestamp) {
  const PlayerProfile profile{.PlayerId = 42, .AvatarUrl = "profile_picture", .ProfilePictureTimestamp = 1700000000};
  auto task = UIUtils::LoadCustomProfilePicture(profile, parent);
  ASSERT_EQ(Shown(task), "Avatar_Custom");
  EXPECT_EQ(profiles.urlRequests, (std::vector<std::int64_t>{42}));
  // The signed URL is what gets downloaded, while key and id come from the player and the
  // timestamp.
  EXPECT_EQ(images.requests,
            (std::vector<std::string>{"https://storage.example/photo/42?sig=abc | profile_image_42 | 1700000000"}));
  // Without a signed URL the cache is still asked, so a photo it keeps is shown.
  profiles.signedUrl.reset();
  images.requests.clear();
  // The task can be dropped here: the fakes answer at once, so the request is recorded before the
  // call returns.
  UIUtils::LoadCustomProfilePicture(profile, parent);
  EXPECT_EQ(images.requests, (std::vector<std::string>{"profile_picture | profile_image_42 | 1700000000"}));
}

TEST_F(UIUtilsTest, ADownloadedPictureBecomesAWholeTextureSpriteInTheHolder) {
  auto task = UIUtils::LoadCustomIcon(std::string("https://pics.example/9.png"), parent);
  ASSERT_EQ(Shown(task), "Avatar_Custom");
  Node& holder = *task.Result();
  EXPECT_EQ(holder.Parent(), parent);
  auto sprite = holder.GetComponent<Engine::Image>()->GetSprite();
  ASSERT_TRUE(sprite);
  // The same texture object, uncut: the rectangle below spans its full 64x32 pixels.
  EXPECT_EQ(sprite->GetTexture(), images.texture);
  EXPECT_EQ(sprite->GetRect(), Engine::Rect(0, 0, 64, 32));
  EXPECT_EQ(sprite->Pivot(), Engine::Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100);
  // Placed to fill the slot, on its layer.
  EXPECT_EQ(holder.Rect().Size(), Engine::Vec2(200, 200));
  EXPECT_EQ(holder.Layer(), 5);
}

TEST_F(UIUtilsTest, FailedDownloadsLeaveAnEmptyHolder) {
  auto empty = UIUtils::LoadCustomIcon(std::string(), parent);
  EXPECT_EQ(Shown(empty), "Avatar_Custom");
  EXPECT_EQ(log.Matching("Failed to fetch texture, url is empty").size(), 1u);
  // A null texture plays the failed download; the holder is still returned, its image without a
  // sprite.
  images.texture = nullptr;
  auto failed = UIUtils::LoadCustomIcon(std::string("https://pics.example/404.png"), parent);
  EXPECT_EQ(Shown(failed), "Avatar_Custom");
  EXPECT_EQ(failed.Result()->GetComponent<Engine::Image>()->GetSprite(), nullptr);
  EXPECT_EQ(log.Matching("Failed to fetch texture from https://pics.example/404.png").size(), 1u);
}

TEST_F(UIUtilsTest, AHolderDestroyedDuringTheDownloadGetsNothing) {
  images.hold = true;
  auto task = UIUtils::LoadCustomIcon(std::string("https://pics.example/9.png"), parent);
  ASSERT_FALSE(task.IsCompleted());
  // Destroy takes effect at the end of the frame, so a frame must run before the download is
  // answered. The holder under the slot goes with its parent.
  Engine::Object::Destroy(parent);
  harness.Frame();
  images.pending.front().SetResult(Engine::Texture::Create(8, 8));
  // The loader resumes inside SetResult, finds its holder gone and returns null instead of a dead
  // node.
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), nullptr);
}

TEST_F(UIUtilsTest, MissingAssetsFallBackToTheAnonymousIconOrNothing) {
  EXPECT_EQ(Shown(UIUtils::LoadEmblem("Shield", parent)), "Shield");
  // The emblem path is tried before the fallback, which accounts for the one logged failure below.
  EXPECT_EQ(Shown(UIUtils::LoadEmblem("Unknown", parent)), "Avatar_Anon");
  EXPECT_EQ(log.Matching("Failed to load asset at path UI/TeamEmblems/Unknown").size(), 1u);
  // Emptying both the registry and the cache leaves not even the anonymous icon or the custom
  // holder to create.
  Engine::TemplateRegistry::Main().Reset();
  Engine::Assets::Main().ClearCache();
  EXPECT_EQ(Shown(UIUtils::LoadAnonIcon(parent)), "(nothing)");
  EXPECT_EQ(Shown(UIUtils::LoadCustomIcon(std::string("https://x"), parent)), "(nothing)");
}

TEST_F(UIUtilsTest, SpritesFromAssetsAndTemplates) {
  auto& image = Node::Create("Icon").AddComponent<Engine::Image>();
  auto gem = Engine::Sprite::FromTexture(Engine::Texture::Create(4, 4));
  Engine::Assets::Main().Register("UI/Icons/Gem", gem);
  game::AssetRef ref;
  ref.set_path("UI/Icons/Gem");
  // Only the path of the reference is used, so this value must have no effect.
  ref.set_bundle_id("ignored");
  auto set = UIUtils::SetSprite(&image, &ref);
  ASSERT_TRUE(set.IsCompleted());  // asynchronous in form only
  EXPECT_EQ(set.Result(), gem);
  EXPECT_EQ(image.GetSprite(), gem);
  EXPECT_EQ(UIUtils::SetSprite(&image, static_cast<const game::AssetRef*>(nullptr)).Result(), nullptr);
  EXPECT_EQ(log.Matching("Can't set icon, asset ref was null").size(), 1u);
  EXPECT_EQ(UIUtils::SetSprite(&image, std::string("UI/Icons/Missing")).Result(), nullptr);
  // A failed load keeps the sprite that was set before.
  EXPECT_EQ(image.GetSprite(), gem);

  auto fox = Engine::Sprite::FromTexture(Engine::Texture::Create(2, 2));
  // Replaces the fixture's template with one whose sprite is known; the cache is cleared so that
  // the new one is read.
  Engine::TemplateRegistry::Main().Register("AvatarIcons/Avatar_Fox",
                                            [fox](Engine::NodeBuilder& root) { root.Image(fox); });
  Engine::Assets::Main().ClearCache();
  EXPECT_EQ(UIUtils::SetSpriteFromTemplate(&image, "AvatarIcons/Avatar_Fox").Result(), fox);
  EXPECT_EQ(image.GetSprite(), fox);
  EXPECT_FALSE(harness.Find("**/Avatar_Fox").Exists());  // no instance was made
}

TEST_F(UIUtilsTest, SetParentScaleToFitKeepsTheAspectInsideTheParent) {
  struct Case {
    Engine::Vec2 own, outer;
    float expected;
  };
  // The limiting axis varies: min(0.5, 1) is set by the width, min(2, 4) by the width while
  // enlarging, min(1, 0.25) by the height.
  const Case cases[] = {{{200, 100}, {100, 100}, 0.5f}, {{50, 50}, {100, 200}, 2}, {{100, 400}, {100, 100}, 0.25f}};
  for (const auto& c : cases) {
    Node& outer = Node::Create("Outer");
    outer.Rect().SetSizeDelta(c.outer);
    Node& own = Node::Create("Own");
    own.Rect().SetSizeDelta(c.own);
    // Starts off centre, so that the reset to (0, 0) can be seen.
    own.Rect().SetAnchoredPosition({30, 40});
    UIUtils::SetParentScaleToFit(own, outer);
    EXPECT_EQ(own.Parent(), &outer);
    EXPECT_EQ(own.Rect().AnchoredPosition(), Engine::Vec2(0, 0));
    EXPECT_EQ(own.Rect().LocalScale(), Engine::Vec3(c.expected, c.expected, 1));
  }
}

TEST_F(UIUtilsTest, ReleasingRunTimePictures) {
  auto& image = Node::Create("Photo").AddComponent<Engine::Image>();
  auto texture = Engine::Texture::Create(16, 16);
  auto sprite = Engine::Sprite::FromTexture(texture);
  image.SetSprite(sprite);
  UIUtils::DestroyImageRefs(&image);
  EXPECT_EQ(image.GetSprite(), nullptr);
  EXPECT_TRUE(sprite->IsDestroyed());
  EXPECT_TRUE(texture->IsDestroyed());
  // The component outlives the call until the end of the frame, so a reference can still be taken
  // here and must be empty after one frame.
  Engine::Ref<Engine::Image> imageRef(image);
  harness.Frame();
  EXPECT_FALSE(imageRef);

  auto& raw = Node::Create("Raw").AddComponent<Engine::RawImage>();
  auto rawTexture = Engine::Texture::Create(8, 8);
  raw.SetTexture(rawTexture);
  UIUtils::DestroyTextureImageRefs(&raw);
  EXPECT_TRUE(rawTexture->IsDestroyed());
  EXPECT_EQ(raw.GetTexture(), nullptr);
  // Releasing nothing is allowed: these calls must return without effect.
  UIUtils::DestroyTextureImageRefs(nullptr);
  UIUtils::DestroySpriteRefs(nullptr);
  UIUtils::DestroyTextureRefs(nullptr);
}

TEST_F(UIUtilsTest, QuestionsAboutTheHierarchy) {
  Node& top = Node::Create("Top");
  Node& a = Node::Create("A", &top);
  // An empty name still adds its separator, hence the double slash in the path below.
  Node& b = Node::Create("", &a);
  Node& c = Node::Create("C", &b);
  EXPECT_EQ(UIUtils::GetViewObjectStackString(&c), "Top/A//C");
  EXPECT_EQ(UIUtils::GetRootViewObject(&c), &top);
  EXPECT_EQ(UIUtils::GetRootViewObject(&top), &top);
  EXPECT_EQ(UIUtils::GetPenultimateRootViewObject(&c), &a);  // three levels below the top
  EXPECT_EQ(UIUtils::GetPenultimateRootViewObject(&a), &a);
  // The topmost node has nothing above it to stop below, so it is its own answer.
  EXPECT_EQ(UIUtils::GetPenultimateRootViewObject(&top), &top);
}

}  // namespace
}  // namespace Vevidu::Common

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "player/ports/MOTD.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Image;
class Texture;
}  // namespace Engine

namespace Vevidu::Game {

class Carousel;
class CarouselDot;
class TextLabel;

// Loads a picture by its URL; null when it cannot.
using MOTDPictureLoader = std::function<Engine::Task<std::shared_ptr<Engine::Texture>>(std::string url)>;

// One page of the carousel, laid out for one page template: records the
// message as seen, grants its reward on opening or through its button, and
// follows the player's rewarded list each frame.
class MOTDLayoutTemplate : public Engine::Component {
  ENGINE_COMPONENT(MOTDLayoutTemplate)
  ENGINE_REFS(Engine::Component, ActionButton, ActionLabel, RewardsSection, CurrencyAmount, CurrencyRewardLabel,
              IconContainer, RewardCheckMark, BodyText, Image, LoadingState)
 public:
  // Opens the support mail for a "Support" page's button; the shell fills
  // this in. Left empty, the button only counts its click.
  static std::function<void()> SupportMail;

  MOTDTemplateType ForTemplate = MOTDTemplateType::Body;
  Engine::Ref<Engine::Node> ActionButton;
  Engine::Ref<TextLabel> ActionLabel;
  Engine::Ref<Engine::Node> RewardsSection;
  Engine::Ref<TextLabel> CurrencyAmount;
  Engine::Ref<TextLabel> CurrencyRewardLabel;
  // Where the first reward's icon is placed.
  Engine::Ref<Engine::Node> IconContainer;
  Engine::Ref<Engine::Node> RewardCheckMark;
  Engine::Ref<TextLabel> BodyText;
  Engine::Ref<Engine::Image> Image;
  Engine::Ref<Engine::Node> LoadingState;

  void Layout(const MOTD& motd, const MOTDPictureLoader& loadPicture);
  void OnActionButtonClicked();
  bool ShouldShowHeader() const { return true; }
  bool ShouldShowPostDate() const { return motd_.ShowPostedOn; }
  const MOTD& Message() const { return motd_; }

 protected:
  void OnUpdate() override;

 private:
  Engine::Task<bool> BeginLoadingImage(MOTDPictureLoader loadPicture);
  bool Rewarded() const;

  MOTD motd_;
};

// The messages of the day that may be shown now, as the pages of a carousel
// with a dot each; at most six pages. With none it closes at once.
class MOTDDialog : public BaseDialog {
  ENGINE_COMPONENT(MOTDDialog)
  ENGINE_REFS(BaseDialog, Templates, DotTemplate, CarouselBody, DotBody, Pages, HeaderText, PostedOnText,
              CarouselNavigation)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/MOTDDialog";
  static constexpr std::size_t maxMotds = 5;
  struct Params : BaseDialogParams {
    Params() { AssetName = AssetPath; }
    Engine::Promise<bool> Promise;
    MOTDPictureLoader LoadPicture;
  };

  // Nothing completes the promise; closing does not answer it.
  static Engine::Task<bool> Display(MOTDPictureLoader loadPicture);

  std::vector<Engine::Ref<MOTDLayoutTemplate>> Templates;
  Engine::Ref<CarouselDot> DotTemplate;
  Engine::Ref<Engine::Node> CarouselBody;
  Engine::Ref<Engine::Node> DotBody;
  Engine::Ref<Carousel> Pages;
  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> PostedOnText;
  Engine::Ref<Engine::Node> CarouselNavigation;

  void Show() override;
  void ActiveIndexChanged(int index);
  void OnCloseClicked() { Close(); }
  std::size_t PageCount() const { return renderedMotds_.size(); }

 private:
  std::vector<Engine::Ref<MOTDLayoutTemplate>> renderedMotds_;
};

}  // namespace Vevidu::Game

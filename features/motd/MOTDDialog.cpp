/*
 * Builds the message carousel and runs its pages. Display hands the picture loader to the
 * installed UI manager; Show then fetches the messages that may be shown, clones a matching page
 * template for up to six of them and lays each out, and the carousel reports the page in view back
 * to ActiveIndexChanged. A page keeps its own copy of its message but reads the player's record
 * afresh whenever it asks about the reward. The record is changed through queued commands, whose
 * tasks go to WrapErrors and are not awaited.
 */
#include "features/motd/MOTDDialog.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/analytics/Stats.h"
#include "features/motd/MOTDCommands.h"
#include "features/motd/MOTDManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MOTDDialog"); }

// A template so that the seen and the rewarded list can both be searched without naming their
// container type.
template <class Ids>
bool Holds(const Ids& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Shared by the view and the click count, so both events carry the same keys for a message.
StatsProperties MessageProperties(const MOTD& motd) {
  return {{StatsProp::motd_id, motd.Id},
          {StatsProp::template_, std::string(MOTDTemplateTypeName(motd.Template))},
          {StatsProp::action_type, std::string(MOTDActionTypeName(motd.ActionType))},
          {StatsProp::action_url, motd.ActionUrl}};
}

}  // namespace

// One hook for all pages. It starts empty, so the click handler tests it before calling.
std::function<void()> MOTDLayoutTemplate::SupportMail;

void MOTDLayoutTemplate::Layout(const MOTD& motd, const MOTDPictureLoader& loadPicture) {
  // Stored first: the picture load, the click handler and the frame update all read motd_, not the
  // argument.
  motd_ = motd;
  // Null without a player; the page is still laid out then, but nothing is marked or granted.
  const game::Player* record = GameState::PlayerRecord();
  if (record != nullptr && !Holds(record->seen_motds(), motd_.Id))
    Common::TaskExtensions::WrapErrors(game::Enqueue(MarkMOTDSeenCommand::Create(motd_.Id)));
  if (ActionButton) {
    // A message without an action has no button. One with an action but no text keeps the label's
    // own text from the template.
    ActionButton->SetActive(motd_.ActionType != MOTDActionType::None);
    if (!motd_.ActionText.empty() && ActionLabel) ActionLabel->SetText(motd_.ActionText);
  }
  if (BodyText) BodyText->SetText(motd_.Body);
  // The rewarded list is checked because Layout runs again for the same message each time the
  // dialog is shown.
  if (!motd_.Grants.empty() && motd_.RewardOnOpen && record != nullptr && !Holds(record->rewarded_motds(), motd_.Id))
    Common::TaskExtensions::WrapErrors(game::Enqueue(MarkMOTDRewardedCommand::Create(motd_.Id, motd_.Grants)));
  if (RewardsSection) {
    // The section needs at least one grant, which also makes the front() calls below valid. It
    // shows the first grant alone, though a claim passes on the whole list.
    const bool show = !motd_.Grants.empty() && motd_.ShowRewardsSection;
    RewardsSection->SetActive(show);
    if (show) {
      if (CurrencyAmount)
        CurrencyAmount->SetText(Common::CultureInfo::CurrentCulture().FormatN0(
            static_cast<std::int64_t>(motd_.Grants.front().grant_amount())));
      if (CurrencyRewardLabel) CurrencyRewardLabel->SetText(motd_.RewardsLabel);
      UIManager* ui = UIManager::Installed();
      if (IconContainer && ui != nullptr)
        Common::TaskExtensions::WrapErrors(ui->SetIcon(*IconContainer, motd_.Grants.front().grant_subject_id()));
    }
  }
  if (Image && loadPicture) Common::TaskExtensions::WrapErrors(BeginLoadingImage(loadPicture));
}

bool MOTDLayoutTemplate::Rewarded() const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && Holds(record->rewarded_motds(), motd_.Id);
}

void MOTDLayoutTemplate::OnUpdate() {
  // A template without a check mark gets no per-frame update, so its claim button keeps the state
  // Layout gave it.
  if (!RewardCheckMark) return;
  const bool rewarded = Rewarded();
  RewardCheckMark->SetActive(rewarded);
  // Limited to Claim pages: a URL or Support button stays usable after the reward has been taken.
  if (ActionButton && motd_.ActionType == MOTDActionType::Claim) ActionButton->SetActive(!rewarded);
}

void MOTDLayoutTemplate::OnActionButtonClicked() {
  // A message that rewards on opening is left to Layout, and one already in the rewarded list is
  // not queued again.
  if (!motd_.Grants.empty() && !motd_.RewardOnOpen && !Rewarded()) {
    Common::TaskExtensions::WrapErrors(game::Enqueue(MarkMOTDRewardedCommand::Create(motd_.Id, motd_.Grants)));
    if (motd_.ActionType == MOTDActionType::Claim) {
      if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("CashRegister");
      int started = 0;
      for (const game::Grant& grant : motd_.Grants) {
        // Skipped grants do not advance the counter: with a resource, another kind and a resource,
        // the two texts get 0 and 500.
        if (grant.grant_type() != game::GrantType::ResourceGrant) continue;
        Common::TaskExtensions::WrapErrors(FlyUpText::Play(grant, 500 * started++, false));
      }
    }
  }
  // Outside the reward check, so a click on a page already rewarded still counts.
  Stats::Count(StatsAction::motd_click, MessageProperties(motd_));
  if (motd_.ActionType == MOTDActionType::Support && SupportMail) SupportMail();
  if (motd_.ActionType == MOTDActionType::URL) Engine::App::OpenUrl(motd_.ActionUrl);
}

// Takes the loader by value: the coroutine can outlive Show, whose local loader Layout was given
// by reference.
Engine::Task<bool> MOTDLayoutTemplate::BeginLoadingImage(MOTDPictureLoader loadPicture) {
  // Copied before the wait so that the error line below does not depend on the page.
  const std::string url = motd_.ImageUrl;
  std::shared_ptr<Engine::Texture> texture = co_await loadPicture(url);
  // The page may have gone with its dialog while the picture loaded.
  if (!Image) co_return true;
  if (texture == nullptr) {
    Log().Error("Failed to fetch texture from " + url);
    co_return true;
  }
  Image->GetNode().SetActive(true);
  Image->SetSprite(Engine::Sprite::FromTexture(texture));
  Image->SetNativeSize();
  // Reached only with a texture; after a failed load the loading state stays as it was.
  if (LoadingState) LoadingState->SetActive(false);
  co_return true;
}

Engine::Task<bool> MOTDDialog::Display(MOTDPictureLoader loadPicture) {
  auto parameters = std::make_shared<Params>();
  parameters->LoadPicture = std::move(loadPicture);
  // With no UI manager installed nothing is shown, yet the caller still receives this pending
  // task.
  Engine::Task<bool> answered = parameters->Promise.GetTask();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return answered;
}

void MOTDDialog::Show() {
  auto* manager = dynamic_cast<MOTDManager*>(ServiceLocator::MOTDs());
  // Lowered on opening, before any message is looked at, so it drops even when the dialog closes
  // for lack of pages.
  if (manager != nullptr) manager->HasUnseenMOTD = false;
  renderedMotds_.clear();
  // The prototypes live in the dialog as patterns; they are hidden here and their clones are
  // switched on one by one.
  for (auto& prototype : Templates)
    if (prototype) prototype->GetNode().SetActive(false);
  if (DotTemplate) DotTemplate->GetNode().SetActive(false);
  const auto* parameters = dynamic_cast<const Params*>(BaseParameters().get());
  // An empty loader is allowed: Layout then skips the picture.
  const MOTDPictureLoader loadPicture = parameters != nullptr ? parameters->LoadPicture : MOTDPictureLoader();
  std::vector<Engine::Ref<CarouselDot>> dots;
  std::vector<Engine::Ref<Engine::Node>> pages;
  for (const MOTD& motd : manager != nullptr ? manager->GetRelevantMOTDs() : std::vector<MOTD>()) {
    // Sizes 0 to 5 pass, so a sixth page is built and a seventh message is skipped. Skipped
    // messages are not laid out and so not marked as seen.
    if (renderedMotds_.size() > maxMotds) continue;
    // The first non-null template of the right type wins.
    const auto prototype = std::find_if(Templates.begin(), Templates.end(),
                                        [&](const auto& t) { return t && t->ForTemplate == motd.Template; });
    if (prototype == Templates.end()) {
      Log().Error("Failed to find template for type " + std::string(MOTDTemplateTypeName(motd.Template)));
      // An unmatched message uses up no page number, so the names stay consecutive and match the
      // indexes in renderedMotds_.
      continue;
    }
    Engine::Node& page = Engine::Node::Clone((*prototype)->GetNode(), CarouselBody.Get());
    page.SetName("Page" + std::to_string(renderedMotds_.size()));
    page.SetActive(true);
    auto* layout = page.GetComponent<MOTDLayoutTemplate>();
    // Marks the message as seen now, for pages further along the carousel too, not when the player
    // turns to them.
    layout->Layout(motd, loadPicture);
    renderedMotds_.emplace_back(layout);
    pages.emplace_back(&page);
    if (DotTemplate) {
      Engine::Node& dot = Engine::Node::Clone(DotTemplate->GetNode(), DotBody.Get());
      dot.SetActive(true);
      dots.emplace_back(dot.GetComponent<CarouselDot>());
    }
  }
  if (renderedMotds_.empty()) {
    Close();
    return;
  }
  if (CarouselNavigation) CarouselNavigation->SetActive(renderedMotds_.size() > 1);
  if (Pages) {
    // Callback, dots and contents are all in place before Init runs. Page indexes are those of
    // renderedMotds_, as both lists grow together.
    Pages->OnActiveIndexChanged = [this](int index) { ActiveIndexChanged(index); };
    Pages->Dots = dots;
    Pages->Contents = pages;
    Pages->Init();
  }
}

void MOTDDialog::ActiveIndexChanged(int index) {
  // Covers an index outside the list as well as a page that no longer exists.
  if (index < 0 || static_cast<std::size_t>(index) >= renderedMotds_.size() || !renderedMotds_[index]) return;
  const MOTDLayoutTemplate& layout = *renderedMotds_[index];
  const MOTD& motd = layout.Message();
  if (HeaderText) {
    HeaderText->GetNode().SetActive(layout.ShouldShowHeader());
    HeaderText->SetText(motd.Header);
  }
  if (PostedOnText) {
    PostedOnText->GetNode().SetActive(layout.ShouldShowPostDate());
    PostedOnText->SetText("Posted on " +
                          Common::CultureInfo::CurrentCulture().FormatShortDate(motd.LiveDate.ToLocalTime()));
  }
  // Counts each report of a page, so turning back to an earlier one counts again.
  Stats::Count(StatsAction::motd_view, MessageProperties(motd));
}

}  // namespace Vevidu::Game

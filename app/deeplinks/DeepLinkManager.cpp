/*
 * Sends each delivered link one of three ways: into a process-wide slot while the game restarts,
 * straight to Process once activated, or onto the queue that Activate works through. Init has to
 * run before Activate for a parked link to join that batch. A reset link ends in GameState, and in
 * the main scene once loading is complete.
 */
#include "app/deeplinks/DeepLinkManager.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "ui/scenes/MainScene.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DeepLinkManager"); }

}  // namespace

// A function-local static, so the slot outlives the manager that fills it and the next one's Init
// can empty it.
std::optional<DeepLinkManager::Link>& DeepLinkManager::ActivatedOnRestart() {
  static std::optional<Link> link;
  return link;
}

void DeepLinkManager::Init() {
  subscription_ = links_.Subscribe([this](const Link& link) { Instance_LinkActivated(link); });
  if (auto& parked = ActivatedOnRestart()) {
    queue_.push_back(std::move(*parked));
    parked.reset();
  }
  Log().Info("Init deep link manager");
}

void DeepLinkManager::ShutDown() { subscription_.Reset(); }

// The restart check comes first: an already activated manager would otherwise process the link in
// the run that is ending.
void DeepLinkManager::Instance_LinkActivated(const Link& link) {
  if (GameState::IsRestarting()) {
    ActivatedOnRestart() = link;
    return;
  }
  if (isActivated_) {
    Common::TaskExtensions::WrapErrors(Process(link));
    return;
  }
  queue_.push_back(link);
}

Engine::Task<bool> DeepLinkManager::Activate() {
  // Raised before the first co_await; raised later, a link arriving during the batch would join
  // queue_ after the copy was taken and be missed.
  isActivated_ = true;
  const bool hadLinks = !queue_.empty();
  // A copy: a link arriving meanwhile is processed on its own, not appended here.
  const std::vector<Link> queued = queue_;
  for (const Link& link : queued) co_await Process(link);
  co_return hadLinks;
}

// Takes the link by value because the coroutine suspends at once and a reference could dangle by
// the time it resumes. Each link costs at least one frame.
Engine::Task<bool> DeepLinkManager::Process(Link link) {
  co_await Engine::NextFrame();
  // A link without "AppAction" is passed over without a log line.
  if (const auto action = link.find("AppAction"); action != link.end()) {
    if (action->second == DeepLinkAction_ResetPassword) {
      ProcessResetPassword(link);
    } else {
      Log().Error("Unsupported app action " + action->second);
    }
  }
  co_return true;
}

void DeepLinkManager::ProcessResetPassword(const Link& args) {
  const auto token = args.find("token");
  if (token == args.end()) {
    Log().Error("Failed to parse reset password - token was missing");
    return;
  }
  const auto hash = args.find("hash");
  if (hash == args.end()) {
    Log().Error("Failed to parse reset password - hash was missing");
    return;
  }
  // The token and the hash open the account: they stay out of the log.
  Log().Error("Starting the reset password flow from a deep link");
  GameState::SetResetPassword(token->second, hash->second);
  // The token and hash are already in GameState here, so both branches leave them readable there.
  if (GameState::LoadComplete()) {
    MainScene::ShowPasswordReset(token->second, hash->second);
  } else {
    GameState::SetGoToResetPassword(true);
  }
}

}  // namespace Vevidu::Game

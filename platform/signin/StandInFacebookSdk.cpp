/*
 * Plays the Facebook SDK with local users. Init and the logins log the call at once and finish in
 * a dispatcher job that first updates the state and then runs the callback, so a callback already
 * sees the new token or profile. Both kinds of login meet in Login, where the presence of a nonce
 * selects the limited kind. Destroying the object drops the jobs still pending, and their
 * callbacks are not run.
 */
#include "platform/signin/StandInFacebookSdk.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "engine/core/Dispatcher.h"

namespace Platform::SignIn {
namespace {

bool AllOf(const std::string& text, std::size_t size, int (*test)(int)) {
  return text.size() == size && std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

std::int64_t NowUnix() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

StandInFacebookSdk::StandInFacebookSdk(StandInFacebookSettings settings)
    : settings_(std::move(settings)), signer_(settings_.signingKey) {}

StandInFacebookSdk::~StandInFacebookSdk() = default;

void StandInFacebookSdk::Later(std::function<void()> action) {
  // An action may capture this, because it runs only while the guard still reports the object
  // alive.
  Engine::Dispatcher::Main().Post([alive = lifetime_.Watch(), action = std::move(action)] {
    if (alive) action();
  });
}

void StandInFacebookSdk::Init(const std::string& appId, const std::string& clientToken,
                              std::function<void(bool)> /*onHide*/, std::function<void()> onInitComplete) {
  calls_.emplace_back("Init");
  const bool valid = AllOf(appId, 16, &isdigit) && AllOf(clientToken, 32, &isxdigit);
  Later([this, valid, onInitComplete = std::move(onInitComplete)] {
    // The ids are judged during the call, but the state changes only here. A repeated Init with
    // malformed ids therefore sets it back to false.
    initialized_ = valid && settings_.initSucceeds;
    if (onInitComplete) onInitComplete();
  });
}

void StandInFacebookSdk::ActivateApp() { calls_.emplace_back("ActivateApp"); }

std::string StandInFacebookSdk::NextUser() {
  // Scripted answers are used up in the order they were added; an empty one is a cancellation and
  // does not fall through to loginUserId.
  if (script_.empty()) return settings_.loginUserId;
  std::string next = script_.front();
  script_.erase(script_.begin());
  return next;
}

FacebookLoginResult StandInFacebookSdk::Login(const std::string& userId, const std::optional<std::string>& nonce) {
  FacebookLoginResult result;
  // An id missing from the seeds ends like an empty one, so a mistyped user shows up as a
  // cancelled login and not as an error.
  const auto* user = userId.empty() ? nullptr : settings_.users.FindFacebookUser(userId);
  if (user == nullptr) {
    // A cancelled login leaves the player logged out.
    loggedIn_ = false;
    accessToken_.reset();
    profile_.reset();
    result.Cancelled = true;
    return result;
  }
  loggedIn_ = true;
  const std::int64_t expires = NowUnix() + settings_.tokenLifetimeSeconds;
  // Each branch sets only its own part of the state: a limited login leaves an earlier access
  // token in place, and a classic one leaves an earlier profile. A cancellation clears both.
  if (nonce) {
    result.AuthenticationToken =
        FacebookAuthenticationToken{signer_.Mint("facebooklimited", user->Id, expires), *nonce};
    profile_ = FacebookProfile{user->Id, user->Name, user->FirstName, user->LastName, user->PictureUrl, user->Email};
  } else {
    accessToken_ = FacebookAccessToken{signer_.Mint("facebook", user->Id, expires), user->Id};
    result.AccessToken = accessToken_;
  }
  return result;
}

void StandInFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                  LoginCallback callback) {
  calls_.emplace_back("LogInWithReadPermissions");
  // NextUser() runs in the capture, during the call, so two logins made in the same frame take
  // their scripted answers in call order.
  Later([this, user = NextUser(), callback = std::move(callback)] { callback(Login(user, std::nullopt)); });
}

void StandInFacebookSdk::LogInWithLimitedTracking(const std::vector<std::string>& /*permissions*/,
                                                  const std::string& nonce, LoginCallback callback) {
  calls_.emplace_back("LogInWithLimitedTracking");
  Later([this, user = NextUser(), nonce, callback = std::move(callback)] { callback(Login(user, nonce)); });
}

void StandInFacebookSdk::AppRequest(const std::string& /*message*/,
                                    const std::function<void(const std::string&)>& callback) {
  calls_.emplace_back("AppRequest");
  // The fixed reply is given inside the call and does not go through Later.
  if (callback) callback(R"({"request":"1","to":[]})");
}

}  // namespace Platform::SignIn

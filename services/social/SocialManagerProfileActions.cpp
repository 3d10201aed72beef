// The profile actions of `SocialManager`.
#include <cmath>
#include <exception>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "engine/render/Texture.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "services/social/CurrentPlayerReply.h"
#include "services/social/ProfileManager.h"
#include "services/social/ReportProfilePictureCommand.h"
#include "services/social/SocialManager.h"
#include "services/social/UpdateFollowingCommand.h"
#include "services/social/UpdatePrivateProfileCommand.h"
#include "services/social/UpdateProfilePictureCommand.h"
#include "services/social/UpdateScreenNameCommand.h"
#include "services/social/images/ProfileImageCache.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SocialManager"); }

// The address without its query: the signature stays out of the log.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace

// The command is a local of this coroutine, so it lives until the awaited post has finished, as
// `PostCommand` requires. The other profile actions rely on the same.
Engine::Task<UpdateScreenNameResult> SocialManager::UpdateScreenName(std::string newScreenName,
                                                                     std::string profileIcon) {
  // Counted before the strings are moved into the command, which would leave nothing to log. It
  // also comes before the reply, so a name the service refuses is counted too.
  LogUpdateScreenName(newScreenName, profileIcon);
  UpdateScreenNameCommand command;
  command.NewScreenName = std::move(newScreenName);
  command.NewProfileIcon = std::move(profileIcon);
  co_return co_await PostProfileAction(command);
}

Engine::Task<UpdateScreenNameResult> SocialManager::UpdatePrivateProfile(std::string fullName,
                                                                         std::string profileIconUrl) {
  UpdatePrivateProfileCommand command;
  command.PrivateName = std::move(fullName);
  command.PrivateAvatarUrl = std::move(profileIconUrl);
  co_return co_await PostProfileAction(command);
}

Engine::Task<UpdateFollowingResult> SocialManager::UpdateFollowingStatus(bool following, std::int64_t playerId,
                                                                         bool sendPushNotification) {
  UpdateFollowingCommand command;
  command.FollowingPid = playerId;
  command.IsFollowing = following;
  command.SendPushNotif = sendPushNotification;
  co_return co_await PostProfileAction(command);
}

// The shared end of the screen-name, private-profile and following actions: it posts the command,
// copies the service's error code and takes the new profile from the reply.
Engine::Task<ProfileActionResult> SocialManager::PostProfileAction(BaseSocialCommand& command) {
  const SocialCommandResult posted = co_await PostCommand(command);
  ProfileActionResult result;
  result.ErrorCode = posted.ErrorCode;
  if (!posted.Successful) co_return result;
  const auto response = posted.ResponseAs<CurrentPlayerResponse>();
  // An accepted reply without a profile is turned into a failure with the parse error code. A
  // successful result therefore always has `Me` set, and callers need no second check.
  if (!response || !response->MyProfile) {
    result.ErrorCode = SocialErrorCodes::ResponseParseError;
    co_return result;
  }
  result.Successful = true;
  result.Me = response->MyProfile;
  // Without a profile manager the caller still gets the profile through `Me`; there is just no
  // current one to replace.
  if (profiles_) profiles_->UpdateMyProfile(response->MyProfile);
  co_return result;
}

Engine::Task<bool> SocialManager::UploadCustomProfilePicture(std::shared_ptr<Engine::Texture> picture) {
  if (!picture || !profiles_) co_return false;
  const auto url = co_await profiles_->GetCustomProfilePicturePostUrl();
  if (!url) co_return false;
  // Encoded once the URL is there, so a refused URL costs no encoding. The same bytes serve the
  // upload and, later, the copy on the device.
  std::vector<std::uint8_t> png = picture->EncodeToPng();
  Log().Info("Uploading profile picture to " + WithoutQuery(url->FullUrl));
  const Common::HttpResponse uploaded = co_await requests_.Execute(*url, png);
  // Leaving here keeps the service from being told of a picture version whose upload did not
  // succeed.
  if (!uploaded.Success) co_return false;
  UpdateProfilePictureCommand command;
  // The version is the current Unix time with its fraction cut off: 1700000000.9 is sent as
  // 1700000000.
  command.Timestamp =
      static_cast<std::int64_t>(std::floor(Common::DateTimeExtensions::ToUnixTime(Game::GameTime::Now())));
  const SocialCommandResult posted = co_await PostCommand(command);
  const auto response = posted.ResponseAs<UpdateProfilePictureResponse>();
  if (!posted.Successful || !response || !response->MyProfile) co_return false;
  profiles_->UpdateMyProfile(response->MyProfile);
  // Comes after the profile check because the device copy is labelled with the timestamp in the
  // service's reply. `png` is only lent as a span and stays alive in this coroutine's frame.
  KeepOwnPicture(*response->MyProfile, std::move(picture), png);
  co_return true;
}

void SocialManager::KeepOwnPicture(const PlayerProfile& me, std::shared_ptr<Engine::Texture> picture,
                                   std::span<const std::uint8_t> png) {
  // The next load of this picture is this one: no download.
  if (!profileImages_) return;
  // Player 42 gives the key "profile_image_42", used both in memory and on the device. The
  // timestamp is passed separately as the version, so a new picture keeps the same key.
  const std::string key = "profile_image_" + std::to_string(me.PlayerId);
  // Memory comes first, so a failing save on the device still leaves the picture cached for this
  // run.
  profileImages_->CacheIcon(key, std::move(picture));
  try {
    profileImages_->SaveToDevice(png, key, std::to_string(me.ProfilePictureTimestamp));
  } catch (const std::exception& error) {
    // The upload stands; the picture is only downloaded again.
    Log().Error(std::string("The uploaded picture could not be kept on the device: ") + error.what());
  }
}

Engine::Task<bool> SocialManager::ReportProfilePicture(std::int64_t playerId) {
  game::PlayerCommand recorded;
  recorded.mutable_profilepicturereported()->set_player_id(playerId);
  // Its answer is not read, but the record lists the report before the service hears of it. Without a
  // pipeline (or in its panic) nothing is recorded, and the service still hears of it.
  if (auto recording = game::Enqueue(std::move(recorded)); !recording.IsNull()) co_await recording;
  ReportProfilePictureCommand command;
  command.PlayerId = playerId;
  const SocialCommandResult posted = co_await PostCommand(command);
  // The outcome is the service's answer alone. No profile is expected back, which is why this does
  // not go through `PostProfileAction`.
  co_return posted.Successful;
}

void SocialManager::LogUpdateScreenName(const std::string& newScreenName, const std::string& profileIcon) const {
  std::string photo = profileIcon;
  // An empty icon is counted as the current avatar. If there is no profile manager either, it
  // stays empty and becomes "custom" below.
  if (photo.empty() && profiles_) photo = profiles_->Me().AvatarUrl;
  // "Avatar:7" is counted as it stands, while a picture's web address becomes "custom", which
  // keeps such addresses out of the statistics.
  if (!photo.starts_with("Avatar:")) photo = "custom";
  if (Game::IStats* stats = Game::ServiceLocator::Stats()) {
    stats->Count(Game::StatsAction::profile_updated,
                 {{Game::StatsProp::name, newScreenName}, {Game::StatsProp::photo, photo}});
  }
}

}  // namespace Vevidu::Services::Social

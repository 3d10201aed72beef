/*
 * Keeps an invite link in the player record and turns it into share texts.
 * GenerateInviteLinkIfRequired reads the record, asks the link client for a link and queues the
 * command that stores it, without waiting for that command. GetShareBody takes whatever link the
 * record holds at that moment, so a caller that needs the new one must let the save run first.
 */
#include "features/teams/PersonalInviteLinkManager.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/TimeSpan.h"
#include "common/view/IProfileManager.h"
#include "features/teams/SaveInviteLinkCommand.h"
#include "game/templates/content_localization.pb.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/links/LinkManager.h"

namespace Vevidu::Game {
namespace {

// A link that expired less than this long ago is not replaced yet.
constexpr double kReplaceAfterSeconds = 86'400;

// A missing expiry or an empty link counts as no link. Otherwise the expiry must lie more than 24
// hours back: 25 hours ago asks for a new link, 12 hours ago does not.
bool NeedsNewLink(const game::Player& record, Common::DateTime now) {
  if (!record.has_invite_link_expires()) return true;
  if (record.invite_link().empty()) return true;
  return game::ToDateTime(record.invite_link_expires()) < now.AddSeconds(-kReplaceAfterSeconds);
}

// Overwrites the value of a key already in the list instead of adding a second entry for it.
void Substitute(Common::LocSubstitutions& subs, const std::string& key, const std::string& value) {
  const auto held = std::ranges::find_if(subs, [&key](const auto& entry) { return entry.first == key; });
  if (held != subs.end()) {
    held->second = value;
  } else {
    subs.emplace_back(key, value);
  }
}

}  // namespace

Engine::Task<bool> PersonalInviteLinkManager::GenerateInviteLinkIfRequired() {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || !NeedsNewLink(*record, GameTime::Now())) co_return false;
  if (links_ == nullptr) co_return false;
  // The player's id is copied into the action before the wait; `record` is not touched after it.
  const std::string action = std::string(InviteAction) + std::to_string(record->id());
  const auto link = co_await links_->CreateLink(action, true);
  // Without a link from the service the record stays unchanged, so a later call asks again.
  if (link)
    Common::TaskExtensions::WrapErrors(game::Enqueue(SaveInviteLinkCommand::Create(link->UniqueID, link->ExpiresOn)));
  co_return true;
}

bool PersonalInviteLinkManager::HasShareableLink() const {
  const game::Player* record = GameState::PlayerRecord();
  // Stricter than the renewal rule: a link that expired 12 hours ago is not shareable, yet is not
  // replaced either.
  return record != nullptr && record->has_invite_link_expires() &&
         game::ToDateTime(record->invite_link_expires()) > GameTime::Now();
}

std::string PersonalInviteLinkManager::ShortSourceToLongSource(std::string_view shortSource) {
  if (shortSource == SourceEmail) return "email";
  if (shortSource == SourceSMS) return "sms";
  if (shortSource == SourceCopy) return "clipboard";
  if (shortSource == SourceShare) return "share";
  return "unknown";
}

std::string PersonalInviteLinkManager::GetShareBody(std::string_view source, bool html,
                                                    const std::optional<LocalizationKey>& localizationKey,
                                                    const Common::LocSubstitutions* locSubs) const {
  const game::Player* record = GameState::PlayerRecord();
  const std::string link = record != nullptr ? record->invite_link() : std::string();
  Common::LocSubstitutions subs;
  // The source letter follows the link with no separator: app 122, link "abc" and source "e" end
  // the address in "122/abce".
  subs.emplace_back("clickUrl",
                    settings_.HostName + std::to_string(settings_.AppId) + "/" + link + std::string(source));
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  subs.emplace_back("screenName", profiles != nullptr ? profiles->Me().ScreenName : std::string());
  // The caller's values go in last, so they win over the link address and the profile's screen
  // name.
  if (locSubs != nullptr) {
    for (const auto& [key, value] : *locSubs) Substitute(subs, key, value);
  }
  if (localizationKey) return Common::Loc::alize(localizationKey->Sheet, localizationKey->Key, subs);
  return Common::Loc::alize(game::LocalizationSheet::General, html ? "invite_copy_html" : "invite_copy", subs);
}

}  // namespace Vevidu::Game

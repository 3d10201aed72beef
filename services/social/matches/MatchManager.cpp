/*
 * Keeps the cached matches, formats and participant state in step with the blocks the service
 * sends. `Init` and refresh replies both go through `LoadRawMatchData`, which merges a block into
 * the cache. Two guards work against late replies: `IsBehind` for each match and the post number
 * in `SetMe` for the participant state. `Init` has to run before anything is posted, since
 * `Social` throws until then.
 */
#include "services/social/matches/MatchManager.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/matches/RefreshMatchesCommand.h"

namespace Vevidu::Services::Social {

namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.MatchManager"); }

// A present value of a block that must be an object and is not.
[[noreturn]] void ThrowMalformed(const std::string& key) {
  throw std::runtime_error("Match state block: " + key + " is not an object");
}

// A refresh sent before a command's reply can arrive after it; its copy of
// the match must not undo that command (a finished match never reopens, a
// turn is never taken back).
bool IsBehind(const Match& incoming, const Match& cached) {
  const bool reopens = cached.Status == Match::MatchStatus_Complete && incoming.Status != Match::MatchStatus_Complete;
  // One sign is enough: an incoming turn count of 4 against a cached 5 is behind even with a later
  // move time. Equal values are not behind, so an identical copy replaces the cached one.
  return reopens || incoming.LastMoveOn < cached.LastMoveOn || incoming.TurnCount < cached.TurnCount;
}

}  // namespace

Engine::Task<bool> MatchManager::Init(SocialManager& social, const InitSocialResult& initResult,
                                      const Game::ITimeManager* timeProvider) {
  // Both pointers are set before any return, so a manager left disabled can still post, and the
  // load below can reach the profile cache.
  timeProvider_ = timeProvider;
  social_ = &social;
  const Common::JsonValue& raw = initResult.RawResponse;
  if (!raw.is_object() || !raw.contains("MatchState")) {
    enabled_ = false;
    Log().Info("Initialized match manager");
    co_return enabled_;
  }
  if (const Common::JsonValue* block = DictionaryExtensions::SafeGetDict(raw, "MatchState")) {
    if (const Common::JsonValue* formats = DictionaryExtensions::SafeGetDict(*block, "Formats")) {
      for (const auto& [key, value] : formats->items()) {
        if (!value.is_object()) continue;
        auto format = std::make_shared<FormatConfiguration>();
        format->BaseParse(value);
        // The key is the name parsed from the format, not the key in the block; of two formats
        // with one name the later wins.
        formats_[format->FormatName] = std::move(format);
      }
    }
    LoadRawMatchData(*block, false);
    expiryEnabled_ = DictionaryExtensions::SafeGetBool(*block, "ExpiryEnabled");
    expirySeconds_ = DictionaryExtensions::SafeGetInt(*block, "ExpirySeconds", -1);
    expiryReminders_ =
        DictionaryExtensions::SafeGetIntList(*block, "ExpiryReminders").value_or(std::vector<std::int32_t>{});
  }
  // Participant state is what enables the manager; matches alone do not.
  if (me_) enabled_ = true;
  Log().Info("Initialized match manager");
  co_return enabled_;
}

void MatchManager::LoadRawMatchData(const Common::JsonValue& block, bool clean, std::uint64_t order) {
  // Only ids cached before the load can be cleaned out, so a match that a handler stores meanwhile
  // survives.
  std::set<std::string> before;
  if (clean) {
    for (const auto& [id, match] : matches_) before.insert(id);
  }
  if (const Common::JsonValue* participant = DictionaryExtensions::SafeGetDict(block, "MatchParticipant")) {
    auto parsed = std::make_shared<MatchParticipant>();
    // The event goes out from here, so its handlers still see the matches as they were before this
    // block.
    if (parsed->BaseParse(*participant, this)) SetMe(std::move(parsed), order);
  }
  // Null, non-object and unparsable entries never get in here, so a cleaning load drops their
  // cached records as well.
  std::set<std::string> seen;
  std::vector<std::string> updated;
  if (const auto data = block.find("MatchData"); data != block.end()) {
    if (!data->is_object()) ThrowMalformed("MatchData");
    for (const auto& [id, value] : data->items()) {
      if (value.is_null()) {
        Log().Error(id + " match was null");
        continue;
      }
      if (!value.is_object()) {
        Log().Error(id + " match was not a dictionary");
        continue;
      }
      auto match = std::make_shared<Match>();
      if (!match->Parse(value, this)) continue;
      const auto cached = matches_.find(id);
      if (cached != matches_.end() && IsBehind(*match, *cached->second)) {
        // The older copy is ignored, but the service still lists the match, so cleaning must not
        // remove it.
        seen.insert(id);
        continue;
      }
      // Compared before the cached record is replaced. A move time going from 100 to 120 is
      // reported; a match new to the cache, or one with an unchanged time, is stored without an
      // event.
      if (cached != matches_.end() && cached->second->LastMoveOn != match->LastMoveOn) {
        updated.push_back(match->UniqueId);
      }
      matches_[id] = std::move(match);
      seen.insert(id);
    }
    Log().Info("Parsed " + std::to_string(matches_.size()) + " Matches");
  }
  if (const auto profiles = block.find("PlayerProfiles"); profiles != block.end()) {
    if (!profiles->is_object()) ThrowMalformed("PlayerProfiles");
    std::size_t added = 0;
    ProfileManager* cache = social_ != nullptr ? social_->Profiles() : nullptr;
    for (const auto& [key, value] : profiles->items()) {
      if (!value.is_object()) continue;
      auto profile = PlayerProfile::Parse(value);
      if (!profile || cache == nullptr) continue;
      cache->Add(std::move(profile));
      ++added;
    }
    Log().Info("Loaded " + std::to_string(added) + " relevant player profiles");
  }
  // A malformed block has thrown before this point, so it neither removes matches nor raises
  // update events.
  if (clean) {
    for (const std::string& id : before) {
      if (!seen.contains(id)) matches_.erase(id);
    }
  }
  for (const std::string& id : updated) {
    // A handler of an earlier event may have removed the match.
    if (matches_.contains(id)) RaiseMatchUpdated(id);
  }
}

// Loads nothing: the cached record may still be the old one, or there may be none under that id.
void MatchManager::ProcessMatchUpdated(const ChatMessage& message) { RaiseMatchUpdated(message.GameMetaData); }

Engine::Task<void> MatchManager::RefreshMatches(bool cleanMissing) {
  RefreshMatchesCommand command(*this, cleanMissing);
  // The reply's block is loaded inside the post; its flags change nothing here.
  (void)co_await Social().PostCommand(command);
  if (OnMatchDataRefreshed.SubscriberCount() > 0) OnMatchDataRefreshed.Raise();
}

void MatchManager::RemoveMatchFromCatch(const std::string& matchId) { matches_.erase(matchId); }

// The pointer does not own the record: a load that replaces or removes the match can destroy it,
// so look it up again after an await.
Match* MatchManager::FindMatch(const std::string& matchId) const {
  const auto found = matches_.find(matchId);
  return found == matches_.end() ? nullptr : found->second.get();
}

// `match` must not be null. The returned reference stays valid because the cache takes over the
// same object. Unlike a block load, this skips `IsBehind` and raises no event.
Match& MatchManager::StoreMatch(std::unique_ptr<Match> match) {
  std::shared_ptr<Match> stored = std::move(match);
  Match& record = *stored;
  CacheMatch(std::move(stored));
  return record;
}

void MatchManager::SetMe(std::shared_ptr<MatchParticipant> me, std::uint64_t order) {
  // `Newest` stands for the latest number handed out. If the reply to post 2 has set the state, a
  // reply to post 1 is dropped, while a second state from post 2 is accepted.
  const std::uint64_t from = order == Newest ? posted_ : order;
  if (from < meOrder_) {
    Log().Info("Kept the participant state of a later request over a late reply");
    return;
  }
  meOrder_ = from;
  me_ = std::move(me);
  if (me_ && OnMyMatchDataUpdated.SubscriberCount() > 0) OnMyMatchDataUpdated.Raise(*me_);
}

std::shared_ptr<const FormatConfiguration> MatchManager::FindFormat(const std::string& formatName) const {
  const auto found = formats_.find(formatName);
  return found == formats_.end() ? nullptr : found->second;
}

void MatchManager::CacheMatch(std::shared_ptr<Match> match) {
  if (!match) return;
  const std::string id = match->UniqueId;
  matches_[id] = std::move(match);
}

void MatchManager::RaiseMatchUpdated(const std::string& matchId) {
  if (OnMatchUpdated.SubscriberCount() > 0) OnMatchUpdated.Raise(matchId);
}

SocialManager& MatchManager::Social() const {
  if (social_ == nullptr) throw std::logic_error("The match manager has no transport before Init");
  return *social_;
}

}  // namespace Vevidu::Services::Social

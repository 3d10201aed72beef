/*
 * Keeps the social service's records in SQLite: each call prepares its own statement on the
 * connection it was given, binds parameters counted from 1 and reads columns counted from 0. A
 * profile is one row plus lists gathered from side tables, so loading it runs several queries
 * while saving writes the row alone. Follows, device tokens and install offers have their own
 * writers, and a profile loaded before such a write does not show it. Nothing here opens a
 * transaction, so the caller must hold one when several calls belong together.
 */
#include "tools/localservices/SocialProfiles.h"

#include <sqlite3.h>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

// The list is built on the first call and shared by reference afterwards. Its keys carry rules the
// statements below lean on: the NOCASE unique index lets "Ann#0001" and "ann#0001" exist only once
// between them, and the composite primary keys are what the OR IGNORE and OR REPLACE inserts
// collide with. The extra index on follows serves lookups by followed player, since the primary
// key is led by the follower.
const std::vector<std::string>& SocialProfiles::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE social_profiles (player_id INTEGER PRIMARY KEY, app_id INTEGER NOT NULL,"
      " screen_name TEXT NOT NULL, avatar_url TEXT NOT NULL, has_custom_name INTEGER NOT NULL,"
      " name_changed INTEGER NOT NULL, private_name TEXT NOT NULL, custom_avatar_url TEXT NOT NULL,"
      " client_meta TEXT NOT NULL, level INTEGER NOT NULL, progression_score INTEGER NOT NULL,"
      " country TEXT NOT NULL, language TEXT NOT NULL, platform TEXT NOT NULL, app_version TEXT NOT NULL,"
      " last_seen INTEGER NOT NULL, picture_timestamp INTEGER NOT NULL, attributed INTEGER NOT NULL);"
      "CREATE UNIQUE INDEX social_profiles_by_name ON social_profiles (screen_name COLLATE NOCASE);"
      "CREATE TABLE social_follows (follower INTEGER NOT NULL, followed INTEGER NOT NULL,"
      " PRIMARY KEY (follower, followed));"
      "CREATE INDEX social_follows_by_followed ON social_follows (followed);"
      "CREATE TABLE social_device_tokens (player_id INTEGER NOT NULL, platform TEXT NOT NULL,"
      " device_id TEXT NOT NULL, token TEXT NOT NULL, PRIMARY KEY (player_id, token));"
      "CREATE TABLE social_install_attributions (player_id INTEGER NOT NULL, inviter INTEGER NOT NULL,"
      " claimed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, inviter));"
      "CREATE TABLE social_reports (reporter INTEGER NOT NULL, reported INTEGER NOT NULL, kind TEXT NOT NULL,"
      " reported_at INTEGER NOT NULL, PRIMARY KEY (reporter, reported, kind));"
      "CREATE TABLE social_notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL,"
      " kind TEXT NOT NULL, detail TEXT NOT NULL)",
  };
  return migrations;
}

std::optional<SocialProfile> SocialProfiles::Find(std::int64_t playerId) const {
  // The reads below go by position, so a column added in the middle of this list shifts every
  // index after it.
  SqlStatement find(db_,
                    "SELECT app_id, screen_name, avatar_url, has_custom_name, name_changed, private_name,"
                    " custom_avatar_url, client_meta, level, progression_score, country, language, platform,"
                    " app_version, last_seen, picture_timestamp, attributed FROM social_profiles WHERE player_id = ?");
  // Without a row the player is unknown, and the side tables are not asked.
  if (!find.Bind(1, playerId).Step()) return std::nullopt;
  SocialProfile profile;
  profile.PlayerId = playerId;
  profile.AppId = find.Int(0);
  profile.ScreenName = find.Text(1);
  profile.AvatarUrl = find.Text(2);
  profile.HasCustomScreenName = find.Int(3) != 0;
  profile.ScreenNameChanged = find.Int(4);
  profile.PrivateName = find.Text(5);
  profile.CustomAvatarUrl = find.Text(6);
  profile.ClientMeta = find.Text(7);
  profile.Level = find.Int(8);
  profile.ProgressionScore = find.Int(9);
  profile.Country = find.Text(10);
  profile.Language = find.Text(11);
  profile.Platform = find.Text(12);
  profile.AppVersion = find.Text(13);
  profile.LastSeen = find.Int(14);
  profile.PictureTimestamp = find.Int(15);
  profile.HasAttributedInstall = find.Int(16) != 0;
  // A new row normally gets a rowid above the largest one present, so this order is the order in
  // which the follows were made.
  profile.Following = Ids("SELECT followed FROM social_follows WHERE follower = ? ORDER BY rowid", playerId);
  profile.Followers = Ids("SELECT follower FROM social_follows WHERE followed = ? ORDER BY rowid", playerId);
  // A claimed offer drops out of this list although its row stays.
  profile.ClaimableInstallAttributions = Ids(
      "SELECT inviter FROM social_install_attributions WHERE player_id = ? AND claimed = 0 ORDER BY rowid", playerId);
  SqlStatement tokens(db_,
                      "SELECT platform, device_id, token FROM social_device_tokens WHERE player_id = ? ORDER BY rowid");
  tokens.Bind(1, playerId);
  while (tokens.Step()) profile.DeviceTokens.push_back({tokens.Text(0), tokens.Text(1), tokens.Text(2)});
  return profile;
}

// Overwrites every column of an existing row, so pass a record that came complete from `Find` or
// was filled on purpose; a default field replaces the stored value. The conflict clause covers the
// player id alone: a screen name held by another player still breaks the unique index, which is
// why callers look for a free name first.
void SocialProfiles::Save(const SocialProfile& profile) {
  SqlStatement save(db_,
                    "INSERT INTO social_profiles (player_id, app_id, screen_name, avatar_url, has_custom_name,"
                    " name_changed, private_name, custom_avatar_url, client_meta, level, progression_score, country,"
                    " language, platform, app_version, last_seen, picture_timestamp, attributed)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                    " ON CONFLICT (player_id) DO UPDATE SET app_id = excluded.app_id,"
                    " screen_name = excluded.screen_name, avatar_url = excluded.avatar_url,"
                    " has_custom_name = excluded.has_custom_name, name_changed = excluded.name_changed,"
                    " private_name = excluded.private_name, custom_avatar_url = excluded.custom_avatar_url,"
                    " client_meta = excluded.client_meta, level = excluded.level,"
                    " progression_score = excluded.progression_score, country = excluded.country,"
                    " language = excluded.language, platform = excluded.platform, app_version = excluded.app_version,"
                    " last_seen = excluded.last_seen, picture_timestamp = excluded.picture_timestamp,"
                    " attributed = excluded.attributed");
  // The 18 values follow the order of the column list above; the two flags are widened to integers
  // and read back with "!= 0".
  save.Bind(1, profile.PlayerId)
      .Bind(2, profile.AppId)
      .Bind(3, profile.ScreenName)
      .Bind(4, profile.AvatarUrl)
      .Bind(5, std::int64_t{profile.HasCustomScreenName})
      .Bind(6, profile.ScreenNameChanged)
      .Bind(7, profile.PrivateName)
      .Bind(8, profile.CustomAvatarUrl)
      .Bind(9, profile.ClientMeta)
      .Bind(10, profile.Level)
      .Bind(11, profile.ProgressionScore)
      .Bind(12, profile.Country)
      .Bind(13, profile.Language)
      .Bind(14, profile.Platform)
      .Bind(15, profile.AppVersion)
      .Bind(16, profile.LastSeen)
      .Bind(17, profile.PictureTimestamp)
      .Bind(18, std::int64_t{profile.HasAttributedInstall})
      .Step();
}

// Compares with the same NOCASE collation as the unique index, so a name reported free here is one
// the index accepts. The caller's own name counts as taken too.
bool SocialProfiles::IsNameTaken(const std::string& screenName) const {
  SqlStatement find(db_, "SELECT 1 FROM social_profiles WHERE screen_name = ? COLLATE NOCASE");
  return find.Bind(1, screenName).Step();
}

// Uses instr rather than LIKE, so "%" and "_" in the term are plain characters. The order by id
// gives the search a stable base for equally relevant names.
std::vector<std::int64_t> SocialProfiles::NamesHolding(const std::string& term) const {
  SqlStatement find(
      db_, "SELECT player_id FROM social_profiles WHERE instr(lower(screen_name), lower(?)) > 0 ORDER BY player_id");
  find.Bind(1, term);
  std::vector<std::int64_t> ids;
  while (find.Step()) ids.push_back(find.Int(0));
  return ids;
}

// Joins the follows to themselves in the opposite direction: with rows (5, 7), (7, 5) and (5, 9),
// player 5 gets 7 but not 9, who does not follow back.
std::vector<std::int64_t> SocialProfiles::Friends(std::int64_t playerId) const {
  return Ids(
      "SELECT a.followed FROM social_follows a JOIN social_follows b ON b.follower = a.followed AND b.followed = "
      "a.follower"
      " WHERE a.follower = ? ORDER BY a.rowid",
      playerId);
}

// Both statements take follower and followed in the same order, so one bind chain serves either.
// Repeating a follow or removing one that does not exist changes nothing.
void SocialProfiles::SetFollowing(std::int64_t follower, std::int64_t followed, bool following) {
  SqlStatement change(db_, following ? "INSERT OR IGNORE INTO social_follows (follower, followed) VALUES (?, ?)"
                                     : "DELETE FROM social_follows WHERE follower = ? AND followed = ?");
  change.Bind(1, follower).Bind(2, followed).Step();
}

// The key is player and token, so a token registered again keeps the platform and device id of its
// first registration.
void SocialProfiles::AddDeviceToken(std::int64_t playerId, const SocialProfile::DeviceToken& token) {
  SqlStatement add(
      db_, "INSERT OR IGNORE INTO social_device_tokens (player_id, platform, device_id, token) VALUES (?, ?, ?, ?)");
  add.Bind(1, playerId).Bind(2, token.Platform).Bind(3, token.DeviceId).Bind(4, token.Token).Step();
}

// An offer made twice is ignored, even after it was claimed, so a claimed one does not open again.
void SocialProfiles::OfferInstallAttribution(std::int64_t playerId, std::int64_t inviter) {
  SqlStatement offer(db_, "INSERT OR IGNORE INTO social_install_attributions (player_id, inviter) VALUES (?, ?)");
  offer.Bind(1, playerId).Bind(2, inviter).Step();
}

// The "claimed = 0" condition makes a second claim of the same inviter touch no row and answer
// false.
bool SocialProfiles::ClaimInstallAttribution(std::int64_t playerId, std::int64_t inviter) {
  SqlStatement claim(
      db_, "UPDATE social_install_attributions SET claimed = 1 WHERE player_id = ? AND inviter = ? AND claimed = 0");
  claim.Bind(1, playerId).Bind(2, inviter).Step();
  // Counts the rows of the latest completed write on this connection, so no other write may come
  // between the update and this line.
  return sqlite3_changes(db_) > 0;
}

// Reporting the same player again for the same kind replaces the earlier row, which only renews
// its time.
void SocialProfiles::Report(std::int64_t reporter, std::int64_t reported, const std::string& kind, std::int64_t when) {
  SqlStatement report(
      db_, "INSERT OR REPLACE INTO social_reports (reporter, reported, kind, reported_at) VALUES (?, ?, ?, ?)");
  report.Bind(1, reporter).Bind(2, reported).Bind(3, kind).Bind(4, when).Step();
}

// As a reporter has at most one row per player and kind, this is the number of different
// reporters, not of reports sent.
std::int64_t SocialProfiles::Reports(std::int64_t reported, const std::string& kind) const {
  SqlStatement count(db_, "SELECT count(*) FROM social_reports WHERE reported = ? AND kind = ?");
  count.Bind(1, reported).Bind(2, kind).Step();
  return count.Int(0);
}

void SocialProfiles::Notify(const Notification& notification) {
  SqlStatement add(db_, "INSERT INTO social_notifications (player_id, kind, detail) VALUES (?, ?, ?)");
  add.Bind(1, notification.PlayerId).Bind(2, notification.Kind).Bind(3, notification.Detail).Step();
}

// The ids are AUTOINCREMENT and so only grow, which makes this the order of recording.
std::vector<SocialProfiles::Notification> SocialProfiles::Notifications() const {
  SqlStatement rows(db_, "SELECT player_id, kind, detail FROM social_notifications ORDER BY id");
  std::vector<Notification> notifications;
  while (rows.Step()) notifications.push_back({rows.Int(0), rows.Text(1), rows.Text(2)});
  return notifications;
}

// `sql` must have one placeholder, for `key`, and an integer id as its first column.
std::vector<std::int64_t> SocialProfiles::Ids(const char* sql, std::int64_t key) const {
  SqlStatement rows(db_, sql);
  rows.Bind(1, key);
  std::vector<std::int64_t> ids;
  while (rows.Step()) ids.push_back(rows.Int(0));
  return ids;
}

}  // namespace Vevidu::Tools::LocalServices

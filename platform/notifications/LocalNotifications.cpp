/*
 * Keeps channels, scheduled notifications and a log of calls in memory and mirrors them to a JSON
 * file when there is a data directory. A recorded call edits the lists first and then goes through
 * Record, which logs it and saves, so the file shows the state after that call. Posting needs a
 * channel registered beforehand. Nothing here watches the fire time: an entry stays scheduled
 * until it is cancelled or everything is cleared.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/device/Files.h"

namespace Platform::Notifications {

LocalNotifications& LocalNotifications::Main() {
  static LocalNotifications notifications;
  return notifications;
}

// Notifications already scheduled on the channel stay in the list; later posts to it are refused
// until it is registered again.
void LocalNotifications::DeleteChannel(const std::string& id) {
  std::erase_if(channels_, [&](const NotificationChannel& channel) { return channel.id == id; });
  Record("delete_channel " + id);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Removing the known entry first makes a repeated registration replace the channel instead of
  // doubling its id; the channel moves to the end of the list.
  std::erase_if(channels_, [&](const NotificationChannel& known) { return known.id == channel.id; });
  channels_.push_back(channel);
  Record("register_channel " + channel.id);
}

std::int32_t LocalNotifications::Post(const LocalNotification& notification, const std::string& channelId) {
  const bool known = std::ranges::any_of(channels_, [&](const auto& channel) { return channel.id == channelId; });
  if (!known) throw std::runtime_error("No notification channel " + channelId);
  // Taken after the channel check, so a refused post uses up no id and is not recorded.
  const std::int32_t id = nextId_++;
  scheduled_.push_back({id, channelId, notification});
  Record("post " + std::to_string(id));
  return id;
}

void LocalNotifications::CancelAll() {
  scheduled_.clear();
  Record("cancel_all");
}

void LocalNotifications::CancelScheduled(std::int32_t id) {
  // An id that is not scheduled removes nothing, yet the call is still recorded.
  Remove(id);
  Record("cancel_scheduled " + std::to_string(id));
}

// No list of displayed notifications is kept, so this only records the call; an entry still
// scheduled under the id stays.
void LocalNotifications::CancelDisplayed(std::int32_t id) { Record("cancel_displayed " + std::to_string(id)); }

void LocalNotifications::Cancel(std::int32_t id) {
  Remove(id);
  Record("cancel " + std::to_string(id));
}

// nextId_ is left alone so that ids stay unique: after posts 1 and 2, the first post after a reset
// gets 3. The file is not rewritten here and keeps its content until the next recorded call.
void LocalNotifications::Reset() {
  channels_.clear();
  scheduled_.clear();
  calls_.clear();
  launchIntent_.reset();
}

void LocalNotifications::Remove(std::int32_t id) {
  std::erase_if(scheduled_, [id](const ScheduledNotification& entry) { return entry.id == id; });
}

void LocalNotifications::Record(std::string call) {
  calls_.push_back(std::move(call));
  Save();
}

void LocalNotifications::Save() const {
  // The ordered variant writes keys in the order they are added here, where plain json would sort
  // them.
  nlohmann::ordered_json record;
  record["channels"] = nlohmann::ordered_json::array();
  for (const auto& channel : channels_)
    record["channels"].push_back({{"id", channel.id},
                                  {"name", channel.name},
                                  {"description", channel.description},
                                  {"importance", static_cast<int>(channel.importance)}});
  record["scheduled"] = nlohmann::ordered_json::array();
  // The names bind by position, so they must follow the field order of ScheduledNotification.
  for (const auto& [id, channelId, n] : scheduled_)
    record["scheduled"].push_back({{"id", id},
                                   {"channel", channelId},
                                   {"title", n.title},
                                   {"text", n.text},
                                   {"small_icon", n.smallIcon},
                                   {"large_icon", n.largeIcon},
                                   {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
                                   {"fire_time", n.fireTime},
                                   {"intent_data", n.intentData}});
  record["calls"] = calls_;
  // Without a data directory nothing is written; the calls are still kept.
  if (Engine::Files::PersistentDataPath().empty()) return;
  Engine::Files::WriteAllBytesAtomically(Engine::Files::DataPath(RecordFile), [&] {
    const std::string text = record.dump(2);
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }());
}

}  // namespace Platform::Notifications

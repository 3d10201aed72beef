#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Notifications {

enum class Importance { Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

// Red, green, blue and alpha in 0..1.
struct AccentColor {
  float r = 0, g = 0, b = 0, a = 1;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  AccentColor color;
  // Unix seconds of the device clock.
  std::int64_t fireTime = 0;
  std::string intentData;
};

struct ScheduledNotification {
  std::int32_t id = 0;
  std::string channelId;
  LocalNotification notification;
};

// Stand-in of the operating system's local notifications: channels, posting
// with a fire time, cancelling by id or all, and the intent data of the
// notification the app was launched from. Every call and what stays
// scheduled is written to "LocalNotifications.json" under the data
// directory, so a test (or a person) can read what the device would show.
// Ids start at 1 and are never reused in one process. Main thread only.
class LocalNotifications {
 public:
  static constexpr const char* RecordFile = "LocalNotifications.json";

  static LocalNotifications& Main();

  void DeleteChannel(const std::string& id);
  void RegisterChannel(const NotificationChannel& channel);
  // The notification's id; throws std::runtime_error when the channel is not registered.
  std::int32_t Post(const LocalNotification& notification, const std::string& channelId);
  void CancelAll();
  void CancelScheduled(std::int32_t id);
  void CancelDisplayed(std::int32_t id);
  void Cancel(std::int32_t id);

  // None unless the app was started from a notification.
  std::optional<std::string> LaunchIntentData() const { return launchIntent_; }
  void SetLaunchIntentData(std::optional<std::string> data) { launchIntent_ = std::move(data); }

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
  // "post 3", "cancel_all", "delete_channel default", ... in call order.
  const std::vector<std::string>& Calls() const { return calls_; }
  // Forgets everything, as a fresh device.
  void Reset();

 private:
  void Record(std::string call);
  void Remove(std::int32_t id);
  void Save() const;

  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
  std::vector<std::string> calls_;
  std::optional<std::string> launchIntent_;
  std::int32_t nextId_ = 1;
};

}  // namespace Platform::Notifications

#pragma once

// Test support: service event payloads and an assembled events world for the events feature's tests, an
// event of any scope and action described by the fields a test changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/net/TestHttpServer.h"
#include "features/events/EventsTestContent.h"
#include "features/events/GameEventManager.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/testing/EventObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Game::Testing::EventsTestEvents {

using Common::JsonValue;

constexpr std::int64_t kMe = 3;
// 2024-05-01 12:00:00 UTC.
constexpr std::int64_t kNoon = 1'714'564'800;
constexpr std::int64_t kDay = 86'400;
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3'600;
inline const char* const kVipFlag = "vip";

inline JsonValue VipRequirement() {
  return {{"requirementType", "FlagRequirement"},
          {"checkType", "GreaterThanOrEqualTo"},
          {"checkSubject", kVipFlag},
          {"checkAmount", 1}};
}

struct EventSpec {
  std::int64_t id = 0;
  std::int64_t startsOn = kNoon - kDay;
  std::int64_t endsOn = kNoon + kDay;
  std::string scope = "Solo";
  bool vipOnly = false;
  // The action of the registration and of each scoring entry.
  std::string action = "PlayWord";
  int scoringActions = 1;
  JsonValue tiers = JsonValue::array();
  bool team = false;
  // The team configuration of a team event.
  JsonValue teamConfig = JsonValue::object();
  std::string templateName = "solo_words";
  JsonValue presentation = JsonValue::object();
};

inline JsonValue Event(const EventSpec& spec) {
  JsonValue registration = {{"Actions", JsonValue::array({spec.action})}};
  if (spec.vipOnly) registration["Requirements"] = JsonValue::array({VipRequirement()});
  JsonValue scoring = {{"EventActions", JsonValue::array()}};
  for (int i = 0; i < spec.scoringActions; ++i) scoring["EventActions"].push_back({{"ActionType", spec.action}});
  JsonValue scope =
      spec.scope == "Solo" ? JsonValue{{"Solo", JsonValue::object()}} : JsonValue{{"Global", {{"Type", spec.scope}}}};
  JsonValue configuration = {{"Registration", {{"Ruleset", registration.dump()}}},
                             {"Scope", scope},
                             {"Scoring", {{"PrimaryScoreName", "Points"}, {"Ruleset", scoring.dump()}}},
                             {"Presentation", spec.presentation},
                             {"RewardStructure", {{"Tiers", spec.tiers}}}};
  if (spec.team) configuration["TeamConfig"] = spec.teamConfig;
  return {{"UniqueId", spec.id},
          {"StartsOn", spec.startsOn},
          {"EndsOn", spec.endsOn},
          {"TemplateName", spec.templateName},
          {"Configuration", configuration}};
}

inline JsonValue Ok(JsonValue blocks = JsonValue::object()) {
  blocks["Successful"] = true;
  blocks["ErrorCode"] = 0;
  return blocks;
}

}  // namespace Vevidu::Game::Testing::EventsTestEvents

namespace Vevidu::Game::Testing {

using Content = EventsTestContent;
using namespace EventsTestEvents;
namespace Objects = Services::Social::EventObjects;

// Use it for the events feature's tests that need a real event client: the
// game event manager over the event client of a loopback social service,
// with a player of the small events content; the events feature is open.
class EventsTestBed {
 public:
  explicit EventsTestBed(const TestContentPack& pack = Content::Pack()) : bed(pack) {
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    SetFlag(Content::EventsFlag, 1);
  }
  ~EventsTestBed() { manager.reset(); }

  void SetFlag(const std::string& name, std::int32_t value) { (*bed.Record().mutable_flags())[name] = value; }

  void Start(std::vector<EventSpec> events, JsonValue states = JsonValue::array(), bool registered = true) {
    JsonValue catalog = JsonValue::array();
    for (const EventSpec& spec : events) catalog.push_back(Event(spec));
    JsonValue participant = Objects::Participant(kMe, std::move(states));
    participant["Registered"] = registered;
    Services::Social::InitSocialResult init;
    init.RawResponse = {{"EventInit", {{"MyEventState", participant}, {"Catalog", {{"ActiveEvents", catalog}}}}}};
    manager.reset();
    client = std::make_unique<Services::Social::EventManager>();
    if (!social.Await(client->Init(social.social, init, &bed.Time))) throw std::logic_error("The events did not load");
    manager = std::make_unique<GameEventManager>(*client, nullptr);
  }

  // The event actions posted so far, oldest first.
  std::vector<std::string> Sent() const {
    std::vector<std::string> actions;
    for (const auto& post : social.Posts("/SocialCompressed")) {
      const auto at = post.target.find("EventAction=");
      if (at == std::string::npos) continue;
      actions.push_back(post.target.substr(at + 12, post.target.find('&', at) - at - 12));
    }
    return actions;
  }
  JsonValue LastBody() const { return JsonValue::parse(social.Posts("/SocialCompressed").back().body); }

  std::vector<std::int64_t> Ids(const std::vector<const Services::Social::EventInstance*>& events) const {
    std::vector<std::int64_t> ids;
    for (const auto* event : events) ids.push_back(event->UniqueId);
    return ids;
  }
  template <class T>
  T Await(Engine::Task<T> task) {
    return social.Await(task);
  }
  // Frames until the condition holds. The bound is real time, since replies
  // come from the server's thread: a count of frames ran out in a fast build.
  void WaitFor(const std::function<bool()>& condition) {
    Engine::PumpUntil(social.loop, [&] {
      if (condition()) return true;
      social.loop.Frame(0.05);
      return false;
    });
  }

  PlayerTestBed bed;
  Services::Social::SocialLoopbackBed social;
  std::unique_ptr<Services::Social::EventManager> client;
  std::unique_ptr<GameEventManager> manager;
};

}  // namespace Vevidu::Game::Testing

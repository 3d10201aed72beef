#pragma once

#include <string>

#include "common/time/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class TextLabel;

// A challenge day's date in the text of `locKey` (General sheet), which takes
// the substitutions "month" and "day". In the debug variant, where a day
// lasts an hour, it reads "HOUR" and the hour instead.
class RankingChallengeDateLabel : public Engine::Component {
  ENGINE_COMPONENT(RankingChallengeDateLabel)
  ENGINE_REFS(Component, label)
 public:
  static constexpr const char* DebugMonth = "HOUR";

  struct MonthDay {
    std::string month;
    std::string day;
  };
  // The substitutions of a date, by the current culture.
  static MonthDay Parts(Common::DateTime date, bool debugMode);
  static MonthDay Parts(Common::DateTime date);

  std::string locKey;
  Engine::Ref<TextLabel> label;
  bool setCurrentOnStart = false;

  void Set(Common::DateTime date);

 protected:
  void OnStart() override;
};

}  // namespace Vevidu::Game

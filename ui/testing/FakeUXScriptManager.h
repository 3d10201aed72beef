#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/templates/content.pb.h"
#include "ui/core/IUXScriptManager.h"

namespace Vevidu::Game {

// A script manager whose running state and completed script a test sets;
// it starts nothing and records the contexts asked to start one. Use it for UI
// that only asks about scripts.
class FakeUXScriptManager : public IUXScriptManager {
 public:
  bool IsScriptActive() const override { return active; }
  const game::EntityTemplate* ActiveScript() const override { return nullptr; }
  bool IsUXScriptComplete(const game::EntityTemplate& script) const override {
    return completed != 0 && script.entity_template_id() == completed;
  }
  bool LookForAndStartScripts(game::UxScriptContext context, std::int32_t /*contextParamInt*/,
                              const std::string& /*contextParamStr*/, std::int32_t /*contextParamInt2*/) override {
    asked.push_back(context);
    return false;
  }

  bool active = false;
  std::vector<game::UxScriptContext> asked;
  std::int32_t completed = 0;
};

}  // namespace Vevidu::Game

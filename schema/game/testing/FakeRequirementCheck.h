#pragma once

#include <set>
#include <string>

#include "schema/game/templates/IRequirementCheck.h"

namespace game {

// A requirement check for tests: a requirement passes unless its
// `check_subject` has been marked failing. Counts the lists it was asked about.
class FakeRequirementCheck : public IRequirementCheck {
 public:
  void Fail(const std::string& subject) { failing_.insert(subject); }
  void Pass(const std::string& subject) { failing_.erase(subject); }
  int ListsChecked() const { return listsChecked_; }

  // A list of one requirement per subject.
  static Requirements With(std::initializer_list<std::string> subjects) {
    Requirements requirements;
    for (const std::string& subject : subjects) requirements.Add()->set_check_subject(subject);
    return requirements;
  }

 protected:
  bool CheckRequirements(const Requirements& requirements) const override {
    ++listsChecked_;
    for (const Requirement& requirement : requirements) {
      if (failing_.count(requirement.check_subject()) != 0) return false;
    }
    return true;
  }

 private:
  std::set<std::string> failing_;
  mutable int listsChecked_ = 0;
};

}  // namespace game

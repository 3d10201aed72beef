/*
 * Gives start-up steps their default behaviour and turns their runtime types into readable names.
 * A step's end is passed to its executor, and the short form of OnFailed fills in a header and
 * body before handing on to the full form. Names are demangled first, then joined by dots, and cut
 * to the last part where the short form is wanted.
 */
#include "ui/loading/BaseDependencyAction.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "ui/loading/IDependencyExecutor.h"

namespace Vevidu::Game {

namespace {

std::string Demangled(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must release it with free.
  const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && text != nullptr ? std::string(text.get()) : std::string(name);
}

void EraseAll(std::string& text, const std::string& part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // cannot loop forever.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string QualifiedStepClassName(StepClass stepClass) {
  auto name = Demangled(stepClass.name());
  // Steps of tests live in unnamed namespaces, which the name skips.
  EraseAll(name, "(anonymous namespace)::");
  // This must follow the erasing, whose pattern still contains the "::" replaced here.
  ReplaceAll(name, "::", ".");
  return name;
}

std::string ShortStepClassName(StepClass stepClass) {
  const auto name = QualifiedStepClassName(stepClass);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string BaseDependencyAction::ShortClassName() const { return ShortStepClassName(Class()); }

std::string BaseDependencyAction::QualifiedClassName() const { return QualifiedStepClassName(Class()); }

void BaseDependencyAction::OnComplete() {
  // Without an executor there is nobody to tell, and the call does nothing.
  if (Executor != nullptr) Executor->OnCompleted(*this);
}

Engine::Task<void> BaseDependencyAction::Execute() { co_return; }

std::string BaseDependencyAction::GetDescription() { return ShortClassName() + "_name"; }

void BaseDependencyAction::OnFailed(const std::string& message, PanicSolution solution) {
  OnFailed(ShortClassName() + " " + DefaultErrorHeaderKey, DefaultErrorBodyKey, message, solution);
}

void BaseDependencyAction::OnFailed(const std::string& header, const std::string& body, const std::string& message,
                                    PanicSolution solution) {
  if (Executor != nullptr) Executor->OnFailed(*this, message, header, body, solution);
}

}  // namespace Vevidu::Game

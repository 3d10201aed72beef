/*
 * Steps through the configured sound groups and their variations and plays the current selection.
 * Two indices hold that selection; the step methods change them, and UpdateView redraws from them,
 * reading the configuration anew each time. Show draws once and then follows the device's mute
 * signal until Close drops the subscription.
 */
#include "features/devtools/SoundTestDialog.h"

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/audio/Audio.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

const std::vector<Engine::SoundGroup>& Groups() { return Engine::Audio::Main().Config().groups; }

// Adds the step and wraps once into 0 .. count - 1.
int Wrapped(int index, int step, int count) {
  // One correction suffices because the callers step by 1 in either direction. With a count of 3,
  // index 0 and step -1 give -1 and then 2, while 2 and step 1 give 3 and then 0.
  index += step;
  if (index < 0) index += count;
  if (index >= count) index -= count;
  return index;
}

void SetLabel(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

std::shared_ptr<SoundTestDialogParams> SoundTestDialog::Display() {
  auto parameters = std::make_shared<SoundTestDialogParams>();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return parameters;
}

void SoundTestDialog::Show() {
  UpdateView();
  // The handler captures this dialog, so the subscription must not outlive it. Without a sound
  // service there is nothing to follow, and the label keeps what UpdateView wrote.
  if (SoundManager* sound = ServiceLocator::Sound())
    muteSubscription_.subscription =
        sound->OnDeviceMuteStateChanged.Subscribe([this](bool muted) { ShowMuted(muted); });
}

void SoundTestDialog::Close() {
  // Assigning an empty subscription lets go of the held one before the base class closes the
  // dialog.
  muteSubscription_.subscription = {};
  BaseDialog::Close();
}

void SoundTestDialog::ShowMuted(bool muted) {
  SetLabel(DeviceMutedLabel, std::string("Is Device Muted: ") + (muted ? "True" : "False"));
}

void SoundTestDialog::UpdateView() {
  const SoundManager* sound = ServiceLocator::Sound();
  ShowMuted(sound != nullptr && sound->IsDeviceMuted());
  const auto& groups = Groups();
  // Even index 0 is out of range in an empty list, so this return has to come before the indexing
  // below; the variations get the same guard.
  if (groups.empty()) {
    SetLabel(GroupLabel, "NO GROUPS");
    return;
  }
  const Engine::SoundGroup& group = groups[static_cast<std::size_t>(activeGroupIndex)];
  SetLabel(GroupCountLabel, std::to_string(groups.size()) + " Groups");
  SetLabel(GroupLabel, group.name);
  if (group.variations.empty()) {
    SetLabel(VariationLabel, "NO VARIATIONS");
    return;
  }
  const Engine::SoundVariation& variation = group.variations[static_cast<std::size_t>(activeVariationIndex)];
  SetLabel(VariationCountLabel, std::to_string(group.variations.size()) + " Voices / Variations");
  SetLabel(VariationLabel, variation.name + "\n(" + variation.file + ")");
}

void SoundTestDialog::StepGroup(int step) {
  const int count = static_cast<int>(Groups().size());
  if (count > 0) activeGroupIndex = Wrapped(activeGroupIndex, step, count);
  // Groups differ in length, so a variation index from the old group may not exist in the new one.
  activeVariationIndex = 0;
  UpdateView();
}

void SoundTestDialog::StepVariation(int step) {
  const auto& groups = Groups();
  if (groups.empty()) return;
  const int count = static_cast<int>(groups[static_cast<std::size_t>(activeGroupIndex)].variations.size());
  activeVariationIndex = count > 0 ? Wrapped(activeVariationIndex, step, count) : activeVariationIndex + step;
  UpdateView();
}

void SoundTestDialog::PlayGroup() {
  const auto& groups = Groups();
  SoundManager* sound = ServiceLocator::Sound();
  if (groups.empty() || sound == nullptr) return;
  sound->PlayClip(groups[static_cast<std::size_t>(activeGroupIndex)].name);
}

void SoundTestDialog::PlayVariation() {
  const auto& groups = Groups();
  SoundManager* sound = ServiceLocator::Sound();
  if (groups.empty() || sound == nullptr) return;
  const Engine::SoundGroup& group = groups[static_cast<std::size_t>(activeGroupIndex)];
  if (group.variations.empty()) return;
  // Naming the variation as well as the group asks for the one on display, where PlayGroup passes
  // the group's name alone.
  sound->PlayClip(group.name, 0, group.variations[static_cast<std::size_t>(activeVariationIndex)].name);
}

}  // namespace Vevidu::Game

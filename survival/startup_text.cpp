/*
 * Runs a countdown on a text widget as a routine. start() takes the sound manager and the text,
 * sets the count and launches StartAnimation, which rewrites the text once a second and destroys
 * its own object at the end. show() and play() do nothing when their reference is empty, so
 * without a widget or a manager the timing still runs its course.
 */
#include "survival/startup_text.h"

#include <fmt/format.h>

#include "core/sound_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"

namespace isledrop {

namespace {
constexpr int kCountdownSeconds = 10;
constexpr int kBeepingSeconds = 5;  // the last ones, each with a beep
constexpr double kFightShownSeconds = 3;
}  // namespace

void StartupText::start() {
  globalSoundManager = GlobalSoundManager::Get(scene());
  play(prepare);
  text = getComponent<engine::Text>();
  // Set before the routine starts, as its loop takes its first value from here; the loop counts in
  // its own variable.
  remainSeconds = kCountdownSeconds;
  startRoutine(StartAnimation());
}

engine::Routine StartupText::StartAnimation() {
  for (int i = remainSeconds; i > 0; --i) {
    // 10 to 6 pass without a sound, 5 to 1 give five beeps.
    if (i <= kBeepingSeconds) play(beep);
    UpdateText(i);
    co_await engine::seconds(1);
  }
  show("FIGHT!");
  play(gameBegins);
  co_await engine::seconds(kFightShownSeconds);
  scene().destroy(object());
}

void StartupText::UpdateText(int sec) { show(fmt::format("Prepare to fight...\nBegins at {} seconds.", sec)); }

void StartupText::show(std::string line) {
  if (engine::Text* t = text.get()) t->text = std::move(line);
}

void StartupText::play(const engine::Ref<engine::AudioClip>& clip) {
  if (GlobalSoundManager* sounds = globalSoundManager.get()) sounds->Play(clip);
}

void registerStartupTextTypes(engine::TypeRegistry& registry) {
  registry.add<StartupText>("StartupText")
      .field("text", &StartupText::text, "its own object's, taken before the first frame")
      .field("globalSoundManager", &StartupText::globalSoundManager, "the scene's, taken before the first frame")
      .field("remainSeconds", &StartupText::remainSeconds, "where the countdown starts: 10 whatever the scene says")
      .field("prepare", &StartupText::prepare, "played as the countdown starts")
      .field("gameBegins", &StartupText::gameBegins, "played with \"FIGHT!\"")
      .field("beep", &StartupText::beep, "played at each of the last five seconds")
      .op("StartAnimation", &StartupText::StartAnimation)
      .op("UpdateText", &StartupText::UpdateText);
}

}  // namespace isledrop

#pragma once
// The countdown that opens a survival match, on a UI text: "Prepare to fight..." with the
// seconds from 10 down to 1, a beep at each of the last five, then "FIGHT!", and 3 seconds later
// the text's object goes. It is only shown and heard: the spawner runs from its own start.
#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace isledrop {

class GlobalSoundManager;

class StartupText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;                      // its own object's, taken before the first frame
  engine::Ref<GlobalSoundManager> globalSoundManager;  // the scene's, taken before the first frame
  int remainSeconds = 10;                              // where the countdown starts: 10 whatever the scene says
  engine::Ref<engine::AudioClip> prepare;              // played as the countdown starts
  engine::Ref<engine::AudioClip> gameBegins;           // played with "FIGHT!"
  engine::Ref<engine::AudioClip> beep;                 // played at each of the last five seconds

  engine::Routine StartAnimation();
  void UpdateText(int sec);

  void start() override;

 private:
  void show(std::string line);
  void play(const engine::Ref<engine::AudioClip>& clip);
};

void registerStartupTextTypes(engine::TypeRegistry& registry);

}  // namespace isledrop

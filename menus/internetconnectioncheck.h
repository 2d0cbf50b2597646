#pragma once
// The menu's settings board and its no-internet cover: the cover hides the menu exactly while
// the device reports no network; buttons set the graphics quality and the stored difficulty,
// open and close the rate-us board, and sound the click clips, one operation per letter.
#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

namespace isledrop {

class internetconnectioncheck : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> nointernetscreen;  // the cover shown while offline
  engine::Ref<engine::SceneObject> rateusboard;       // the rate-us board
  engine::Ref<engine::AudioSource> source;            // plays the click clips
  engine::Ref<engine::AudioClip> a;                   // played by A
  engine::Ref<engine::AudioClip> b;                   // played by B
  engine::Ref<engine::AudioClip> c;                   // played by C
  engine::Ref<engine::AudioClip> d;                   // played by D
  engine::Ref<engine::AudioClip> e;                   // played by E
  engine::Ref<engine::AudioClip> f;                   // played by F
  engine::Ref<engine::AudioClip> g;                   // played by G
  engine::Ref<engine::AudioClip> h;                   // played by H
  engine::Ref<engine::AudioClip> i;                   // played by I
  engine::Ref<engine::AudioClip> j;                   // played by J
  engine::Ref<engine::AudioClip> k;                   // played by K

  void rateusopen();
  void ok();
  // Quality levels 0, 1 and 4 of the engine.
  void low();
  void medium();
  void high();
  // The difficulty the next match starts with.
  void easy();
  void hard();
  void A() { click(a); }
  void B() { click(b); }
  void C() { click(c); }
  void D() { click(d); }
  void E() { click(e); }
  void F() { click(f); }
  void G() { click(g); }
  void H() { click(h); }
  void I() { click(i); }
  void J() { click(j); }
  void K() { click(k); }

  void start() override { coverWhileOffline(); }
  void update() override { coverWhileOffline(); }

 private:
  void coverWhileOffline();
  void click(const engine::Ref<engine::AudioClip>& clip);
  void storeDifficulty(std::string_view difficulty);
};

void registerInternetconnectioncheckTypes(engine::TypeRegistry& registry);

}  // namespace isledrop

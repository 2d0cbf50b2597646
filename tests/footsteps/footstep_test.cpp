/*
 * Gives a footstep component seven distinctly named clips, then triggers its operations and
 * compares the names of the clips the world recorded as played. Each test or case starts from a
 * fresh world, so that record holds only its own sounds.
 */
#include "player/footstep.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "tests/footsteps/terrain_fixture.h"

namespace {

using isledrop::footstep;

struct FootstepWorld : foottest::TerrainWorld {
  FootstepWorld() {
    model.audioSource = &object("voice", &model.object()).addComponent<engine::AudioSource>();
    model.audioSource->playOnAwake = false;
    // The order of this list fixes the names the case table expects: f1 gets clip0, f2 clip1, and
    // bolt, the seventh, clip6.
    for (auto* clipField : {&model.f1, &model.f2, &model.pickup, &model.jump, &model.crouch, &model.prone, &model.bolt})
      *clipField = &clip("clip" + std::to_string(clips++));
  }
  int clips = 0;
  footstep& model = object("remy").addComponent<footstep>();
};

// Called by name, as animation events and the stance, loot and weapon-switch components do.
TEST(Footstep, EachOperationPlaysItsOwnClipOnce) {
  const struct {
    const char* op;
    const char* clip;
  } cases[] = {{"FS", "clip0"},          {"FS1", "clip1"},        {"pickupsound", "clip2"}, {"jumpsound", "clip3"},
               {"crouchsound", "clip4"}, {"pronesound", "clip5"}, {"boltsound", "clip6"}};
  for (const auto& c : cases) {
    FootstepWorld w;
    w.model.sendMessage(engine::Name(c.op));
    EXPECT_EQ(w.playedClips(), std::vector<std::string>{c.clip}) << c.op;
    EXPECT_FALSE(w.model.audioSource->isPlaying()) << c.op << ": a one-shot";
  }
}

TEST(Footstep, AMissingClipOrSourcePlaysNothing) {
  FootstepWorld w;
  w.model.jump = {};
  // The source still exists here, so this call covers the missing clip alone; FS below has its
  // clip but no source.
  w.model.jumpsound();
  w.scene().destroy(*w.model.audioSource.get());
  w.frames(1);
  w.model.FS();
  EXPECT_TRUE(w.playedClips().empty());
}

}  // namespace

/*
 * Checks the audio system's record of what was played, not the sound itself: frame, time, source
 * path, clip, volume and whether it was a one-shot. World makes the scene, owns the clips and adds
 * sources with `playOnAwake` off, so that a test starts its sounds itself. The tests then play,
 * stop or switch sources, run frames and compare the record with isPlaying.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace {

using namespace engine;

// Fires a shot on the second frame: the gun's sound, then the shell's over it.
class Gunner : public Component {
 public:
  Ref<AudioSource> gun, shell;
  Ref<AudioClip> shellClip;
  void update() override {
    // Acts in one known frame only, so the test can check the exact frame and time of both
    // records.
    if (time().frameCount() != 2) return;
    gun->play();
    shell->playOneShot(shellClip, 0.5f);
  }
};

struct World {
  World() {
    [[maybe_unused]] static const bool registered = [] {
      registerAudioTypes(types());
      types().add<Gunner>("Gunner");
      return true;
    }();
    runtime.setScene(std::make_unique<Scene>(runtime, "audio"));
  }
  Scene& scene() { return *runtime.scene(); }
  AudioClip& clip(std::string name, float length) {
    // Each clip has its own allocation, so the reference handed out stays valid when the vector
    // grows.
    auto& made = *clips.emplace_back(std::make_unique<AudioClip>());
    made.name = std::move(name);
    made.length = length;
    return made;
  }
  AudioSource& source(SceneObject& on, AudioClip* c) {
    AudioSource& s = on.addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = c;
    return s;
  }
  const std::vector<AudioPlay>& plays() { return scene().system<AudioSystem>().plays(); }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
  }

  // Declared before the runtime and so destroyed after it: the scene's sources never outlive the
  // clips they point to.
  std::vector<std::unique_ptr<AudioClip>> clips;
  Runtime runtime;
};

TEST(Audio, TwoSoundsInOneFrameAreBothRecordedInCallOrder) {
  World w;
  SceneObject& remy = w.scene().createObject("remy");
  SceneObject& gun = w.scene().createObject("Gun", &remy);
  Gunner& g = remy.addComponent<Gunner>();
  g.gun = &w.source(gun, &w.clip("fire", 1));
  // This source needs no clip, as a one-shot brings its own.
  g.shell = &w.source(remy, nullptr);
  // The source's volume multiplies the one-shot's: 0.8 × 0.5 gives the 0.4 expected below.
  g.shell->volume = 0.8f;
  g.shellClip = &w.clip("shell", 0.2f);
  // Runs one frame beyond the shot, so a play repeated in frame 3 would make the count wrong.
  w.frames(3);

  const auto& plays = w.plays();
  // An ASSERT, because the loop below indexes two entries.
  ASSERT_EQ(plays.size(), 2u);
  const struct {
    std::string path, clip;
    float volume;
    bool oneShot;
  } expected[] = {{"remy/Gun", "fire", 1, false}, {"remy", "shell", 0.4f, true}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(plays[i].frame, 2u) << i;
    // Two frames of 0.1 s: the time recorded already includes the step of the frame that plays.
    EXPECT_NEAR(plays[i].time, 0.2, 1e-6) << i;
    EXPECT_EQ(plays[i].sourcePath, expected[i].path) << i;
    EXPECT_EQ(plays[i].clipName, expected[i].clip) << i;
    EXPECT_FLOAT_EQ(plays[i].volume, expected[i].volume) << i;
    EXPECT_EQ(plays[i].oneShot, expected[i].oneShot) << i;
  }
}

TEST(Audio, APlayLastsItsClipsLengthAndALoopUntilStopped) {
  World w;
  AudioSource& s = w.source(w.scene().createObject("remy"), &w.clip("reload", 0.3f));
  s.play();
  w.frames(2);
  EXPECT_TRUE(s.isPlaying());
  w.frames(1);  // 0.1f three times is 0.3000000045, below 0.3f: the sound still ends here
  EXPECT_FALSE(s.isPlaying());

  s.loop = true;
  s.play();
  // 2 s is more than six lengths of the 0.3 s clip, so only looping can keep it playing.
  w.frames(20);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());

  s.loop = false;
  s.playOneShot(s.clip);
  EXPECT_FALSE(s.isPlaying()) << "one-shots sound over the source without making it play";
}

TEST(Audio, NothingSoundsWithoutAClipOrFromASilencedSource) {
  struct Case {
    std::string what;
    void (*act)(AudioSource&, AudioClip&);
  };
  const Case cases[] = {
      {"play with no clip", [](AudioSource& s, AudioClip&) { s.play(); }},
      {"one-shot with no clip", [](AudioSource& s, AudioClip&) { s.playOneShot(nullptr); }},
      {"disabled source",
       [](AudioSource& s, AudioClip& c) {
         s.clip = &c;
         s.setEnabled(false);
         s.play();
         s.playOneShot(&c);
       }},
      {"inactive object",
       [](AudioSource& s, AudioClip& c) {
         s.clip = &c;
         s.object().setActive(false);
         s.play();
       }},
  };
  for (const Case& c : cases) {
    World w;
    // Starts without a clip. The cases about silenced sources set one themselves, so that their
    // silence cannot come from a missing clip.
    AudioSource& s = w.source(w.scene().createObject("remy"), nullptr);
    // Emptied so that the count of 0 below covers the act alone: staying silent must not log a
    // warning either.
    clearLog();
    c.act(s, w.clip("fire", 1));
    w.frames(1);
    EXPECT_TRUE(w.plays().empty()) << c.what;
    EXPECT_FALSE(s.isPlaying()) << c.what;
    EXPECT_EQ(logLineCount(), 0u) << c.what;
  }
}

TEST(Audio, PlayOnAwakeSoundsEachTimeTheSourceIsEnabledInTheWorld) {
  World w;
  AudioClip& horn = w.clip("horn", 5);
  // While the scene is loading, the car's source can be added first and given its clip afterwards.
  // Its sound is recorded by the end of loading, at frame 0, before any frame has run.
  w.scene().beginLoading();
  SceneObject& car = w.scene().createObject("car");
  car.addComponent<AudioSource>().clip = &horn;
  SceneObject& blast = w.scene().createTemplate("blast");
  blast.addComponent<AudioSource>().clip = &horn;
  w.scene().finishLoading();
  ASSERT_EQ(w.plays().size(), 1u) << "a template makes no sound";
  EXPECT_EQ(w.plays()[0].frame, 0u);

  w.frames(1);
  car.setActive(false);
  EXPECT_FALSE(car.getComponent<AudioSource>()->isPlaying()) << "deactivation stops the sound";
  w.frames(1);
  // Done between frames 2 and 3, so the new play is recorded under frame 2.
  car.setActive(true);
  w.scene().instantiate(blast);
  // No frame has run since the copy was made, so both the reactivated car and the new blast must
  // have sounded at once.
  ASSERT_EQ(w.plays().size(), 3u);
  EXPECT_EQ(w.plays()[1].sourcePath, "car");
  EXPECT_EQ(w.plays()[1].frame, 2u);
  EXPECT_EQ(w.plays()[2].sourcePath, "blast");
}

}  // namespace

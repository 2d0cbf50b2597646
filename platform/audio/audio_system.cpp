/*
 * Keeps the log of plays and ends the sounds whose clip has run out. A source joins the list when
 * it starts, and each frame step drops the sources that are gone, stopped or finished. Stopping a
 * source only lowers its flag, so its entry stays until the next step.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/events.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a 0.5 s clip must end at 0.5 even when the sum reads
// 0.4999999.
constexpr double kSlack = 1e-6;
}  // namespace

void AudioSystem::record(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
  const Time& t = scene_.runtime().time();
  plays_.push_back({t.timeExact(), t.frameCount(), source.object().path(), clip.name, volume, oneShot});
  report(source, event::sound, {{"clip", clip.name}, {"one_shot", oneShot}, {"volume", volume}});
}

void AudioSystem::startSounding(AudioSource& source) {
  // A source stopped and played again before the next step is still listed, and must not get a
  // second entry.
  if (std::find(sounding_.begin(), sounding_.end(), Ref<AudioSource>(&source)) == sounding_.end())
    sounding_.push_back(&source);
}

void AudioSystem::frameStep(float /*dt*/) {
  const double now = scene_.runtime().time().timeExact();
  size_t kept = 0;
  for (size_t i = 0; i < sounding_.size(); ++i) {
    AudioSource* s = sounding_[i].get();
    if (!s || !s->playing_) continue;
    // A source started at 2.0 with length 0.5 ends at the first frame from about 2.5 on; a looping
    // one stays until stopped.
    if (!s->loop && now - s->startedAt_ + kSlack >= s->playLength_) {
      s->playing_ = false;
      continue;
    }
    // Writing never gets ahead of reading, so the list is packed in place and keeps its order.
    sounding_[kept++] = sounding_[i];
  }
  sounding_.resize(kept);
}

}  // namespace engine

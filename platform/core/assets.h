#pragma once
// Scene assets: data the scene file declares once and components refer to by handle.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/name.h"

namespace engine {

class Asset : public Handled {
 public:
  std::string name;
};

class AudioClip : public Asset {
 public:
  float length = 0;  // seconds
};

class Texture : public Asset {
 public:
  int width = 1, height = 1;
};

class Material : public Asset {
 public:
  Color color;
  Ref<Texture> texture;
  Vec2 textureOffset{0, 0};
};

class Sprite : public Asset {
 public:
  Ref<Texture> texture;
};

struct AnimationEvent {
  float time = 0;  // seconds into the state
  Name operation;
};

struct AnimationState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  std::string speedParameter;  // empty: the state plays at speed 1
  std::vector<AnimationEvent> events;
  std::string next;  // state that follows when a non-looping state ends; empty: it holds
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimationState> states;
  std::string defaultState;
  const AnimationState* find(std::string_view state) const {
    for (const AnimationState& s : states)
      if (s.name == state) return &s;
    return nullptr;
  }
};

// A controller that keeps the states of its base and replaces the clips of some of them.
class OverrideController : public Asset {
 public:
  Ref<AnimatorController> base;
  std::vector<AnimationState> overrides;  // matched to base states by name
};

}  // namespace engine

#pragma once
// Scene assets: data the scene file declares once and components refer to by handle. Their
// kinds, fields and rules are registered in assets.cpp (registerAssetKinds).
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/name.h"

namespace engine {

class TypeRegistry;

class Asset : public Handled {
 public:
  std::string name;
};

class AudioClip : public Asset {
 public:
  float length = 0;  // seconds, 0 or more
};

class Texture : public Asset {
 public:
  int width = 1, height = 1;  // pixels, at least 1
};

class Material : public Asset {
 public:
  Color color;               // tint, white by default
  Ref<Texture> texture;      // empty: the colour alone
  Vec2 textureOffset{0, 0};  // in texture widths and heights
};

class Sprite : public Asset {
 public:
  Ref<Texture> texture;  // the image it cuts from
};

struct AnimationEvent {
  float time = 0;  // seconds into the state, within its length
  Name operation;  // called on every component of the animated object that has it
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
  std::string defaultState;  // the state it starts in; empty in the file: the first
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
  // Matched to base states by name; once read, each is the base's state with the keys the
  // file gives replaced.
  std::vector<AnimationState> overrides;
};

// The kinds above, their fields and their rules, with the records of an animation state.
void registerAssetKinds(TypeRegistry& registry);

}  // namespace engine

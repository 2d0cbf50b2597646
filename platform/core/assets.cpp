/*
 * Registers the asset kinds with their fields and the checks run on what a file gives. Checks
 * report under a path such as states[1]/events[0]/time and mostly carry on, so one pass can report
 * several errors. Two of them also complete the data: a controller without a default state gets
 * the name of its first, and an override entry is filled out from its base's state. That merge
 * goes by the fields registered for a state, so a member left out of the record keeps the base's
 * value.
 */
#include "platform/core/assets.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/schema.h"
#include "platform/core/schema_impl.h"

namespace engine {

namespace {

// `next` names a state of `owner`; `in` says where in messages (" in 'zombie'" for a base).
// Events are checked where the file gives them: an override's inherited ones were checked in
// its base.
void checkState(const AnimationState& s, const std::string& at, const AnimatorController& owner, const std::string& in,
                AssetCheck& check) {
  if (s.length <= 0) check.report(at + "/length", "a state's length must be more than 0 seconds");
  // Without an `events` key in the file the loop does not run. An override that shortens a state
  // can therefore keep inherited events past its end; clipTime in event_window.cpp clamps those to
  // the end.
  for (size_t i = 0; check.gives(at + "/events") && i < s.events.size(); ++i) {
    const std::string event = fmt::format("{}/events[{}]", at, i);
    // The file's keys are asked because the values cannot tell: a missing time reads as 0, just
    // like a given 0.
    if (!check.gives(event + "/time") || !check.gives(event + "/op"))
      check.report(event, "an event needs a time and an op");
    else if (s.events[i].time < 0 || s.events[i].time > s.length)
      check.report(event + "/time",
                   fmt::format("an event's time must lie within the state (0 to {} seconds)", s.length));
  }
  if (!s.next.empty() && !owner.find(s.next))
    check.report(at + "/next", fmt::format("no state named '{}'{}", s.next, in));
}

void checkController(AnimatorController& c, AssetCheck& check) {
  for (size_t i = 0; i < c.states.size(); ++i) {
    const AnimationState& s = c.states[i];
    const std::string at = fmt::format("states[{}]", i);
    // find returns the first state of a name, so a later one with the same name has a different
    // address and is the one reported.
    if (s.name.empty())
      check.report(at, "a state needs a name");
    else if (c.find(s.name) != &s)
      check.report(at + "/name", fmt::format("a state named '{}' is already declared", s.name));
    checkState(s, at, c, "", check);
  }
  // With no states the default stays empty, and that is no error.
  if (c.defaultState.empty()) {
    if (!c.states.empty()) c.defaultState = c.states.front().name;
  } else if (!c.find(c.defaultState)) {
    check.report("defaultState", fmt::format("no state named '{}'", c.defaultState));
  }
}

// An override changes the keys it gives and keeps the rest of the base's state.
void checkOverrides(OverrideController& c, AssetCheck& check, const RecordInfo& state) {
  const AnimatorController* base = c.base.get();
  if (!base) {
    // A base that is named but not found has its error already.
    if (!check.gives("base")) check.report("", "an override controller needs a base controller");
    return;
  }
  for (size_t i = 0; i < c.overrides.size(); ++i) {
    AnimationState& o = c.overrides[i];
    const std::string at = fmt::format("overrides[{}]", i);
    const AnimationState* original = base->find(o.name);
    if (!original) {
      check.report(at + "/name", fmt::format("no state named '{}' in '{}'", o.name, base->name));
      // With no base state there is nothing to merge from, so the entry stays as read.
      continue;
    }
    // Only earlier entries are compared, so the repeat is reported and not the first. findState
    // returns the first match, so a repeat would never be found.
    if (std::any_of(c.overrides.begin(), c.overrides.begin() + static_cast<std::ptrdiff_t>(i),
                    [&](const AnimationState& earlier) { return earlier.name == o.name; }))
      check.report(at + "/name", fmt::format("state '{}' is already overridden", o.name));
    // Starts from the base's state and copies over the given keys alone: a looping base of length
    // 2, overridden with length 3, becomes length 3 and still loops. Copying every field of the
    // entry would set loop back to false, its default.
    AnimationState merged = *original;
    for (const RecordField& f : state.fields)
      if (check.gives(at + "/" + f.name)) f.type.copy(f.locate(&merged), f.locate(&o));
    o = std::move(merged);
    // Checked after the merge, so event times are held against the final length, and `next` is
    // looked up among the base's states.
    checkState(o, at, *base, fmt::format(" in '{}'", base->name), check);
  }
}

}  // namespace

void registerAssetKinds(TypeRegistry& registry) {
  registry.record<AnimationEvent>("AnimationEvent")
      .field("time", &AnimationEvent::time, "seconds into the state, within its length")
      .field("op", &AnimationEvent::operation, "the operation called on the animated object");
  registry.record<AnimationState>("AnimationState")
      .field("name", &AnimationState::name, "the state's name, unique in its controller")
      .field("length", &AnimationState::length, "seconds at speed 1, more than 0; default 1")
      .field("loop", &AnimationState::loop, "whether it starts over at its end")
      .field("speedParameter", &AnimationState::speedParameter, "a float parameter that scales its speed; optional")
      .field("events", &AnimationState::events, "operations called at times into the state")
      .field("next", &AnimationState::next, "the state that follows a state that does not loop; optional");

  registry
      .asset<AudioClip>("AudioClip", "audioClips", "a sound, known by its length",
                        [](AudioClip& clip, AssetCheck& check) {
                          // Length 0 is allowed here, unlike for an animation state.
                          if (clip.length < 0) check.report("length", "a length cannot be negative");
                        })
      .field("length", &AudioClip::length, "seconds, 0 or more");
  registry
      .asset<Texture>("Texture", "textures", "an image, known by its size",
                      [](Texture& texture, AssetCheck& check) {
                        auto side = [&](const char* key, int pixels) {
                          if (pixels < 1) check.report(key, "a texture is at least 1 pixel wide and high");
                        };
                        // Both sides are checked, so one texture can get two reports.
                        side("width", texture.width);
                        side("height", texture.height);
                      })
      .field("width", &Texture::width, "pixels, at least 1")
      .field("height", &Texture::height, "pixels, at least 1");
  registry.asset<Material>("Material", "materials", "how a surface looks")
      .field("color", &Material::color, "tint, white by default")
      .field("texture", &Material::texture, "the texture's name; empty: the colour alone")
      .field("textureOffset", &Material::textureOffset, "in texture widths and heights");
  registry.asset<Sprite>("Sprite", "sprites", "an interface image cut from a texture")
      .field("texture", &Sprite::texture, "the texture's name");
  registry
      .asset<AnimatorController>("AnimatorController", "animatorControllers", "the states an animator plays",
                                 &checkController)
      .field("defaultState", &AnimatorController::defaultState, "the state it starts in; default the first")
      .field("states", &AnimatorController::states, "its states, each with a unique name");
  // This must come after the AnimationState record is added above, since the result is
  // dereferenced at once. The override check keeps the reference, so the record must stay in place
  // for as long as checks can run.
  const RecordInfo& state = *registry.recordOf(typeid(AnimationState));
  registry
      .asset<OverrideController>(
          "OverrideController", "overrideControllers", "a controller that replaces parts of some states of its base",
          [&state](OverrideController& c, AssetCheck& check) { checkOverrides(c, check, state); })
      .field("base", &OverrideController::base, "the animator controller's name")
      .field("overrides", &OverrideController::overrides, "states of the base, with the keys they replace");
}

}  // namespace engine

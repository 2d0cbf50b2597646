/*
 * Turns a parsed input script into steps, each with a frame number and either a bound action or a
 * drag, and plays them in order. Binding looks up targets and checks values ahead of play, leaving
 * a callback that only has to apply them. beforeFrame moves the cursor `next_` over the steps that
 * are due, and updateTouches then turns the running drags into this frame's touches. After a scene
 * change bind must run before the next beforeFrame, because steps for the new scene have no usable
 * callback until then.
 */
#include "app/input_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "app/scene_lookup.h"
#include "platform/scenefile/field_value.h"
#include "platform/ui/widgets.h"

namespace app {
namespace {

using Kind = InputEvent::Kind;
using engine::Runtime;

// The component and member that "object/path#Type/member" names (its shape checked when read).
std::pair<engine::Component&, std::string> memberTarget(const std::string& target, const engine::Scene& scene) {
  // The search for the slash starts at the hash because the object path has slashes of its own:
  // `UI/Jump#Button/press` splits into `UI/Jump`, `Button` and `press`.
  const size_t hash = target.find('#');
  const size_t slash = target.find('/', hash);
  return {componentOf(objectAt(scene, target.substr(0, hash)), target.substr(hash + 1, slash - hash - 1)),
          target.substr(slash + 1)};
}

std::function<void(Runtime&)> bindCall(const InputEvent& e, const engine::Scene& scene) {
  auto [target, member] = memberTarget(e.target, scene);
  const engine::Name opName(member);
  const engine::OpInfo* op = target.type().op(opName);
  if (!op) throw CommandError(fmt::format("{} has no operation '{}'", target.type().name, opName.str()));

  engine::Arg arg = e.arg;
  // An event without 'arg' passes for every kind of operation; only an argument that is given has
  // its type checked.
  const bool given = !std::holds_alternative<std::monostate>(arg);
  auto mismatch = [&](std::string_view wants) {
    return CommandError(fmt::format("'{}' takes {}", opName.str(), wants));
  };
  switch (op->arg) {
    case engine::ArgKind::None:
      if (given) throw mismatch("no argument");
      break;
    case engine::ArgKind::Number:
      if (given && !std::holds_alternative<double>(arg)) throw mismatch("a number");
      break;
    case engine::ArgKind::Text:
      if (given && !std::holds_alternative<std::string>(arg)) throw mismatch("a text (quote it)");
      break;
    case engine::ArgKind::Reference:
      if (given && !std::holds_alternative<std::string>(arg)) throw mismatch("an object path or 'path#Type'");
      // The text is resolved to a reference now, so a wrong path fails at binding and not in the
      // middle of the run.
      if (given) arg = referenceAt(scene, std::get<std::string>(arg));
      break;
  }
  return [target = engine::Ref<engine::Component>(&target), opName, arg](Runtime&) {
    engine::Component* c = target.get();
    if (!c) return;  // destroyed during the run: the call is left undone
    if (const engine::OpInfo* o = c->type().op(opName)) o->call(*c, arg);
  };
}

// Read into a component of the target's type now, so a bad value fails before the run, and
// copied into the target when the event applies.
std::function<void(Runtime&)> bindSet(const InputEvent& e, engine::Scene& scene, const std::string& file) {
  auto [target, fieldName] = memberTarget(e.target, scene);
  const engine::FieldInfo* field = target.type().field(fieldName);
  if (!field) throw CommandError(fmt::format("{} has no field '{}'", target.type().name, fieldName));
  // std::function needs a copyable callable, so the staged component is shared. The callback keeps
  // it alive until the step is dropped or bound again.
  std::shared_ptr<engine::Component> staged = target.type().create();
  engine::readFieldValue(scene, *staged, *field, e.fieldValue, file);
  return [target = engine::Ref<engine::Component>(&target), field, staged](Runtime&) {
    if (engine::Component* c = target.get()) field->type.copy(field->address(*c), field->address(*staged));
  };
}

std::function<void(Runtime&)> bindEvent(const InputEvent& e, engine::Scene& scene, const std::string& file) {
  switch (e.kind) {
    case Kind::Press:
    case Kind::Release: {
      engine::Ref<engine::Button> button = &componentOf<engine::Button>(objectAt(scene, e.target));
      const bool press = e.kind == Kind::Press;
      return [button, press](Runtime&) {
        if (engine::Button* b = button.get()) press ? b->press() : b->release();
      };
    }
    case Kind::Joystick: {
      engine::Ref<engine::Joystick> stick = &componentOf<engine::Joystick>(objectAt(scene, e.target));
      return [stick, v = e.value](Runtime&) {
        if (engine::Joystick* j = stick.get()) j->set(v);
      };
    }
    case Kind::Hold:
    case Kind::LetGo:
      // The target here is a control's name, not an object, so nothing is looked up in the scene.
      return [name = engine::Name(e.target), held = e.kind == Kind::Hold](Runtime& r) {
        r.input().setHeld(name, held);
      };
    case Kind::Axis:
      return [name = engine::Name(e.target), v = e.amount](Runtime& r) { r.input().setAxis(name, v); };
    case Kind::Pointer:
      return [p = e.value](Runtime& r) { r.input().setMousePosition(p); };
    case Kind::Call:
      return bindCall(e, scene);
    case Kind::Set:
      return bindSet(e, scene, file);
    case Kind::Activate:
    case Kind::Deactivate:
      return [object = engine::Ref<engine::SceneObject>(&objectAt(scene, e.target)),
              on = e.kind == Kind::Activate](Runtime&) { engine::setActive(object, on); };
    case Kind::Place:
      return [object = engine::Ref<engine::SceneObject>(&objectAt(scene, e.target)), p = e.position](Runtime&) {
        if (engine::SceneObject* o = object.get()) o->transform().setPosition(p);
      };
    case Kind::Drag:
      // A drag has no callback; beforeFrame hands it to updateTouches instead.
      break;
  }
  return {};
}

}  // namespace

uint64_t frameAt(double seconds, int fps) {
  // The slack keeps 0.5 s at 60 fps on frame 30 despite rounding in the product.
  const double n = std::ceil(seconds * fps - 1e-6);
  // Converting a double beyond the range of uint64_t is undefined, so huge times are held at the
  // largest frame number.
  if (n >= static_cast<double>(std::numeric_limits<uint64_t>::max())) return std::numeric_limits<uint64_t>::max();
  // Frames count from 1, so time 0 lands on frame 1. At 60 fps, 0.51 s gives 30.6 and thus frame
  // 31.
  return n < 1 ? 1 : static_cast<uint64_t>(n);
}

InputPlayer::InputPlayer(const InputScript& script, engine::Scene& scene, int fps) : script_(script) {
  for (const InputScript::SceneEntry& s : script_.scenes) {
    try {
      checkReachable(scene, s.name);
    } catch (const CommandError& err) {
      throw script_.error(s.place, err.what());
    }
  }
  // An unseen finger reads as 0 here, so its first drag is accepted.
  std::map<int, uint64_t> fingerFreeFrom;
  for (size_t i = 0; i < script_.events.size(); ++i) {
    const InputEvent& e = script_.events[i];
    Step step{frameAt(e.at, fps), i, {}, std::nullopt};
    if (e.kind == Kind::Drag) {
      // The floor of one frame more gives even a very short drag a frame to begin and one to end,
      // and updateTouches a span it can divide by. At 60 fps a drag at 1 s for 0.5 s runs from
      // frame 60 to 90, and its finger is free from 91.
      const uint64_t last = std::max(step.frame + 1, frameAt(e.at + e.seconds, fps));
      if (step.frame < fingerFreeFrom[e.finger])
        throw script_.error(e.place, fmt::format("finger {} is still dragging", e.finger));
      fingerFreeFrom[e.finger] = last + 1;
      step.drag = Drag{e.finger, e.value, e.to, step.frame, last, e.value};
    }
    steps_.push_back(std::move(step));
  }
  bind(scene, "", true);
}

void InputPlayer::bind(engine::Scene& scene) { bind(scene, fmt::format(" in scene '{}'", scene.name()), true); }

void InputPlayer::bindSection(engine::Scene& scene) {
  bind(scene, fmt::format(" in scene '{}'", scene.name()), false);
}

void InputPlayer::bind(engine::Scene& scene, const std::string& where, bool anyScene) {
  // Starting at `next_` leaves played steps alone. Events without a scene are bound over their old
  // callback, while those for another scene are skipped until that scene is bound.
  for (size_t i = next_; i < steps_.size(); ++i) {
    Step& s = steps_[i];
    const InputEvent& e = script_.events[s.event];
    const bool forThisScene = e.scene.empty() ? anyScene : e.scene == scene.name();
    if (s.drag || !forThisScene) continue;
    try {
      s.apply = bindEvent(e, scene, script_.file);
    } catch (const CommandError& err) {
      throw script_.error(e.place, err.what() + where);
    } catch (const engine::SceneError& err) {
      throw InputScriptError(err.what() + where);
    }
  }
}

void InputPlayer::beforeFrame(uint64_t frame, Runtime& runtime) {
  const engine::Scene* playing = runtime.scene();
  for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
    Step& s = steps_[next_];
    const std::string& scene = script_.events[s.event].scene;
    // Stopping here, not skipping, keeps script order: later steps wait as well, even when their
    // frame has come. It also avoids calling a callback that is still empty, which would throw.
    if (!scene.empty() && (!playing || playing->name() != scene)) break;  // waits for its scene
    if (s.drag)
      drags_.push_back(*s.drag);
    else
      s.apply(runtime);
  }
  updateTouches(frame, runtime);
}

void InputPlayer::updateTouches(uint64_t frame, Runtime& runtime) {
  // A drag still counts on its last frame and is dropped on the one after.
  std::erase_if(drags_, [&](const Drag& d) { return d.last < frame; });
  // `touching_` lets one more update through after the last drag is gone, so that the input
  // receives an empty list and the old touches do not linger.
  if (drags_.empty() && !touching_) return;
  std::vector<engine::Touch> touches;
  for (Drag& d : drags_) {
    // The share of the way covered, 0 on the first frame and 1 on the last: for frames 60 to 90,
    // frame 75 gives 0.5, the midpoint between `from` and `to`.
    const float along = static_cast<float>(frame - d.first) / static_cast<float>(d.last - d.first);
    engine::Touch t;
    t.fingerId = d.finger;
    t.position = d.from + (d.to - d.from) * along;
    t.deltaPosition = t.position - d.previous;
    t.phase = frame == d.first ? engine::Touch::Phase::Began
              : frame == d.last ? engine::Touch::Phase::Ended
                                : engine::Touch::Phase::Moved;
    d.previous = t.position;
    touches.push_back(t);
  }
  touching_ = !touches.empty();
  runtime.input().setTouches(std::move(touches));
}

}  // namespace app

#include "app/input_player.h"

#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "app/scene_lookup.h"
#include "platform/ui/widgets.h"

namespace app {
namespace {

using Kind = InputEvent::Kind;
using engine::Runtime;

std::function<void(Runtime&)> bindCall(const InputEvent& e, const engine::Scene& scene) {
  const size_t hash = e.target.find('#');
  const size_t slash = e.target.find('/', hash);
  engine::Component& target = componentOf(objectAt(scene, e.target.substr(0, hash)),
                                          e.target.substr(hash + 1, slash - hash - 1));
  const engine::Name opName(e.target.substr(slash + 1));
  const engine::OpInfo* op = target.type().op(opName);
  if (!op) throw CommandError(fmt::format("{} has no operation '{}'", target.type().name, opName.str()));

  engine::Arg arg = e.arg;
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
      if (given) arg = referenceAt(scene, std::get<std::string>(arg));
      break;
  }
  return [target = engine::Ref<engine::Component>(&target), opName, arg](Runtime&) {
    engine::Component* c = target.get();
    if (!c) return;  // destroyed during the run: the call is left undone
    if (const engine::OpInfo* o = c->type().op(opName)) o->call(*c, arg);
  };
}

std::function<void(Runtime&)> bind(const InputEvent& e, const engine::Scene& scene) {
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
      return [name = engine::Name(e.target), held = e.kind == Kind::Hold](Runtime& r) {
        r.input().setHeld(name, held);
      };
    case Kind::Axis:
      return [name = engine::Name(e.target), v = e.amount](Runtime& r) { r.input().setAxis(name, v); };
    case Kind::Pointer:
      return [p = e.value](Runtime& r) { r.input().setMousePosition(p); };
    case Kind::Call:
      return bindCall(e, scene);
    case Kind::Drag:
      break;
  }
  return {};
}

}  // namespace

uint64_t frameAt(double seconds, int fps) {
  // The slack keeps 0.5 s at 60 fps on frame 30 despite rounding in the product.
  const double n = std::ceil(seconds * fps - 1e-6);
  if (n >= static_cast<double>(std::numeric_limits<uint64_t>::max())) return std::numeric_limits<uint64_t>::max();
  return n < 1 ? 1 : static_cast<uint64_t>(n);
}

InputPlayer::InputPlayer(const InputScript& script, const engine::Scene& scene, int fps) {
  std::map<int, uint64_t> fingerFreeFrom;
  for (const InputEvent& e : script.events) {
    Step step{frameAt(e.at, fps), {}, std::nullopt};
    if (e.kind == Kind::Drag) {
      const uint64_t last = std::max(step.frame + 1, frameAt(e.at + e.seconds, fps));
      if (step.frame < fingerFreeFrom[e.finger])
        throw script.error(e.place, fmt::format("finger {} is still dragging", e.finger));
      fingerFreeFrom[e.finger] = last + 1;
      step.drag = Drag{e.finger, e.value, e.to, step.frame, last, e.value};
    } else {
      try {
        step.apply = bind(e, scene);
      } catch (const CommandError& err) {
        throw script.error(e.place, err.what());
      }
    }
    steps_.push_back(std::move(step));
  }
}

void InputPlayer::beforeFrame(uint64_t frame, Runtime& runtime) {
  for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
    Step& s = steps_[next_];
    if (s.drag)
      drags_.push_back(*s.drag);
    else
      s.apply(runtime);
  }
  updateTouches(frame, runtime);
}

void InputPlayer::updateTouches(uint64_t frame, Runtime& runtime) {
  std::erase_if(drags_, [&](const Drag& d) { return d.last < frame; });
  if (drags_.empty() && !touching_) return;
  std::vector<engine::Touch> touches;
  for (Drag& d : drags_) {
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

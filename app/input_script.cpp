/*
 * Reads a YAML list of timed events into an InputScript and reports the first mistake with file,
 * line and column. parseInputScript walks the list once, carrying along the current scene and the
 * last event time, and Reader turns each map into an InputEvent. The table in actions() drives
 * which keys are known, which go together and what the messages say. Only the shape of a target is
 * checked here; whether it exists in a scene is left to InputPlayer, which uses the places stored
 * with events and scene entries for its own messages.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "platform/scenefile/yaml_number.h"

namespace app {
namespace {

using engine::yaml::Node;

using Kind = InputEvent::Kind;

// Each action: its key, what its value names, and the other keys it takes.
struct Action {
  std::string_view key;
  Kind kind;
  std::string_view names;  // empty: the value is a position, not a name
  // Listing a key here only permits it; whether it is required is decided in Reader::event.
  std::vector<std::string_view> extras;
};

// A new action needs a row here, a case in Reader::event if it takes more than a name, and a case
// in the input player's bindEvent. The list is static, so the pointers findAction returns stay
// valid.
const std::vector<Action>& actions() {
  static const std::vector<Action> list = {
      {"press", Kind::Press, "an object path with a Button", {}},
      {"release", Kind::Release, "an object path with a Button", {}},
      {"joystick", Kind::Joystick, "an object path with a Joystick", {"value"}},
      {"hold", Kind::Hold, "a control name such as Fire1, F or Mouse0", {}},
      {"let-go", Kind::LetGo, "a control name such as Fire1, F or Mouse0", {}},
      {"axis", Kind::Axis, "an axis name", {"value"}},
      {"pointer", Kind::Pointer, "", {}},
      {"drag", Kind::Drag, "", {"to", "seconds", "finger"}},
      {"call", Kind::Call, "a target 'object/path#Type/operation'", {"arg"}},
      {"set", Kind::Set, "a target 'object/path#Type/field'", {"value"}},
      {"activate", Kind::Activate, "an object path", {}},
      {"deactivate", Kind::Deactivate, "an object path", {}},
      {"place", Kind::Place, "an object path", {"position"}},
  };
  return list;
}

const Action* findAction(std::string_view key) {
  for (const Action& a : actions())
    if (a.key == key) return &a;
  return nullptr;
}

// Separates a misspelt key from a misplaced one: `fingr` is unknown anywhere, while `finger`
// beside `press` is known and gets the message that it does not go with that action.
bool isExtraOfSomeAction(std::string_view key) {
  for (const Action& a : actions())
    for (std::string_view e : a.extras)
      if (e == key) return true;
  return false;
}

std::string actionList() {
  std::string out;
  for (const Action& a : actions()) out += (out.empty() ? "" : ", ") + std::string(a.key);
  return out;
}

// "object/path#Type/member" with no part empty.
bool isMemberTarget(std::string_view t) {
  // `UI/Jump#Button/press` passes, while `#Button/press`, `UI/Jump#/press` and `UI/Jump#Button/`
  // do not. The input player splits targets without testing them again, so it depends on this
  // check.
  const size_t hash = t.find('#');
  if (hash == std::string_view::npos || hash == 0) return false;
  const size_t slash = t.find('/', hash);
  return slash != std::string_view::npos && slash > hash + 1 && slash + 1 < t.size();
}

class Reader {
 public:
  // Only a reference is kept, so the script must outlive the reader. It may still be growing
  // meanwhile, as it is used just to build messages.
  explicit Reader(const InputScript& script) : script_(script) {}

  // Being noreturn, it lets callers such as number() end in a failure without a return value.
  [[noreturn]] void fail(const Node& node, const std::string& message) const {
    throw script_.error(place(node), message);
  }
  // Marks count lines and columns from 0, messages from 1.
  static ScriptPlace place(const Node& node) { return {node.mark().line + 1, node.mark().column + 1}; }

  InputEvent event(const Node& map, double previousAt) const;
  // The scene named by a `- scene: NAME` entry; nullopt for an event.
  std::optional<std::string> sceneEntry(const Node& node) const {
    const Node name = sceneName(node);
    if (!name.isDefined()) return std::nullopt;
    if (node.size() != 1) fail(node, "a 'scene' entry starts the events of one scene and takes no other keys");
    if (!name.isScalar() || name.text().empty()) fail(name, "'scene' takes a scene name from the build list");
    return name.text();
  }

 private:
  using KeyValue = std::pair<Node, Node>;
  // The value of a map's `scene` key; undefined for anything else.
  static Node sceneName(const Node& node) {
    for (const auto& [k, v] : node.entries())
      if (k.isScalar() && k.text() == "scene") return v;
    return {};
  }
  // The keys and values of an event, each key known and given once.
  std::vector<KeyValue> entries(const Node& map) const;
  const Action& actionOf(const Node& map, const std::vector<KeyValue>& entries, Node& value) const;

  // Times are doubles; positions and values become floats, so they must fit one.
  template <class T>
  T number(const Node& node, std::string_view key) const {
    // The type of `v` sets the range: 1e39 is too large for a float position but fits a double
    // time.
    T v = 0;
    switch (engine::yaml::toNumber(node, v)) {
      case engine::yaml::NumberFault::None:
        return v;
      case engine::yaml::NumberFault::OutOfRange:
        fail(node, fmt::format("'{}' is too large ({})", key, node.text()));
      default:
        fail(node, fmt::format("'{}' must be a number", key));
    }
  }
  engine::Vec2 pair(const Node& node, std::string_view key) const {
    if (!node.isList() || node.size() != 2) fail(node, fmt::format("'{}' must be [x, y]", key));
    return {number<float>(node[0], key), number<float>(node[1], key)};
  }
  engine::Vec3 triple(const Node& node, std::string_view key) const {
    if (!node.isList() || node.size() != 3) fail(node, fmt::format("'{}' must be [x, y, z]", key));
    return {number<float>(node[0], key), number<float>(node[1], key), number<float>(node[2], key)};
  }
  std::string name(const Node& node, const Action& action) const {
    if (!node.isScalar() || node.text().empty()) fail(node, fmt::format("'{}' takes {}", action.key, action.names));
    return node.text();
  }
  // A quoted scalar is a text even when it looks like a number.
  engine::Arg argument(const Node& node) const {
    if (!node.isScalar()) fail(node, "'arg' is one number or text");
    double v = 0;
    // Whatever does not read as a number is kept as text, including one that is out of range.
    // Whether the operation accepts that type is checked when the call is bound.
    if (engine::yaml::toNumber(node, v) == engine::yaml::NumberFault::None) return v;
    return node.text();
  }

  const InputScript& script_;
};

std::vector<Reader::KeyValue> Reader::entries(const Node& map) const {
  if (!map.isMap()) fail(map, "an event is a map such as {at: 1.0, press: UI/Buttons/Jump}");
  std::vector<KeyValue> out;
  for (const auto& kv : map.entries()) {
    if (!kv.first.isScalar()) fail(kv.first, "an event's keys are plain words");
    const std::string& key = kv.first.text();
    // A repeated key is an error, so neither value silently wins over the other.
    for (const auto& [k, v] : out)
      if (k.text() == key) fail(kv.first, fmt::format("'{}' is given twice", key));
    if (key != "at" && !findAction(key) && !isExtraOfSomeAction(key)) fail(kv.first, fmt::format("unknown key '{}'", key));
    out.emplace_back(kv.first, kv.second);
  }
  return out;
}

// The one action of the event, with every other key checked to go with it.
const Action& Reader::actionOf(const Node& map, const std::vector<KeyValue>& entries, Node& value) const {
  const Action* action = nullptr;
  // Keys may come in any order, so `value` can precede `joystick`. The first pass therefore finds
  // the action, and only the second can judge whether the other keys belong to it.
  for (const auto& [k, v] : entries) {
    const Action* a = findAction(k.text());
    if (!a) continue;
    if (action) fail(k, fmt::format("one action per event: '{}' and '{}' are both given", action->key, a->key));
    action = a;
    value = v;
  }
  if (!action) fail(map, "the event names no action: one of " + actionList());
  for (const auto& [k, v] : entries) {
    const std::string& key = k.text();
    const bool belongs = key == "at" || key == action->key ||
                         std::find(action->extras.begin(), action->extras.end(), key) != action->extras.end();
    if (!belongs) fail(k, fmt::format("'{}' does not go with '{}'", key, action->key));
  }
  return *action;
}

// Fills in everything but the scene, which parseInputScript sets afterwards. `previousAt` is the
// time of the event before, or 0 for the first.
InputEvent Reader::event(const Node& map, double previousAt) const {
  const std::vector<KeyValue> given = entries(map);
  auto value = [&](std::string_view key) {
    for (const auto& [k, v] : given)
      if (k.text() == key) return v;
    return Node();
  };
  Node actionValue;
  const Action& action = actionOf(map, given, actionValue);

  InputEvent e;
  e.kind = action.kind;
  const Node at = value("at");
  if (!at.isDefined()) fail(map, "the event has no 'at' time");
  e.at = number<double>(at, "at");
  if (e.at < 0) fail(at, "'at' is negative");
  // Equal times are allowed. Since times never decrease, the input player can walk its steps with
  // a single cursor.
  if (e.at < previousAt) fail(at, fmt::format("time goes backwards: {} after {}", e.at, previousAt));

  auto required = [&](std::string_view key, std::string_view shape) {
    Node v = value(key);
    if (!v.isDefined()) fail(map, fmt::format("'{}' needs '{}: {}'", action.key, key, shape));
    return v;
  };
  // The place is that of the action's value, so a target that turns out to be missing is reported
  // where its path is written.
  e.place = place(actionValue);
  // The value of `pointer` and `drag` is a position, so those two leave the target empty.
  if (!action.names.empty()) e.target = name(actionValue, action);
  switch (e.kind) {
    case Kind::Joystick:
      e.value = pair(required("value", "[x, y]"), "value");
      break;
    case Kind::Axis:
      e.amount = number<float>(required("value", "a number"), "value");
      break;
    case Kind::Pointer:
      e.value = pair(actionValue, action.key);
      break;
    case Kind::Drag: {
      e.value = pair(actionValue, action.key);
      e.to = pair(required("to", "[x, y]"), "to");
      // Without 'seconds' or 'finger' the defaults of InputEvent stand.
      if (Node s = value("seconds"); s.isDefined()) {
        e.seconds = number<double>(s, "seconds");
        if (e.seconds <= 0) fail(s, "'seconds' must be more than 0");
      }
      if (Node f = value("finger"); f.isDefined()) {
        const double finger = number<double>(f, "finger");
        // Checked while still a double, because the cast would quietly turn 2.5 into 2.
        if (finger < 0 || finger > 9 || finger != std::floor(finger)) fail(f, "'finger' is a whole number from 0 to 9");
        e.finger = static_cast<int>(finger);
      }
      break;
    }
    case Kind::Call:
      if (!isMemberTarget(e.target)) fail(actionValue, fmt::format("'call' takes {}", action.names));
      if (Node a = value("arg"); a.isDefined()) e.arg = argument(a);
      break;
    case Kind::Set:
      if (!isMemberTarget(e.target)) fail(actionValue, fmt::format("'set' takes {}", action.names));
      // Kept as a YAML node: the type to read it as is known only once the target's field is found
      // at binding.
      e.fieldValue = required("value", "the value as a scene file writes it");
      break;
    case Kind::Place:
      e.position = triple(required("position", "[x, y, z]"), "position");
      break;
    default:
      break;
  }
  return e;
}

}  // namespace

// Builds the exception without throwing it, so callers write the throw themselves and the control
// flow stays visible.
InputScriptError InputScript::error(ScriptPlace p, const std::string& message) const {
  return InputScriptError(fmt::format("{}:{}:{}: {}", file, p.line, p.column, message));
}

InputScript parseInputScript(std::string_view text, const std::string& fileName) {
  InputScript script{fileName, {}, {}, {}};
  try {
    // The script holds its document by shared pointer, so copies of the script, such as the one in
    // InputPlayer, share one document.
    script.document = std::make_shared<const engine::yaml::Document>(engine::yaml::Document::parse(text));
  } catch (const engine::yaml::ParseError& e) {
    throw script.error({e.at.line + 1, e.at.column + 1}, e.what());
  }
  const std::vector<Node>& documents = script.document->documents();
  if (documents.empty() || documents.front().isNull()) return script;  // an empty script does nothing
  const Reader reader(script);
  if (documents.size() > 1) reader.fail(documents[1], "an input script holds one YAML document; this is a second one");
  const Node& root = documents.front();
  if (!root.isList()) reader.fail(root, "an input script is a list of events");
  // The time is not reset at a `scene` entry: after an event at 3 s, one at 1 s is refused even if
  // it belongs to the next scene.
  double previousAt = 0;
  // Stays empty until the first `scene` entry, which marks the events before it as meant for
  // whichever scene plays.
  std::string scene;
  for (size_t i = 0; i < root.size(); ++i) {
    const Node node = root[i];
    if (std::optional<std::string> next = reader.sceneEntry(node)) {
      scene = *next;
      // sceneEntry has made sure the map has just one key, so the front entry is the scene's name
      // and its place.
      script.scenes.push_back({scene, Reader::place(node.entries().front().second)});
      continue;
    }
    script.events.push_back(reader.event(node, previousAt));
    script.events.back().scene = scene;
    previousAt = script.events.back().at;
  }
  return script;
}

InputScript loadInputScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw InputScriptError(file.string() + ": cannot read the input script");
  std::ostringstream text;
  text << in.rdbuf();
  // The path goes along as the name that starts each message.
  return parseInputScript(text.str(), file.string());
}

}  // namespace app

// Bad scene files: each gives one clear message that names the place, and loads nothing.
#include <gtest/gtest.h>

#include "platform/scenefile/scene_file.h"
#include "scenefile_types.h"

namespace scenefiletest {
namespace {

struct BadFile {
  // Also the source of the test's name: caseName turns it into an identifier. Two rows must
  // therefore differ in their letters and digits, not just in spaces or punctuation.
  const char* what;
  // Spacing matters, since the expected column is counted from it. In "    components: [{type:
  // Stats, speed: fast}]" the four spaces put 'components' at column 5 and 'fast' at column 39,
  // which is the 39 in that row's error. Reindenting a text or renaming a type in it shifts the
  // number.
  const char* text;
  const char* error;  // the whole what(): file:line:column: field/path: message
};

// Objects the cases refer to: A has a Health, Z is a template with a child Head.
#define WITH_A "  - name: A\n    components: [{type: Health}]\n"
#define WITH_Z "templates:\n  - name: Z\n    children: [{name: Head}]\n"

// The errors are compared in full, so a change to a message's wording or position must be made
// here too. An unknown key is placed at the key ('hpp' at 3:33), a value of the wrong kind at the
// value ('fast' at 3:39), and a field with nothing after it at its key (5:9). A component lacking
// its type is placed at its opening brace. An object goes by index, as in objects[0], while it has
// no usable name, and by its path, as in A/B, once it has. A near miss such as 'Helth' earns a
// suggestion; 'cnt' does not.
const BadFile kBadFiles[] = {
    // ---- the file as a whole ----
    {"not YAML", "objects: [\n  {name: A\n", "bad.yaml:3:1: not valid YAML: did not find expected ',' or '}' while parsing a flow mapping"},
    {"empty", "", "bad.yaml:1:1: the file is empty"},
    {"only comments", "# nothing yet\n", "bad.yaml:1:1: the file is empty"},
    {"a list at the top", "- name: A\n",
     "bad.yaml:1:1: expected a map of sections (settings, assets, templateFiles, templates, objects), got a list of "
     "1"},
    {"an anchor and an alias", "objects:\n  - &a {name: A}\n  - *a\n",
     "bad.yaml:2:5: anchors and aliases are not supported (scenes share parts through templates)"},
    {"a tag", "objects:\n  - !thing {name: A}\n", "bad.yaml:2:5: the tag '!thing' has no meaning here"},
    {"two documents", "objects: []\n---\nobjects: []\n",
     "bad.yaml:3:1: a file holds one YAML document; this is a second one"},
    {"unknown section", "objects: []\nlights: []\n",
     "bad.yaml:2:1: lights: unknown section (a scene file has settings, assets, templateFiles, templates and "
     "objects)"},
    {"a key given twice", "objects:\n  - name: A\n    name: B\n",
     "bad.yaml:3:5: objects[0]/name: 'name' is given twice"},

    // ---- settings ----
    {"unknown setting", "settings:\n  fixedstep: 0.02\n",
     "bad.yaml:2:3: settings/fixedstep: unknown setting (did you mean 'fixedStep'?)"},
    {"unknown ad unit", "settings:\n  ads: {rewarded: r, banner: b}\n",
     "bad.yaml:2:22: settings/ads/banner: unknown ad unit (they are interstitial and rewarded)"},
    {"no fixed step", "settings: {fixedStep: 0}\n",
     "bad.yaml:1:23: settings/fixedStep: the fixed step must be more than 0 seconds"},
    {"unknown navigation mesh setting", "settings:\n  navMesh: {agentRadius: 0.4, radius: 1}\n",
     "bad.yaml:2:31: settings/navMesh/radius: unknown navigation mesh setting (they are agentRadius, agentHeight, "
     "agentClimb, agentSlope, cellSize and cellHeight)"},
    {"navigation cells of no size", "settings:\n  navMesh: {cellSize: 0}\n",
     "bad.yaml:2:23: settings/navMesh/cellSize: must be more than 0"},
    {"a negative agent radius", "settings:\n  navMesh: {agentRadius: -1}\n",
     "bad.yaml:2:26: settings/navMesh/agentRadius: must be 0 or more"},
    {"walls for floor", "settings:\n  navMesh: {agentSlope: 90}\n",
     "bad.yaml:2:25: settings/navMesh/agentSlope: the slope must be less than 90 degrees"},

    // ---- objects ----
    {"object without a name", "objects:\n  - tag: Enemy\n", "bad.yaml:2:5: objects[0]: an object needs a name"},
    {"slash in a name", "objects:\n  - name: A/B\n",
     "bad.yaml:2:11: objects[0]/name: a name cannot hold '/', which separates the names in a path: 'A/B'"},
    {"unknown object key", "objects:\n  - name: A\n    children:\n      - {name: B, colour: red}\n",
     "bad.yaml:4:19: A/B/colour: unknown key (an object has name, tag, layer, active, position, rotation, scale, "
     "components and children)"},
    {"layer out of range", "objects:\n  - {name: A, layer: 32}\n",
     "bad.yaml:2:22: A/layer: a layer is a number from 0 to 31"},
    {"unknown component type", "objects:\n  - name: A\n    components:\n      - type: Helth\n",
     "bad.yaml:4:15: A/components[0]: unknown component type 'Helth' (did you mean 'Health'?)"},
    {"component without a type", "objects:\n  - name: A\n    components: [{hp: 3}]\n",
     "bad.yaml:3:18: A/components[0]: a component needs a type"},
    {"unknown field", "objects:\n  - name: A\n    components: [{type: Health, hpp: 3}]\n",
     "bad.yaml:3:33: A/Health/hpp: Health has no field 'hpp' (did you mean 'hp'?)"},

    // ---- values ----
    {"text for a float", "objects:\n  - name: A\n    components: [{type: Stats, speed: fast}]\n",
     "bad.yaml:3:39: A/Stats/speed: expected a number, got 'fast'"},
    {"quoted number for a float", "objects:\n  - name: A\n    components: [{type: Stats, speed: \"4\"}]\n",
     "bad.yaml:3:39: A/Stats/speed: expected a number, got the text '4'"},
    {"nothing for a float", "objects:\n  - name: A\n    components:\n      - type: Stats\n        speed:\n",
     "bad.yaml:5:9: A/Stats/speed: expected a number, got nothing"},
    {"fraction for a whole number", "objects:\n  - name: A\n    components: [{type: Stats, lives: 1.5}]\n",
     "bad.yaml:3:39: A/Stats/lives: expected a whole number, got '1.5'"},
    {"whole number too big", "objects:\n  - name: A\n    components: [{type: Stats, lives: 9999999999}]\n",
     "bad.yaml:3:39: A/Stats/lives: expected a whole number that fits in 32 bits, got '9999999999'"},
    {"yes for a bool", "objects:\n  - name: A\n    components: [{type: Stats, alive: yes}]\n",
     "bad.yaml:3:39: A/Stats/alive: expected true or false, got 'yes'"},
    {"2-list for a vec3", "objects:\n  - name: A\n    components: [{type: Stats, spawn: [1, 2]}]\n",
     "bad.yaml:3:39: A/Stats/spawn: expected a list of 3 numbers [x, y, z], got a list of 2"},
    {"five numbers for a colour", "objects:\n  - name: A\n    components: [{type: Stats, tint: [1, 1, 1, 1, 1]}]\n",
     "bad.yaml:3:38: A/Stats/tint: expected a colour [r, g, b] or [r, g, b, a], got a list of 5"},
    {"unknown field of a record",
     "objects:\n  - name: A\n    components: [{type: Stats, drops: [{item: gem, cnt: 2}]}]\n",
     "bad.yaml:3:52: A/Stats/drops[0]/cnt: Drop has no field 'cnt'"},
    {"bad list element", "objects:\n  - name: A\n    components: [{type: Stats, weights: [1, x]}]\n",
     "bad.yaml:3:45: A/Stats/weights[1]: expected a number, got 'x'"},
    {"NaN for a float", "objects:\n  - name: A\n    components: [{type: Stats, speed: .nan}]\n",
     "bad.yaml:3:39: A/Stats/speed: expected a finite number, got '.nan'"},
    {"infinity in a vector", "objects:\n  - name: A\n    components: [{type: Stats, spawn: [0, -.inf, 0]}]\n",
     "bad.yaml:3:43: A/Stats/spawn: expected a finite number, got '-.inf'"},
    {"float past its type", "objects:\n  - name: A\n    components: [{type: Stats, speed: 1e39}]\n",
     "bad.yaml:3:39: A/Stats/speed: '1e39' is too large for a 32-bit float (at most about 3.4e38)"},
    {"number past a double", "objects:\n  - name: A\n    components: [{type: Stats, offset: [1e400, 0]}]\n",
     "bad.yaml:3:41: A/Stats/offset: '1e400' is too large for a 32-bit float (at most about 3.4e38)"},
    {"whole number below its range", "objects:\n  - name: A\n    components: [{type: Stats, lives: -1}]\n",
     "bad.yaml:3:39: A/Stats/lives: must be at least 0, got '-1'"},
    {"list element past its range", "objects:\n  - name: A\n    components: [{type: Stats, weights: [1, 11]}]\n",
     "bad.yaml:3:45: A/Stats/weights[1]: must be from 0 to 10, got '11'"},
    {"colour channel past its range", "objects:\n  - name: A\n    components: [{type: Stats, tint: [0.5, 2, 0]}]\n",
     "bad.yaml:3:44: A/Stats/tint: must be from 0 to 1, got '2'"},
    {"range held in an override",
     "templates: [{name: T, components: [{type: Stats}]}]\n"
     "objects:\n  - instance: T\n    overrides: [{component: Stats, fields: {lives: -2}}]\n",
     "bad.yaml:4:52: T/Stats/lives: must be at least 0, got '-2'"},
    {"enum name that does not exist", "objects:\n  - name: A\n    components: [{type: Stats, gait: Fly}]\n",
     "bad.yaml:3:38: A/Stats/gait: 'Fly' is not one of Walk, Run, Crawl"},

    // ---- references ----
    {"no object at the path",
     "objects:\n  - name: UI\n  - name: remy\n    components:\n      - type: Links\n        object: {object: "
     "UI/LoseScren}\n",
     "bad.yaml:6:26: remy/Links/object: no object at path 'UI/LoseScren'"},
    {"reference as plain text", "objects:\n  - name: A\n    components: [{type: Links, object: A}]\n",
     "bad.yaml:3:40: A/Links/object: expected a reference {object: path} or {template: name}, got 'A'"},
    {"no component of the field's type",
     "objects:\n  - name: B\n    components: [{type: Links, health: {object: B}}]\n",
     "bad.yaml:3:40: B/Links/health: no Health on 'B'"},
    {"component missing from the object",
     "objects:\n" WITH_A "  - name: B\n    components: [{type: Links, health: {object: A, component: Links}}]\n",
     "bad.yaml:5:63: B/Links/health: no Links on 'A'"},
    {"component that does not fit the field",
     "objects:\n" WITH_A "  - name: B\n    components:\n      - {type: Stats}\n"
     "      - {type: Links, health: {object: B, component: Stats}}\n",
     "bad.yaml:7:31: B/Links/health: expected a reference to Health, got Stats on 'B'"},
    {"unknown type in a reference",
     "objects:\n" WITH_A "  - name: B\n    components: [{type: Links, health: {object: A, component: Helth}}]\n",
     "bad.yaml:5:63: B/Links/health: unknown component type 'Helth' (did you mean 'Health'?)"},
    {"no asset of that name", "objects:\n  - name: A\n    components: [{type: Links, clip: {asset: shoot}}]\n",
     "bad.yaml:3:46: A/Links/clip: no asset named 'shoot'"},
    {"asset of the wrong kind",
     "assets:\n  materials: [{name: wall}]\nobjects:\n  - name: A\n    components: [{type: Links, clip: {asset: "
     "wall}}]\n",
     "bad.yaml:5:38: A/Links/clip: expected a reference to AudioClip, got Material 'wall'"},
    {"object for an asset field", "objects:\n  - name: A\n    components: [{type: Links, clip: {object: A}}]\n",
     "bad.yaml:3:38: A/Links/clip: expected a reference to AudioClip, got the object 'A'"},
    {"no template of that name", "objects:\n  - name: A\n    components: [{type: Links, prefab: {template: Zomby}}]\n",
     "bad.yaml:3:51: A/Links/prefab: no template named 'Zomby'"},
    {"no object at the path in a template",
     WITH_Z "objects:\n  - name: A\n    components: [{type: Links, prefab: {template: Z, path: Hed}}]\n",
     "bad.yaml:6:60: A/Links/prefab: no object at path 'Hed' in template 'Z' (did you mean 'Head'?)"},
    {"path without a template",
     "objects:\n  - name: A\n    components: [{type: Links, prefab: {object: A, path: B}}]\n",
     "bad.yaml:3:52: A/Links/prefab: 'path' goes with 'template'; for an object in the world, give its whole path in "
     "'object'"},
    {"two things named at once",
     "objects:\n  - name: A\n    components: [{type: Links, prefab: {object: A, asset: x}}]\n",
     "bad.yaml:3:40: A/Links/prefab: a reference names one of object, template and asset, not several"},
    {"path through two siblings of one name",
     "objects:\n  - name: A\n    children: [{name: B}, {name: B}]\n"
     "    components: [{type: Links, object: {object: A/B}}]\n",
     "bad.yaml:4:49: A/Links/object: path 'A/B' is ambiguous: 'A' has 2 children named 'B'"},
    {"path through two roots of one name",
     "objects:\n  - name: A\n  - name: A\n    components: [{type: Links, object: {object: A}}]\n",
     "bad.yaml:4:49: A/Links/object: path 'A' is ambiguous: 2 root objects are named 'A'"},

    // ---- bindings ----
    {"no such operation",
     "objects:\n" WITH_A "    children:\n      - name: B\n        components:\n"
     "          - {type: Links, onUse: {object: A, component: Health, op: heal}}\n",
     "bad.yaml:7:69: A/B/Links/onUse: Health has no operation 'heal'"},
    {"argument for an operation that takes none",
     "objects:\n" WITH_A
     "  - name: B\n    components: [{type: Links, onUse: {object: A, component: Health, op: hit, arg: 1}}]\n",
     "bad.yaml:5:79: B/Links/onUse: operation 'hit' takes no argument"},
    {"text for a number argument",
     "objects:\n" WITH_A
     "  - name: B\n    components: [{type: Links, onUse: {object: A, component: Health, op: damage, arg: lots}}]\n",
     "bad.yaml:5:87: B/Links/onUse: operation 'damage' takes a number, got 'lots'"},
    {"binding without a component",
     "objects:\n" WITH_A "  - name: B\n    components: [{type: Links, onUse: {object: A, op: hit}}]\n",
     "bad.yaml:5:39: B/Links/onUse: say which component: add component: Type"},

    // ---- templates and instances ----
    {"template declared twice", "templates:\n  - name: Z\n  - name: Z\n",
     "bad.yaml:3:11: templates[1]: a template named 'Z' is already declared on line 2"},
    {"instance of a missing template", "objects:\n  - instance: Zomby\n",
     "bad.yaml:2:15: objects[0]: no template named 'Zomby'"},
    {"template that is an instance", WITH_Z "  - instance: Z\n",
     "bad.yaml:4:5: templates[1]: a template cannot be an instance itself; place the instance under it"},
    {"template holding an instance of itself",
     "templates:\n  - name: A\n    children:\n      - name: B\n        children: [{instance: A}]\n",
     "bad.yaml:5:31: template:A/B/children[0]: template 'A' cannot hold an instance of itself"},
    {"override at a missing path", WITH_Z "objects:\n  - instance: Z\n    overrides: [{path: Hed, active: false}]\n",
     "bad.yaml:6:24: Z/overrides[0]/path: no object at path 'Hed' in 'Z' (did you mean 'Head'?)"},
    {"children under a missing path",
     "templates:\n  - name: Z\n    children: [{name: Head, children: [{name: Eyes}]}]\nobjects:\n  - instance: Z\n"
     "    overrides: [{path: Head/Eys, children: [{name: Lid}]}]\n",
     "bad.yaml:6:24: Z/overrides[0]/path: no object at path 'Head/Eys' in 'Z' (did you mean 'Head/Eyes'?)"},
    {"a slip in a template reference's path",
     WITH_Z "objects:\n  - name: A\n    components: [{type: Links, prefab: {template: Z, path: Haed/Eyes}}]\n",
     "bad.yaml:6:60: A/Links/prefab: no object at path 'Haed/Eyes' in template 'Z' (did you mean 'Head/Eyes'?)"},
    {"unknown key in an override", WITH_Z "objects:\n  - instance: Z\n    overrides: [{path: Head, kids: []}]\n",
     "bad.yaml:6:30: Z/overrides[0]/kids: unknown key (an override has path, component, fields, children, tag, "
     "layer, active, position, rotation and scale)"},
    {"override children that are no list",
     WITH_Z "objects:\n  - instance: Z\n    overrides: [{path: Head, children: {name: Lid}}]\n",
     "bad.yaml:6:40: Z/Head/children: expected a list of objects, got a map"},
    {"override of an unknown field",
     "templates:\n  - name: Z\n    components: [{type: Health}]\nobjects:\n  - instance: Z\n"
     "    overrides: [{component: Health, fields: {hpp: 1}}]\n",
     "bad.yaml:6:46: Z/Health/hpp: Health has no field 'hpp' (did you mean 'hp'?)"},
    {"override fields without a component", WITH_Z "objects:\n  - instance: Z\n    overrides: [{fields: {hp: 1}}]\n",
     "bad.yaml:6:18: Z/overrides[0]: fields need a component: say whose they are with component: Type"},

    // ---- assets ----
    {"misspelt section", "objets: []\n", "bad.yaml:1:1: objets: unknown section (did you mean 'objects'?)"},
    {"misspelt kind of asset", "assets:\n  audioclips: []\n",
     "bad.yaml:2:3: assets/audioclips: unknown kind of asset (did you mean 'audioClips'?)"},
    {"misspelt navigation mesh setting", "settings:\n  navMesh: {agentRadus: 1}\n",
     "bad.yaml:2:13: settings/navMesh/agentRadus: unknown navigation mesh setting (did you mean 'agentRadius'?)"},
    {"unknown kind of asset", "assets:\n  sounds: []\n",
     "bad.yaml:2:3: assets/sounds: unknown kind of asset (the kinds are audioClips, textures, materials, sprites, "
     "animatorControllers, overrideControllers and palettes)"},
    {"unknown field of an asset", "assets:\n  audioClips: [{name: shot, lenght: 1}]\n",
     "bad.yaml:2:29: assets/audioClips/shot/lenght: AudioClip has no field 'lenght' (did you mean 'length'?)"},
    {"text for an asset's number", "assets:\n  textures: [{name: bricks, width: wide}]\n",
     "bad.yaml:2:36: assets/textures/bricks/width: expected a whole number, got 'wide'"},
    {"texture of no size", "assets:\n  textures: [{name: bricks, height: 0}]\n",
     "bad.yaml:2:37: assets/textures/bricks/height: a texture is at least 1 pixel wide and high"},
    {"asset of the wrong kind named by an asset",
     "assets:\n  audioClips: [{name: shot}]\n  sprites: [{name: cross, texture: shot}]\n",
     "bad.yaml:3:36: assets/sprites/cross/texture: expected a reference to Texture, got AudioClip 'shot'"},
    {"a rule of a test's own kind", "assets:\n  palettes: [{name: dusk}]\n",
     "bad.yaml:2:14: assets/palettes/dusk/colors: a palette needs a colour"},
    {"state declared twice",
     "assets:\n  animatorControllers:\n    - name: zombie\n      states: [{name: idle}, {name: idle}]\n",
     "bad.yaml:4:37: assets/animatorControllers/zombie/states[1]/name: a state named 'idle' is already declared"},
    {"event without an op",
     "assets:\n  animatorControllers:\n    - name: zombie\n      states: [{name: bite, events: [{time: 0}]}]\n",
     "bad.yaml:4:38: assets/animatorControllers/zombie/states[0]/events[0]: an event needs a time and an op"},
    {"override controller without a base", "assets:\n  overrideControllers: [{name: fast}]\n",
     "bad.yaml:2:25: assets/overrideControllers/fast: an override controller needs a base controller"},
    {"asset name given twice", "assets:\n  audioClips: [{name: shot}]\n  textures: [{name: shot}]\n",
     "bad.yaml:3:21: assets/textures/shot: an asset named 'shot' is already declared on line 2"},
    {"material with a missing texture", "assets:\n  materials:\n    - {name: wall, texture: brick}\n",
     "bad.yaml:3:29: assets/materials/wall/texture: no asset named 'brick'"},
    {"next state that does not exist",
     "assets:\n  animatorControllers:\n    - name: zombie\n      states:\n        - {name: idle, next: idel}\n",
     "bad.yaml:5:30: assets/animatorControllers/zombie/states[0]/next: no state named 'idel'"},
    {"event past the state's end",
     "assets:\n  animatorControllers:\n    - name: zombie\n      states:\n"
     "        - {name: bite, length: 1, events: [{time: 2, op: hit}]}\n",
     "bad.yaml:5:51: assets/animatorControllers/zombie/states[0]/events[0]/time: an event's time must lie "
     "within the state (0 to 1 seconds)"},
    {"override of a state the base lacks",
     "assets:\n  animatorControllers: [{name: zombie, states: [{name: idle}]}]\n"
     "  overrideControllers: [{name: fast, base: zombie, overrides: [{name: run}]}]\n",
     "bad.yaml:3:71: assets/overrideControllers/fast/overrides[0]/name: no state named 'run' in 'zombie'"},
};

// Runs its test once for each row of the table. gtest builds a new fixture per row, so each starts
// with its own Runtime and nothing a row declares can reach the next one through it.
class BadFiles : public ::testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override {
    // The component and asset types must be known before a text is read. Otherwise a row about a
    // field of Stats would stop at an unknown component type and give a different message.
    registerTestTypes();
    // Probe's counters are static and carry over between tests in one process, so they are cleared
    // before each row.
    Probe::reset();
  }
  // Used twice in each test, first by the load that fails and then by the validation. Both must
  // give the same message, so a failed load may leave nothing in the runtime that changes the
  // outcome of reading the text again.
  Runtime runtime;
};

TEST_P(BadFiles, GiveTheirMessageAndLoadNothing) {
  const BadFile& c = GetParam();
  try {
    // The text is read from memory and no bad.yaml is opened. The last argument is only the name
    // the errors carry, and the same name must stand at the front of every row's expected error.
    loadSceneText(runtime, c.text, "bad.yaml");
    // Reached only when the load did not throw. ADD_FAILURE records the failure without leaving
    // the test, so the validation below still runs and shows whether it misses the fault as well.
    ADD_FAILURE() << "loaded:\n" << c.text;
  } catch (const SceneError& e) {
    // Wrapped in std::string so that characters are compared and not two pointers. The streamed
    // text prints the row's YAML when the check fails, which is needed to follow the column in the
    // message.
    EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    EXPECT_EQ(e.file, "bad.yaml");
  }
  // validate finds the same one first.
  const std::vector<SceneError> errors = validateSceneText(runtime, c.text, "bad.yaml");
  // Stops the test here when validation finds nothing, because front() on an empty vector is
  // undefined.
  ASSERT_FALSE(errors.empty());
  // Only the first error is held against the row. Validation collects as many as it finds, so a
  // text with a follow-on fault still passes as long as the expected one comes first.
  EXPECT_EQ(std::string(errors.front().what()), c.error);
}

// Builds the last part of the test's name. gtest accepts only letters, digits and underscores
// there and wants each name to be unique, so the words are joined in camel case. "2-list for a
// vec3" becomes 2ListForAVec3: the '2' is kept, the '-' is dropped and raises the 'l' after it,
// and each space does the same for the next word.
std::string caseName(const ::testing::TestParamInfo<BadFile>& info) {
  std::string name;
  // True at the start, so the first letter is raised as well.
  bool upper = true;
  for (const char* p = info.param.what; *p; ++p) {
    // The cast is needed because isalnum and toupper are undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      // Only the first character of a word is changed. The others keep their case, so "not YAML"
      // gives NotYAML.
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
      upper = false;
    } else {
      // Several separators in a row act as one, since the flag is merely set again. An apostrophe
      // counts too: "an asset's number" ends up as AnAssetSNumber.
      upper = true;
    }
  }
  return name;
}

// ValuesIn takes its rows from the array itself, so a row added to the table becomes a test with
// no other change. A single row can be run by its full name, such as
// Table/BadFiles.GiveTheirMessageAndLoadNothing/NotYAML.
INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(kBadFiles), caseName);

// The table compares the joined message only. This checks the separate members it is made from, so
// code that needs the place of a fault can read it without taking the text apart.
TEST(SceneErrors, ParseIntoTheirParts) {
  registerTestTypes();
  Runtime runtime;
  const auto errors =
      validateSceneText(runtime, "objects:\n  - name: A\n    components: [{type: Stats, speed: fast}]\n", "x.yaml");
  // Exactly one error is expected: a single bad value must not set off others. It is an ASSERT
  // because the lines below index the vector.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "x.yaml");
  EXPECT_EQ(errors[0].line, 3);
  // Where the value 'fast' starts, counted from 1, and not where the key 'speed' does.
  EXPECT_EQ(errors[0].column, 39);
  // Starts with the object's name and goes on with the component's type and the field. Neither the
  // file's name nor the position is part of it.
  EXPECT_EQ(errors[0].fieldPath, "A/Stats/speed");
  EXPECT_EQ(errors[0].message, "expected a number, got 'fast'");
}

// A reference fault is found only after the tree is built, but reported in file order.
constexpr const char* kThreeFaults = R"(objects:
  - name: A
    components:
      - {type: Probe}
      - {type: Links, object: {object: Nowhere}}
  - name: B
    components:
      - {type: Stats, speed: fast, lives: many}
)";

// The two ways in share one order. Validation lists the faults by their place in the file, and
// loading throws the one that heads this list, so an author who fixes the thrown error moves on to
// the next one down.
TEST(SceneErrors, ValidateReportsEveryErrorInFileOrderAndLoadThrowsTheFirst) {
  registerTestTypes();
  Runtime runtime;
  const auto errors = validateSceneText(runtime, kThreeFaults, "three.yaml");
  std::vector<std::string> messages;
  // The errors are flattened to their full text, so one comparison covers the count, the order and
  // the wording together.
  for (const SceneError& e : errors) messages.push_back(e.what());
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "three.yaml:5:40: A/Links/object: no object at path 'Nowhere'",
                          "three.yaml:8:30: B/Stats/speed: expected a number, got 'fast'",
                          "three.yaml:8:43: B/Stats/lives: expected a whole number, got 'many'",
                      }));
  try {
    loadSceneText(runtime, kThreeFaults, "three.yaml");
    ADD_FAILURE() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), messages.front());
  }
}

// Probe counts what happens to its instances, which makes visible what a load does on the way to
// failing. The text used has a sound Probe ahead of its faults, so there is a component that could
// be built, woken or left behind.
TEST(SceneErrors, AFailedLoadRunsNoGameCodeAndLeavesNothingBehind) {
  registerTestTypes();
  // Earlier tests may have changed the static counters, and the checks below expect exact zeros.
  Probe::reset();
  Runtime runtime;
  // A scene is put in place first, so that the failed load has something it could wrongly replace.
  runtime.setScene(loadSceneText(runtime, "objects: [{name: Old}]\n", "old.yaml"));
  EXPECT_THROW(loadSceneText(runtime, kThreeFaults, "three.yaml"), SceneError);
  // Whatever was built before the fault was found has been freed by the time the exception arrives
  // here.
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(Probe::awakes, 0);
  // Components that were never woken are dropped without being counted as destroyed, so game code
  // does not see the end of something it never saw begin.
  EXPECT_EQ(Probe::destroys, 0);
  // The scene's name comes from the "old.yaml" passed above, without its extension, and not from
  // the object 'Old' inside it.
  EXPECT_EQ(runtime.scene()->name(), "old");

  // Validating a good file builds it but never wakes it either.
  EXPECT_TRUE(validateSceneText(runtime, "objects: [{name: P, components: [{type: Probe}]}]\n", "p.yaml").empty());
  EXPECT_EQ(Probe::awakes, 0);
  // The tree built for checking is gone once validateSceneText returns. It hands back only the
  // errors, so the caller has nothing to release.
  EXPECT_EQ(Probe::alive, 0);
}

// The counterpart of the two ambiguous path rows in the table. A repeated name is an error only
// where a path has to choose between its holders, so a yard full of crates needs no numbering.
TEST(SceneErrors, SiblingsOfOneNameAreFineUntilAReferenceGoesThroughThem) {
  registerTestTypes();
  Runtime runtime;
  // Names repeat at both levels: two Crates among the roots and two Trees under Yard. The one
  // reference, Yard/Gate, passes beside them, because Yard is the only root of its name and Gate
  // the only such child. Pointing it at Yard/Tree would make the load fail.
  const auto scene = loadSceneText(runtime, R"(objects:
  - name: Crate
  - name: Crate
  - name: Yard
    children: [{name: Gate}, {name: Tree}, {name: Tree}]
    components: [{type: Links, object: {object: Yard/Gate}}]
)",
                                   "yard.yaml");
  // Compares addresses, so the reference must lead to the very object in this scene and not to one
  // that merely has the same name. It is already filled in when the load returns, before the scene
  // is given to the runtime.
  EXPECT_EQ(scene->findPath("Yard")->getComponent<Links>()->object.get(), scene->findPath("Yard/Gate"));
}

}  // namespace
}  // namespace scenefiletest

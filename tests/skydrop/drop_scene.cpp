/*
 * Builds a small sky-drop world from scene text and lets tests drive it as a player would. The
 * constructor loads the text into the runtime, and after that tests find objects by path, work the
 * buttons, let time pass and count sounds. A button's effect is bound in the text, so a press
 * reaches the game component named there, not code in the fixture. Pressing does not advance time;
 * until and waitFor do that in steps of kFrame, so anything that needs later frames shows up only
 * after one of them has run.
 */
#include "tests/skydrop/drop_scene.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/scenefile/scene_file.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"

namespace skydroptest {

using namespace engine;

namespace {

// A sky drop in miniature. The plane crosses a flat island at 30 m with "remy" on board,
// hidden until the exit; the dive button shows 2 s in and the exit is forced at 13 s. On the
// way down a volume at 17-23 m shows the parachute button and one at 6-10 m opens the
// parachute; the canopy's own volume removes the parachute once it reaches the volume over
// the ground's lowest 5 m, tagged "player". The camera, the buttons and the ground controls
// are the ones the drop switches.
constexpr const char* kDropScene = R"(
settings:
  fixedStep: 0.02

assets:
  audioClips:
    - {name: detach, length: 0.5}
    - {name: drone, length: 5}
    - {name: wind, length: 5}
    - {name: thud, length: 0.3}
  animatorControllers:
    - name: remy
      states:
        - {name: idle, length: 1, loop: true}
        - {name: ffor, length: 1, loop: true}
        - {name: jhang, length: 1, loop: true}
        - {name: para2, length: 1, loop: true}
        - {name: roll, length: 1, next: idle}
        - {name: stylefall, length: 1, loop: true}
  overrideControllers:                 # the stance table, in its index order
    - {name: crouching, base: remy}
    - {name: prone, base: remy}
    - {name: standing, base: remy}
    - {name: parachute, base: remy}
    - {name: freefall, base: remy}
    - {name: firing, base: remy}

objects:
  - name: Island
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [600, 1, 600]}]

  - name: ParaButtonZone               # shows the parachute button on the way down
    position: [0, 20, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [600, 6, 600]}
      - {type: parabtnopener, parabtn: {object: UI/ParaButton}}

  - name: ParaZone                     # opens the parachute at the latest here
    position: [0, 8, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [600, 4, 600]}
      - type: para
        gun: {object: Plane/Cabin/remy/Parachute}
        man: {object: Plane/Cabin/remy}
        hobe: {object: Plane/Cabin/remy}
        btn: {object: UI/ParaButton}
        parabtn: {object: UI/GlidePanel}
        pc: {object: UI/GlideForward}
        dc: {object: UI/FallForward}
        paradepbtn: {object: UI/ParaButton}
        paratrig: {object: ParaButtonZone}
        fallingsoundcontainer: {object: Plane/Cabin/remy/Wind}

  - name: Beach                        # what the canopy's volume waits for
    tag: player
    position: [0, 2.5, 0]
    components: [{type: BoxCollider, isTrigger: true, size: [600, 5, 600]}]

  - name: Clock
    components:
      - type: mapopener
        divebtnopener: 2
        map: {object: UI/Map}
        mapcam: {object: MapCamera}
        divebtn: {object: UI/DiveButton}
        smoke: {object: Plane/Smoke}
        fire: {object: Plane/Fire}
        plane: {object: Plane}
        a: {object: Plane}
        b: {object: Plane/Cabin}
        c: {object: Main Camera}

  - name: Plane
    position: [0, 30, 0]
    components:
      - {type: planechalano, planespeed: 10}
      - {type: AudioSource, playOnAwake: false}
      - type: gunpick
        gun: {object: Plane/Cabin/remy/Gun}
        man: {object: Plane/Cabin/remy}
        hobe: {object: Plane/Cabin/remy}
        detach: {asset: detach}
        asd: {object: Plane}
        planeaudiocontainer: {object: Plane/Drone}
        fallingsoundcontainer: {object: Plane/Cabin/remy/Wind}
    children:
      - {name: Smoke, active: false}
      - {name: Fire, active: false}
      - name: Drone
        components: [{type: AudioSource, clip: {asset: drone}, loop: true}]
      - name: Cabin                    # its children ride until the exit
        children:
          - name: remy
            tag: Player
            active: false
            components:
              - {type: CharacterController}
              - {type: Rigidbody, isKinematic: true}
              - type: PlayerMovement
                mJoystick: {object: UI/Joystick}
                player: {object: Plane/Cabin/remy}
                paratrig: {object: ParaButtonZone}
                paradebtn: {object: UI/ParaButton}
                parasprbtn: {object: UI/GlideForward}
                animator: {object: Plane/Cabin/remy}
              - {type: Animator, controller: {asset: remy}}
              - type: jump                 # its animator is given: the free-fall set comes before its first frame
                ello: {object: Plane/Cabin/remy}
                animator: {object: Plane/Cabin/remy}
              - type: overr
                overrideControllers: [{asset: crouching}, {asset: prone}, {asset: standing}, {asset: parachute},
                                      {asset: freefall}, {asset: firing}]
                overrider: {object: Plane/Cabin/remy, component: jump}
              - {type: fallingcontrol, mn: {object: Plane/Cabin/remy}}
              - {type: paracontrol, mn: {object: Plane/Cabin/remy}}
              - {type: AudioSource, clip: {asset: thud}, playOnAwake: false}
              - {type: land}
            children:
              - name: Feet
                position: [0, -1, 0]
                components:
                  - type: roll
                    man: {object: Plane/Cabin/remy}
                    emni: {object: Plane/Cabin/remy}
                    player: {object: Plane/Cabin/remy}
                    para: {object: Plane/Cabin/remy/Parachute}
                    dc: {object: UI/FallForward}
                    pc: {object: UI/GlideForward}
                    paraspbtn: {object: UI/GlideForward}
                    airdrop: {object: Airdrops}
                    enemycomer: {object: Enemies}
                    crouchb: {object: UI/Crouch}
              - {name: Gun, active: false}
              - name: Wind
                active: false
                components: [{type: AudioSource, clip: {asset: wind}, loop: true}]
              - name: Parachute
                active: false
                children:
                  - name: Canopy
                    position: [0, 2, 0]
                    components:
                      - {type: SphereCollider, isTrigger: true}
                      - {type: destroy, parachute: {object: Plane/Cabin/remy/Parachute}}

  - name: Main Camera
    components:
      - type: ThirdPersonCamera
        mPlayer: {object: Plane/Cabin/remy}
        playe: {object: Plane/Cabin/remy}
        detachbtn: {object: UI/DiveButton}
        joystickbtn: {object: UI/Joystick}
  - {name: MapCamera, active: false}
  - {name: Airdrops, active: false}
  - {name: Enemies, active: false}

  - name: UI
    children:
      - {name: Map, active: false}
      - name: Joystick
        active: false
        components: [{type: Joystick}]
      - name: DiveButton
        active: false
        components:
          - type: Button
            onPress: [{object: Clock, component: mapopener, op: leaveplane}]
      - name: FallForward
        components:
          - type: Button
            onPress: [{object: Plane/Cabin/remy, component: fallingcontrol, op: PointerDown}]
            onRelease: [{object: Plane/Cabin/remy, component: fallingcontrol, op: PointerUp}]
      - name: ParaButton
        active: false
        components:
          - type: Button
            onPress: [{object: ParaZone, component: para, op: paradeploy}]
      - {name: GlidePanel, active: false}
      - name: GlideForward
        active: false
        components:
          - type: Button
            onPress: [{object: Plane/Cabin/remy, component: paracontrol, op: PointerDown}]
            onRelease: [{object: Plane/Cabin/remy, component: paracontrol, op: PointerUp}]
      - {name: Crouch, active: false}
)";

}  // namespace

// The order matters. The game types are registered first because the text names components such as
// `gunpick` and `para` by type, and the scene is set before at() because at() searches the current
// scene.
Drop::Drop() {
  gametest::registerGameTypes();
  runtime.setScene(loadSceneText(runtime, kDropScene, "skydrop.yaml"));
  // Kept as pointers because the Cabin's children ride only until the exit. This path describes
  // where remy starts, while the pointer goes on naming the same object wherever it hangs in the
  // scene later.
  remy = &at("Plane/Cabin/remy");
  plane = &at("Plane");
}

// Finds an object by its slash-separated path from the root, such as "UI/DiveButton". Inactive
// objects are found too: remy starts hidden and the constructor still gets it. The scene keeps
// ownership, and the reference can be used to change the object even though this method is const.
SceneObject& Drop::at(std::string_view path) const {
  SceneObject* o = scene().findPath(path);
  // A wrong path stops the test here with the path in the message, so callers can use the result
  // without checking for null.
  if (!o) throw std::runtime_error("no object at " + std::string(path));
  return *o;
}

// Runs the actions listed under the button's onPress; for "UI/DiveButton" that is leaveplane on
// the Clock's mapopener. The path must name an object with a Button, which "UI/GlidePanel" and
// "UI/Crouch" do not have. Whether the button is shown is not looked at here, so a test that cares
// about it checks activeSelf() through at().
void Drop::press(std::string_view button) { at(button).getComponent<Button>()->press(); }
// The second half of a hold. "UI/FallForward" and "UI/GlideForward" bind PointerDown to the press
// and PointerUp to the release, so holding one for a while means press, then until or waitFor,
// then release. The dive and parachute buttons have no release action.
void Drop::release(std::string_view button) { at(button).getComponent<Button>()->release(); }

// The argument is a point on the runtime's clock, not a duration: until(13) after until(2) runs
// eleven more seconds, and a time already reached runs no frame. Time advances in whole frames, so
// it can end a little past the target. The tolerance of 1e-6 absorbs rounding in the summed frame
// times: a clock at 1.9999999 counts as 2, where a plain comparison would run one frame too many.
void Drop::until(double seconds) {
  while (runtime.time().timeExact() < seconds - 1e-6) runtime.frame(kFrame);
}

// Runs frames until the condition holds and tells whether it did. Like until, it takes a point in
// time as its limit, not a length of waiting.
bool Drop::waitFor(const std::function<bool()>& condition, double limit) {
  // Tested before the first frame, so a condition that already holds returns true without moving
  // time, and again after each frame.
  while (!condition()) {
    // Comes after the condition, so one that becomes true on the last frame before the limit still
    // counts as met. Without this check a condition that never holds would loop forever.
    if (now() >= limit) return false;
    runtime.frame(kFrame);
  }
  // No further frame runs once the condition holds, so the test sees the world just as it was when
  // the condition was met.
  return true;
}

// Counts the plays of one clip, matched by the name given in the scene's assets, such as "detach"
// or "thud". A name that matches nothing gives 0, so a misspelt one looks the same as a sound that
// was not played.
int Drop::plays(std::string_view clip) {
  const auto& all = scene().system<AudioSystem>().plays();
  // The cast turns the signed difference type of count_if into the int that this method returns.
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [&](const AudioPlay& p) { return p.clipName == clip; }));
}

}  // namespace skydroptest

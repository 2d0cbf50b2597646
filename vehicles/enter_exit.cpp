/*
 * Drives camera, panel and character switching from named operations, and an entry image from
 * trigger callbacks. EnterExitMG keeps a separate index for cams and for canvas; each step moves
 * its own index on, wraps at the end and leaves one object active. The three City operations share
 * one mover and differ only in the target they pass. Both classes toggle an object through the
 * same parity helper, each with its own counter.
 */
#include "vehicles/enter_exit.h"

#include "platform/core/object.h"
#include "platform/physics/colliders.h"
#include "platform/ui/widgets.h"

namespace isledrop {

using engine::setActive;

namespace {

// An index outside the list (a scene's own starting value) activates nothing.
void activateAt(const std::vector<engine::Ref<engine::SceneObject>>& list, int32_t index) {
  // The sign is tested before the cast, so the unsigned comparison sees no negative value. In an
  // empty list even index 0 is outside.
  if (index >= 0 && static_cast<size_t>(index) < list.size()) setActive(list[static_cast<size_t>(index)], true);
}

// Counts the press first and then tests parity: from 0 the first press gives 1 and hides, the
// second gives 2 and shows. A counter that starts odd reverses this.
bool shownAfterPress(int32_t& counter) {
  ++counter;
  return counter % 2 == 0;
}

void showImage(const engine::Ref<engine::Image>& image, bool on) {
  if (engine::Image* i = image.get()) i->setEnabled(on);
}

}  // namespace

// Only switches the starting camera on; the others keep the state the scene gave them until
// ChangeCam runs.
void EnterExitMG::start() { activateAt(cams, arraypos); }

void EnterExitMG::ChangeCam() {
  ++arraypos;
  // With three cameras, 2 becomes 3 and wraps to 0. An empty list also ends at 0, where activateAt
  // does nothing.
  if (arraypos >= static_cast<int32_t>(cams.size())) arraypos = 0;
  // All go off before the chosen one goes on; in the other order this loop would switch it off
  // again.
  for (const auto& cam : cams) setActive(cam, false);
  activateAt(cams, arraypos);
}

void EnterExitMG::showhidepanel() { setActive(Character, shownAfterPress(counter)); }

void EnterExitMG::City1() { moveCharacterTo(ExitPoint); }

void EnterExitMG::City2() { moveCharacterTo(Teleport); }

void EnterExitMG::City3() { moveCharacterTo(VehicleSwamp); }

void EnterExitMG::moveCharacterTo(const engine::Ref<engine::SceneObject>& point) const {
  engine::SceneObject* moved = character.get();
  const engine::SceneObject* there = point.get();
  // Only the position is copied, so the character keeps its own rotation. If either reference is
  // empty, nothing moves.
  if (moved && there) moved->transform().setPosition(there->transform().position());
}

void EnterExitMG::NextCamera() {
  // With four panels, index 3 gives 3 + 1 = 4, which is not below 4, so the next is 0.
  const int32_t next = m_CurrentActiveObject + 1 < static_cast<int32_t>(canvas.size()) ? m_CurrentActiveObject + 1 : 0;
  for (size_t i = 0; i < canvas.size(); ++i) setActive(canvas[i], static_cast<int32_t>(i) == next);
  m_CurrentActiveObject = next;
}

void EnterexitPoint::showhidepanel() { setActive(exitpoint, shownAfterPress(counter)); }

void EnterexitPoint::onTriggerEnter(engine::Collider& other) {
  // Colliders with another tag leave the image as it is.
  if (other.tag() == "Player") showImage(Enterpoint, true);
}

void EnterexitPoint::onTriggerExit(engine::Collider& other) {
  if (other.tag() == "Player") showImage(Enterpoint, false);
}

void registerEnterExitTypes(engine::TypeRegistry& registry) {
  // Character and character are two separate fields that differ only in case, so their registered
  // names must keep that difference.
  registry.add<EnterExitMG>("EnterExitMG")
      .field("cams", &EnterExitMG::cams, "the cameras to cycle through")
      .field("arraypos", &EnterExitMG::arraypos, "index of the active camera in `cams`")
      .field("Character", &EnterExitMG::Character, "toggled by showhidepanel")
      .field("counter", &EnterExitMG::counter, "presses of showhidepanel")
      .field("character", &EnterExitMG::character, "moved by City1, City2 and City3")
      .field("ExitPoint", &EnterExitMG::ExitPoint, "where City1 puts `character`")
      .field("Teleport", &EnterExitMG::Teleport, "where City2 puts `character`")
      .field("VehicleSwamp", &EnterExitMG::VehicleSwamp, "where City3 puts `character`")
      .field("canvas", &EnterExitMG::canvas, "the panels to cycle through")
      .field("m_CurrentActiveObject", &EnterExitMG::m_CurrentActiveObject, "index of the active panel in `canvas`")
      .op("ChangeCam", &EnterExitMG::ChangeCam)
      .op("showhidepanel", &EnterExitMG::showhidepanel)
      .op("City1", &EnterExitMG::City1)
      .op("City2", &EnterExitMG::City2)
      .op("City3", &EnterExitMG::City3)
      .op("NextCamera", &EnterExitMG::NextCamera);
  registry.add<EnterexitPoint>("EnterexitPoint")
      .field("exitpoint", &EnterexitPoint::exitpoint, "toggled by showhidepanel")
      .field("counter", &EnterexitPoint::counter, "presses of showhidepanel")
      .field("Enterpoint", &EnterexitPoint::Enterpoint, "enabled while the player stands in the volume")
      .op("showhidepanel", &EnterexitPoint::showhidepanel);
}

}  // namespace isledrop

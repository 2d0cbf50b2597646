/*
 * Stores one of two helmet texts and shows the helmet that matches. sa reads the store once, in
 * start, and from then on update follows the label's text, so a choice saved later by savtes does
 * not reach an sa that has already started.
 */
#include "wardrobe/helmet_choice.h"

#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "wardrobe/profile.h"

namespace isledrop {

void savtes::sav() { profile::write(*this, profile::kHelmetChoice, profile::kBlueHelme); }

void savtes::savn() { profile::write(*this, profile::kHelmetChoice, profile::kBlueHelm); }

void sa::start() {
  if (engine::Text* label = jg.get()) label->text = profile::read(*this, profile::kHelmetChoice);
}

// Neither helmet is ever hidden here again.
void sa::update() {
  const engine::Text* label = jg.get();
  if (!label) return;
  // The comparisons are exact, so the shared beginning of the two texts does not matter. Any other
  // text, such as a diamond balance, activates neither helmet.
  if (label->text == profile::kBlueHelme) engine::setActive(helme, true);
  if (label->text == profile::kBlueHelm) engine::setActive(helm, true);
}

void registerHelmetChoiceTypes(engine::TypeRegistry& registry) {
  registry.add<savtes>("savtes").op("sav", &savtes::sav).op("savn", &savtes::savn);
  registry.add<sa>("sa")
      .field("jg", &sa::jg, "receives the stored choice before the first frame")
      .field("helme", &sa::helme, "shown while jg reads \"bluehelme\"")
      .field("helm", &sa::helm, "shown while jg reads \"bluehelm\"");
}

}  // namespace isledrop

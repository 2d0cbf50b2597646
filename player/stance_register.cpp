/*
 * Binds the names of the stance, move and presentation components to their members, so the
 * registry can reach fields and operations by string. One public function passes the registry
 * through three file-local helpers, one for each group. Nothing is constructed or run here: the
 * calls store member pointers, and the registry is the only state the helpers share.
 */
#include "player/stance_register.h"

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/physics/character_controller.h"
#include "player/moves.h"
#include "player/presentation.h"
#include "player/stances.h"

namespace isledrop {

namespace {

void registerStances(engine::TypeRegistry& registry) {
  // The set operation takes an index into overrideControllers, so the order of that list's entries
  // matters as much as its contents.
  registry.add<overr>("overr")
      .field("overrideControllers", &overr::overrideControllers)
      .field("overrider", &overr::overrider)
      .op("set", &overr::set);
  // Fields and operations are bound separately, and some names differ by a single letter: crouchn
  // is an operation while crouchnbtn is a field, and firig and firign are operations beside the
  // fields firing and firingg. The private helpers behind the operations are left unregistered.
  registry.add<jump>("jump")
      .field("jumpe", &jump::jumpe)
      .field("crouce", &jump::crouce)
      .field("pronee", &jump::pronee)
      .field("playemove", &jump::playemove)
      .field("ANI", &jump::ANI)
      .field("animator", &jump::animator)
      .field("crouchnbtn", &jump::crouchnbtn)
      .field("pronenbtn", &jump::pronenbtn)
      .field("ello", &jump::ello)
      .field("hobe", &jump::hobe)
      .field("jumpforce", &jump::jumpforce)
      .field("isproning", &jump::isproning)
      .field("iscrouching", &jump::iscrouching)
      .field("firing", &jump::firing)
      .field("firingg", &jump::firingg)
      .field("atkaa", &jump::atkaa)
      .op("jumps", &jump::jumps)
      .op("jumpup", &jump::jumpup)
      .op("jumpsn", &jump::jumpsn)
      .op("crouch", &jump::crouch)
      .op("prone", &jump::prone)
      .op("crouchn", &jump::crouchn)
      .op("pronen", &jump::pronen)
      .op("D1", &jump::D1)
      .op("D2", &jump::D2)
      .op("D3", &jump::D3)
      .op("D4", &jump::D4)
      .op("D5", &jump::D5)
      .op("ac", &jump::ac)
      .op("firig", &jump::firig)
      .op("firign", &jump::firign);
  // This type has no members of its own, so its name is all there is to register.
  registry.add<jum>("jum");
}

void registerMoves(engine::TypeRegistry& registry) {
  // Seven names come twice, plain and with a trailing 1 (man, dancebtn, crouchb, proneb, scb,
  // jumpbtn) or with a longer ending (player and playerer). Each is bound to its own member, so a
  // renamed member must keep its own string.
  registry.add<roll>("roll")
      .field("dc", &roll::dc)
      .field("cube", &roll::cube)
      .field("para", &roll::para)
      .field("maincamera", &roll::maincamera)
      .field("man", &roll::man)
      .field("pc", &roll::pc)
      .field("enemycomer", &roll::enemycomer)
      .field("airdrop", &roll::airdrop)
      .field("emni", &roll::emni)
      .field("player", &roll::player)
      .field("cc", &roll::cc)
      .field("firstland", &roll::firstland)
      .field("paraspbtn", &roll::paraspbtn)
      .field("dancebtn", &roll::dancebtn)
      .field("crouchb", &roll::crouchb)
      .field("proneb", &roll::proneb)
      .field("scb", &roll::scb)
      .field("jumpbtn", &roll::jumpbtn)
      .field("dancebtn1", &roll::dancebtn1)
      .field("crouchb1", &roll::crouchb1)
      .field("proneb1", &roll::proneb1)
      .field("scb1", &roll::scb1)
      .field("jumpbtn1", &roll::jumpbtn1)
      .field("healthbarcan", &roll::healthbarcan)
      .field("extrar", &roll::extrar)
      .field("algaflying", &roll::algaflying)
      .field("man1", &roll::man1)
      .field("playerer", &roll::playerer)
      .op("firstlandi", &roll::firstlandi);
  // The field rightpeek and the operation rigtpeek differ by one letter, as do leftpeek and
  // lefttpeek; swapping them would bind a name to the wrong kind of member.
  registry.add<peeki>("peeki")
      .field("rightpeek", &peeki::rightpeek)
      .field("leftpeek", &peeki::leftpeek)
      .field("normalp", &peeki::normalp)
      .field("leftprk", &peeki::leftprk)
      .field("rigpek", &peeki::rigpek)
      .field("ispeeking", &peeki::ispeeking)
      .op("rigtpeek", &peeki::rigtpeek)
      .op("lefttpeek", &peeki::lefttpeek)
      .op("norpeek", &peeki::norpeek);
}

void registerPresentation(engine::TypeRegistry& registry) {
  registry.add<yaxis>("yaxis").field("player", &yaxis::player);
  // The pointer area's rectangle stands for the preview's collider on screen.
  registry.add<playerrotatesc>("playerrotatesc")
      .base<engine::PointerArea>()
      .field("rotatespeedmodifier", &playerrotatesc::rotatespeedmodifier)
      .field("ligh", &playerrotatesc::ligh)
      .field("nx", &playerrotatesc::nx);
  // The field firstpos goes with draw 1 and fiftpos with draw 5, so the strings must stay on their
  // matching members.
  registry.add<anywherebtn>("anywherebtn")
      .field("firstpos", &anywherebtn::firstpos)
      .field("secpos", &anywherebtn::secpos)
      .field("thipos", &anywherebtn::thipos)
      .field("fortpos", &anywherebtn::fortpos)
      .field("fiftpos", &anywherebtn::fiftpos)
      .field("hasspawned", &anywherebtn::hasspawned)
      .field("randomm", &anywherebtn::randomm)
      .op("transfform", &anywherebtn::transfform);
}

}  // namespace

void registerStanceTypes(engine::TypeRegistry& registry) {
  registerStances(registry);
  registerMoves(registry);
  registerPresentation(registry);
}

}  // namespace isledrop

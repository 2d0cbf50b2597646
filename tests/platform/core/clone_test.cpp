/*
 * Checks what instantiate produces from templates and from ordinary objects: which references are
 * remapped, which pose the copy takes, and what wakes. Most tests start from BotTemplate, clone it
 * into a World's scene, and compare pointers in the copy with the objects found beneath that copy.
 * The shared journal serves as evidence of waking, so an empty journal means that no Recorder has
 * run a callback.
 */
#include <gtest/gtest.h>

#include "core_types.h"

namespace coretest {
namespace {

// A template "Bot" with a child "Head"; its Linker points inside (head, its recorder) and
// outside (a world object), and binds an operation of the head's recorder.
struct BotTemplate {
  // The World object is an ordinary root while Bot is a template, so Linker ends up holding
  // references to both sides of the template's border. The members are initialized in the order
  // they are declared, outside before bot, and the body needs both.
  explicit BotTemplate(Scene& s) : outside(s.createObject("World")), bot(s.createTemplate("Bot")) {
    SceneObject& head = s.createObject("Head", &bot);
    Recorder& headRecorder = head.addComponent<Recorder>();
    Linker& l = bot.addComponent<Linker>();
    l.target = &head;
    l.recorder = &headRecorder;
    l.many = {&head, &outside};
    l.binding = {&headRecorder, Name("ping"), {}};
    l.value = 7;
  }
  SceneObject& outside;
  SceneObject& bot;
};

TEST(Clone, RemapsReferencesInsideTheTemplateAndKeepsOnesOutside) {
  World w;
  BotTemplate t(w.scene());
  // The quaternion takes w first, so this is the identity rotation.
  SceneObject& copy = w.scene().instantiate(t.bot, Vec3(1, 2, 3), Quat(1, 0, 0, 0));

  SceneObject* head = copy.findChild("Head");
  ASSERT_NE(head, nullptr);
  Linker* l = copy.getComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->target.get(), head);
  EXPECT_EQ(l->recorder.get(), head->getComponent<Recorder>());
  EXPECT_EQ(l->many[0].get(), head);
  // The outside object was not copied, so the list keeps pointing at the very same one, next to an
  // entry that was remapped.
  EXPECT_EQ(l->many[1].get(), &t.outside);
  EXPECT_EQ(l->binding.target.get(), head->getComponent<Recorder>());
  EXPECT_EQ(l->value, 7);
  EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_TRUE(copy.activeInHierarchy());
}

TEST(Clone, CopiesTheTemplatesCurrentStateAndWakesOnlyTheCopy) {
  World w;
  BotTemplate t(w.scene());
  EXPECT_TRUE(journal().empty()) << "a template never wakes";
  t.bot.getComponent<Linker>()->value = 42;  // written at run time, as a spawner does
  SceneObject& copy = w.scene().instantiate(t.bot);
  EXPECT_EQ(copy.getComponent<Linker>()->value, 42);
  // Only Head carries a Recorder, and Linker has no callbacks, so these two lines are all that
  // waking the copy can write. They also put Head.start at index 2 after the next frame.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Head.awake", "Head.onEnable"}));
  w.frames(1);
  EXPECT_EQ(journal()[2], "Head.start");
  EXPECT_EQ(w.scene().findTemplate("Bot"), &t.bot);
  EXPECT_EQ(w.scene().find("Head"), copy.findChild("Head")) << "lookups never see templates";
}

TEST(Clone, UnderAParentTheCopyKeepsTheOriginalsLocalPose) {
  World w;
  SceneObject& parent = w.scene().createObject("parent");
  parent.transform().setPosition(Vec3(10, 0, 0));
  parent.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  SceneObject& original = w.scene().createObject("original");
  original.transform().localPosition = Vec3(1, 2, 3);
  original.transform().localRotation = glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0));

  // With the parent at (10, 0, 0) turned 90 degrees about y, the local position (1, 2, 3) becomes
  // (3, 2, -1) and then (13, 2, -1) in the world. The copy's local pose stays equal to the
  // original's, so the two stand in different places.
  const SceneObject& copy = w.scene().instantiate(original, &parent);
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_EQ(copy.transform().localPosition, original.transform().localPosition);
  EXPECT_EQ(copy.transform().localRotation, original.transform().localRotation);

  // The child named "original" is the copy itself, since a clone keeps its source's name. Cloned
  // without a parent, it has to take over the world position (13, 2, -1) and not the local (1, 2,
  // 3); the tolerance allows for rounding in the rotation.
  const SceneObject& root = w.scene().instantiate(*copy.parent()->findChild("original"));
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_NEAR(glm::distance(root.transform().position(), copy.transform().position()), 0, 1e-5f)
      << "a root copy stands where its original stands";
}

TEST(Clone, ACopyUnderATemplateIsPartOfItWhole) {
  World w;
  BotTemplate t(w.scene());
  SceneObject& holder = w.scene().createTemplate("Holder");
  // Placing the copy under a template has to mark its whole subtree, not just its top object;
  // otherwise Head would wake and write to the journal.
  SceneObject& copy = w.scene().instantiate(t.bot, &holder);
  SceneObject* head = copy.findChild("Head");
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(copy.isTemplate());
  EXPECT_TRUE(head->isTemplate());
  EXPECT_NE(holder.getComponentInChildren<Recorder>(), nullptr) << "a template's own lookups see it";
  EXPECT_TRUE(journal().empty()) << "nothing in a template wakes";

  SceneObject& placed = w.scene().instantiate(holder);
  // The path starts below the placed object, and the template mark must be gone at every depth,
  // here two levels down.
  EXPECT_FALSE(placed.findChild("Bot/Head")->isTemplate());
  EXPECT_TRUE(placed.findChild("Bot/Head")->activeInHierarchy());
}

}  // namespace
}  // namespace coretest

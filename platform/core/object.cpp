/*
 * Keeps an object's place in the scene tree, its components and whether it counts as active in the
 * world. It counts when it is switched on, is no template, its scene is not loading, and its
 * parent counts too or, for a root, it is attached. refreshActivity stores that answer, tells the
 * scene of each component that enters or leaves, and then goes down the tree; adding a component
 * and sending a message both consult the stored answer.
 */
#include "platform/core/object.h"

#include "platform/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : transform_(*this), name(std::move(objectName)), scene_(scene) {}

SceneObject::~SceneObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  components_.clear();
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActivity();
}

void SceneObject::refreshActivity() {
  const bool inWorld = !template_ && !scene_.loading_ && (parent_ ? parent_->activeInWorld_ : attached_);
  const bool now = inWorld && activeSelf_;
  if (now != activeInWorld_) {
    // Stored before the scene is told, so code run from there sees the new state, and so do the
    // children, which read it from their parent below.
    activeInWorld_ = now;
    scene_.treeChanged();
    // Going by index and reading the size again each turn stays valid if a component is added
    // during the loop.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (now)
        scene_.componentEntersWorld(*components_[i]);
      else
        scene_.componentLeavesWorld(*components_[i]);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivity();
}

// Sets the mark on the whole subtree but leaves activity as it was; the mark counts at the next
// refreshActivity.
void SceneObject::markTemplate(bool on) {
  template_ = on;
  for (auto& c : children_) c->markTemplate(on);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
  // Moving an object under itself or its own descendant would close a loop, and walks up the
  // parents, such as path(), would never end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(*this))) return;
  // The world pose depends on the parent, so it is read before the object is detached.
  const Vec3 position = transform_.position();
  const Quat rotation = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  scene_.attach(scene_.detach(*this), newParent);
  if (keepWorldPose) {
    transform_.setPosition(position);
    transform_.setRotation(rotation);
    const Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3(1);
    // Dividing by the parent's scale restores the world scale: a world scale of 4 under a parent
    // of 2 needs a local scale of 2.
    transform_.localScale = scale / parentScale;
  }
  scene_.reparented(*this);
}

// The loop relies on setParent taking the front child out of children_, so it takes the front one
// again until none is left.
void SceneObject::releaseChildren() {
  while (!children_.empty()) children_.front()->setParent(nullptr);
}

// Follows the path one child level at a time: "a/b" takes the first child named a, then looks for
// b under it, and does not go back to try a second a.
SceneObject* SceneObject::findChild(std::string_view nameOrPath) const {
  const SceneObject* at = this;
  while (!nameOrPath.empty() && at) {
    const size_t slash = nameOrPath.find('/');
    const std::string_view part = nameOrPath.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    at = next;
    nameOrPath = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  }
  // The search is still at this object only when the text was empty, which gives null just as a
  // missing part does.
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
  auto made = type.create();
  Component& c = *made;
  // object() and type() dereference these pointers, so both are set before the scene hears of the
  // component.
  c.object_ = this;
  c.type_ = &type;
  components_.push_back(std::move(made));
  ++componentChanges_;
  if (activeInWorld_) scene_.componentEntersWorld(c);
  return c;
}

void SceneObject::removeComponent(const Component& component) {
  ++componentChanges_;  // first, so nothing the component's destructor runs finds it kept
  std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

void SceneObject::sendMessage(Name operation, const Arg& arg) const {
  // Checked before each component: a handler may hide or destroy the object, and an inactive
  // object runs no callbacks.
  for (size_t i = 0; i < components_.size() && activeInWorld_ && !pendingDestroy_; ++i) {
    Component& c = *components_[i];
    // Components whose type has no such operation are passed over, and several on one object may
    // each handle the message.
    if (const OpInfo* op = c.type().op(operation)) op->call(c, arg);
  }
}

}  // namespace engine

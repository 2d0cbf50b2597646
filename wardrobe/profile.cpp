/*
 * Gives components typed access to the player's profile, reaching the store through the
 * component's own runtime and tolerating its absence.
 */
#include "wardrobe/profile.h"

#include "platform/core/component.h"
#include "platform/core/runtime.h"
#include "platform/store/profile_store.h"

namespace isledrop::profile {

namespace {

// Null when the host gave no store, so each caller tests the result before using it.
engine::ProfileStore* storeOf(const engine::Component& c) { return c.runtime().profile; }

}  // namespace

// The key's type selects the overload: the stored name "name" is read as a number through
// kDiamonds and as text through kHelmetChoice.
int read(const engine::Component& reader, IntKey key) {
  const engine::ProfileStore* store = storeOf(reader);
  return store ? store->getInt(key.name) : 0;
}

std::string read(const engine::Component& reader, TextKey key) {
  const engine::ProfileStore* store = storeOf(reader);
  return store ? store->getString(key.name) : std::string();
}

void write(const engine::Component& writer, IntKey key, int value) {
  if (engine::ProfileStore* store = storeOf(writer)) store->setInt(key.name, value);
}

// Without a store the value is dropped silently, and the caller gets no sign of it.
void write(const engine::Component& writer, TextKey key, std::string_view value) {
  if (engine::ProfileStore* store = storeOf(writer)) store->setString(key.name, value);
}

void eraseAll(const engine::Component& eraser) {
  if (engine::ProfileStore* store = storeOf(eraser)) store->deleteAll();
}

}  // namespace isledrop::profile

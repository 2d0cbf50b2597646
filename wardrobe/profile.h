#pragma once
// The five profile operations the game's components use, on the store the host gave the
// runtime. Without one (a test world, a tool) reads give the defaults and writes keep nothing.
#include <string>
#include <string_view>

#include "wardrobe/profile_keys.h"

namespace engine {
class Component;
}

namespace isledrop::profile {

int read(const engine::Component& reader, IntKey key);           // 0 when absent
std::string read(const engine::Component& reader, TextKey key);  // empty when absent
void write(const engine::Component& writer, IntKey key, int value);
void write(const engine::Component& writer, TextKey key, std::string_view value);
void eraseAll(const engine::Component& eraser);

}  // namespace isledrop::profile

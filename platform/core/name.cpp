/*
 * Interns texts in one process-wide table, where a name's id is the index of its text.
 */
#include "platform/core/name.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct Interner {
  std::unordered_map<std::string, uint32_t> ids;
  std::deque<std::string> texts{std::string()};  // deque: references stay valid as it grows
};

Interner& interner() {
  static Interner instance;
  return instance;
}

}  // namespace

Name::Name(std::string_view text) {
  // Empty text keeps id 0, the slot the table fills with an empty string from the start.
  if (text.empty()) return;
  Interner& in = interner();
  // The next id is the size before the append, so the first name gets 1.
  auto [it, inserted] = in.ids.try_emplace(std::string(text), static_cast<uint32_t>(in.texts.size()));
  if (inserted) in.texts.emplace_back(text);
  id_ = it->second;
}

const std::string& Name::str() const { return interner().texts[id_]; }

}  // namespace engine

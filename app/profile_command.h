#pragma once
// `isledrop profile show|get KEY|set KEY VALUE|erase`: the player's profile store as players
// and testers see it, each value with its type.
#include <filesystem>
#include <ostream>
#include <string>

namespace app {

struct ProfileRequest {
  enum class Action { Show, Get, Set, Erase };
  Action action = Action::Show;
  std::string key;                // get and set
  std::string value;              // set
  bool asText = false;            // set: store the value as a text even when it reads as a number
  bool json = false;              // print JSON: an object of every key, or the one value
  std::filesystem::path profile;  // empty: engine::defaultProfilePath()
};

// `set` stores a value written as a plain whole number ("42", "-7", "0": no sign but a minus,
// no leading zeros) as an integer, and anything else as a text; such a number outside the
// 32-bit range is refused rather than quietly kept as a text. Show and get read an existing
// profile only; set and erase create one. Returns the exit status: 0, or 1 when get finds no
// such key. A profile that cannot be opened or written, or a bad value, throws (exit 2).
int runProfileCommand(const ProfileRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app

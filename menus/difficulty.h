#pragma once
// The difficulty as the profile store keeps it: the menu writes it, the match start reads it.
// Its key stays here until the list of profile keys (wardrobe/) has it.
#include <string_view>

namespace isledrop {

inline constexpr std::string_view kDifficultyKey = "helicopter";  // named after what it switches on
inline constexpr std::string_view kEasy = "easy";
inline constexpr std::string_view kHard = "hard";  // the match starts with the helicopter

}  // namespace isledrop

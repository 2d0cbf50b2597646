#pragma once
// Paths the command is given, checked before anything reads them, so that a folder, an
// unreadable file or a missing one is reported as what it is: the readers further down would
// take a folder for an empty script, or call every failure to open "no such file".
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace app {

// The largest scene file or input script the command reads. Ours are a few tens of kilobytes;
// anything near this is not one (a log, an image, a device), and is refused before it is read
// whole into memory.
constexpr uintmax_t kMaxInputBytes = uintmax_t{64} << 20;

// Throws CommandError "PATH: cannot read the WHAT: CAUSE" unless `file` is a regular file this
// process may read, of at most kMaxInputBytes.
void requireReadableFile(const std::filesystem::path& file, std::string_view what);

// Throws CommandError "profile PATH: CAUSE" unless the store can open `file` to read and write:
// an existing regular file that may be read and written, in a folder that may be written (SQLite
// writes its journal beside the file), or a file yet to be made, whose nearest existing folder
// may be written (the store makes the folders on the way).
void requireProfileLocation(const std::filesystem::path& file);

}  // namespace app

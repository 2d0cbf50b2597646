/*
 * Checks paths with stat and access before they are opened, and turns the first problem found into
 * a CommandError with its cause. One check is for files to be read, the other for a profile that
 * may not exist yet, which therefore also looks at the folder around it.
 */
#include "app/file_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "app/errors.h"

namespace app {
namespace fs = std::filesystem;

namespace {

std::string causeOf(int error) { return std::generic_category().message(error); }

// The folder a relative file name without one lives in is the working folder.
fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Empty when this process may write files into `folder`, else why not.
std::string folderProblem(const fs::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return fmt::format("folder {}: {}", folder.string(), causeOf(errno));
  if (!S_ISDIR(info.st_mode)) return fmt::format("{} is not a folder", folder.string());
  // Creating a file in a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return fmt::format("folder {}: {}", folder.string(), causeOf(errno));
  return {};
}

}  // namespace

void requireReadableFile(const fs::path& file, std::string_view what) {
  auto fail = [&](const std::string& cause) {
    return CommandError(fmt::format("{}: cannot read the {}: {}", file.string(), what, cause));
  };
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) throw fail(causeOf(errno));
  if (S_ISDIR(info.st_mode)) throw fail("it is a folder, not a file");
  if (!S_ISREG(info.st_mode)) throw fail("not a regular file");
  // The limit is inclusive: a file of exactly 67108864 bytes passes.
  if (static_cast<uintmax_t>(info.st_size) > kMaxInputBytes)
    throw fail(fmt::format("it is {} bytes, more than the {} a {} may have", info.st_size, kMaxInputBytes, what));
  if (::access(file.c_str(), R_OK) != 0) throw fail(causeOf(errno));
}

void requireProfileLocation(const fs::path& file) {
  auto fail = [&](const std::string& cause) {
    return CommandError(fmt::format("profile {}: {}", file.string(), cause));
  };
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw fail("it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) throw fail("not a regular file");
    if (::access(file.c_str(), R_OK | W_OK) != 0) throw fail(causeOf(errno));
    if (const std::string problem = folderProblem(folderOf(file)); !problem.empty()) throw fail(problem);
    return;
  }
  // errno still holds the reason stat failed. Only a missing file may go on, as it can still be
  // made.
  if (errno != ENOENT) throw fail(causeOf(errno));
  fs::path folder = folderOf(file);
  // Climbs to the nearest existing folder: for `a/b/p.db` with only `a` present, it stops at `a`.
  // The root and `.` are their own folderOf, which ends the loop.
  std::error_code ec;
  while (!fs::exists(folder, ec) && folder != folderOf(folder)) folder = folderOf(folder);
  if (const std::string problem = folderProblem(folder); !problem.empty()) throw fail("cannot be made: " + problem);
}

}  // namespace app

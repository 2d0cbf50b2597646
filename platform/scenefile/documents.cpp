// Reading a file and parsing its one YAML document: shared by scenes, template files and the
// build list.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/scenefile/scene_reader.h"

namespace engine::scenefile {

namespace fs = std::filesystem;

// Each failure is reported at 1:1 with no field path, since no position in the text exists yet.
std::string readFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) throw SceneError(file.string(), 1, 1, "", "no such file");
  if (fs::is_directory(file, ec)) throw SceneError(file.string(), 1, 1, "", "is a folder, not a file");
  // Refused before it is read, so a huge file costs nothing.
  const size_t limit = yaml::Limits{}.bytes;
  // A file of exactly the limit passes. If the size cannot be found, `ec` is set and the check is
  // skipped, leaving the read below to decide.
  if (const uintmax_t size = fs::file_size(file, ec); !ec && size > limit)
    throw SceneError(file.string(), 1, 1, "", fmt::format("the file is larger than {} MiB", limit >> 20));
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // This catches a file that did not open. An empty file sets the fail bit on `text` and not on
  // `in`, so it comes back as an empty string.
  if (!in) throw SceneError(file.string(), 1, 1, "", "cannot read the file");
  return text.str();
}

// Problems are appended to `errors` and the result is then empty, so an empty result comes with at
// least one new error.
std::optional<ParsedFile> parseDocument(std::string_view text, const std::string& fileName,
                                        std::vector<SceneError>& errors) {
  std::optional<ParsedFile> parsed;
  try {
    parsed.emplace(ParsedFile{yaml::Document::parse(text), {}});
  } catch (const yaml::ParseError& e) {
    // Marks count from zero and messages from one, so a mark at 0, 0 is shown as 1:1.
    errors.emplace_back(fileName, e.at.line + 1, e.at.column + 1, "", e.what());
    return std::nullopt;
  }
  const std::vector<yaml::Node>& documents = parsed->tree.documents();
  if (documents.empty() || (documents.size() == 1 && documents[0].isNull())) {
    errors.emplace_back(fileName, 1, 1, "", "the file is empty");
    return std::nullopt;
  }
  if (documents.size() > 1) {
    const yaml::Mark m = documents[1].mark();
    errors.emplace_back(fileName, m.line + 1, m.column + 1, "", "a file holds one YAML document; this is a second one");
    return std::nullopt;
  }
  parsed->root = documents[0];
  return parsed;
}

}  // namespace engine::scenefile

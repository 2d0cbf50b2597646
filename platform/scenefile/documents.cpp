// Reading a file and parsing its one YAML document: shared by scenes, template files and the
// build list.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/scenefile/scene_reader.h"

namespace engine::scenefile {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) throw SceneError(file.string(), 1, 1, "", "no such file");
  if (fs::is_directory(file, ec)) throw SceneError(file.string(), 1, 1, "", "is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw SceneError(file.string(), 1, 1, "", "cannot read the file");
  return text.str();
}

std::optional<YAML::Node> parseDocument(std::string_view text, const std::string& fileName,
                                        std::vector<SceneError>& errors) {
  std::vector<YAML::Node> documents;
  try {
    documents = YAML::LoadAll(std::string(text));
  } catch (const YAML::Exception& e) {
    errors.emplace_back(fileName, std::max(e.mark.line, 0) + 1, std::max(e.mark.column, 0) + 1, "",
                        "not valid YAML: " + e.msg);
    return std::nullopt;
  }
  if (documents.empty() || (documents.size() == 1 && documents[0].IsNull())) {
    errors.emplace_back(fileName, 1, 1, "", "the file is empty");
    return std::nullopt;
  }
  if (documents.size() > 1) {
    const YAML::Mark m = documents[1].Mark();
    errors.emplace_back(fileName, std::max(m.line, 0) + 1, std::max(m.column, 0) + 1, "",
                        "a file holds one YAML document; this is a second one");
    return std::nullopt;
  }
  return documents[0];
}

}  // namespace engine::scenefile

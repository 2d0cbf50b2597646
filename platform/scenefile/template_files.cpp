// Template files: templates and the assets they name, kept in files of their own and named by
// the scenes that use them.
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/scenefile/scene_reader.h"

namespace engine::scenefile {

namespace fs = std::filesystem;

void SceneReader::readTemplateFiles(const Val& v) {
  expectList(v, "templateFiles", "a list of template files");
  const fs::path folder = fs::path(file_).parent_path();  // names are relative to the file naming them
  for (size_t i = 0; i < v.node.size(); ++i) {
    const std::string path = fmt::format("templateFiles[{}]", i);
    const Val item = element(v, i);
    attempt([&] { readTemplateFile((folder / readText(item, path)).lexically_normal(), item, path); });
  }
}

void SceneReader::readTemplateFile(const fs::path& file, const Val& namedAt, const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) fail(namedAt.mark, path, fmt::format("no such file '{}'", file.string()));
  const fs::path canonical = fs::weakly_canonical(file, ec);
  const auto open =
      std::find_if(fileStack_.begin(), fileStack_.end(), [&](const OpenFile& f) { return f.canonical == canonical; });
  if (open != fileStack_.end()) {
    std::string cycle;
    for (auto f = open; f != fileStack_.end(); ++f) cycle += f->name + " -> ";
    fail(namedAt.mark, path, fmt::format("template files name each other in a cycle: {}{}", cycle, file.string()));
  }
  // A file named twice (by two files that both need it) is read the first time only.
  if (!filesRead_.insert(canonical).second) return;

  const std::string name = file.string();
  std::vector<SceneError> parseErrors;
  std::optional<ParsedFile> parsed = parseDocument(readFile(file), name, parseErrors);
  errors_.insert(errors_.end(), parseErrors.begin(), parseErrors.end());
  const yaml::Node* document = nullptr;
  if (parsed) document = &templateFiles_.emplace_back(std::move(*parsed)).root;
  const std::string namedBy = std::exchange(file_, name);
  fileStack_.push_back({canonical, name});
  if (document) {
    attempt([&] {
      const std::vector<Entry> sections =
          entriesOf({*document, document->mark()}, "", "a map with assets, templateFiles and templates");
      static const std::vector<std::string> kSections = {"assets", "templateFiles", "templates"};
      for (const Entry& e : sections)
        if (std::find(kSections.begin(), kSections.end(), e.key) == kSections.end())
          record(e.keyMark, e.key,
                 "unknown section" +
                     hintOr(e.key, kSections, " (a template file has assets, templateFiles and templates)"));
      // As in a scene: its assets, then the files it names, then its templates.
      if (const Entry* e = findEntry(sections, "assets")) attempt([&] { readAssets(e->value); });
      if (const Entry* e = findEntry(sections, "templateFiles")) attempt([&] { readTemplateFiles(e->value); });
      if (const Entry* e = findEntry(sections, "templates")) attempt([&] { readTemplates(e->value); });
    });
  }
  fileStack_.pop_back();
  fileOrder_.push_back(name);  // after the files it names: their errors come first
  file_ = namedBy;
}

}  // namespace engine::scenefile

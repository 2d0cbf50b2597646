// The assets section: every asset kind is read through its registered schema, like a record.
#include <fmt/format.h>

#include "platform/scenefile/scene_reader.h"

namespace engine::scenefile {

std::string assetKind(const Asset& a) {
  const AssetKindInfo* kind = types().assetKindOf(a);
  return kind ? kind->name : "asset";
}

namespace {

// " (did you mean 'audioClips'?)", or " (the kinds are audioClips, textures and materials)".
std::string unknownKindHint(std::string_view section) {
  std::vector<std::string> sections;
  for (const auto& kind : types().assetKinds()) sections.push_back(kind->section);
  std::string list;
  for (size_t i = 0; i < sections.size(); ++i)
    list += (i == 0 ? "" : i + 1 == sections.size() ? " and " : ", ") + sections[i];
  return hintOr(section, sections, " (the kinds are " + list + ")");
}

}  // namespace

// A kind's rules see the asset's YAML through this: where a value is, to say whether the file
// gives it and to blame it.
class SceneReader::AssetFileCheck final : public AssetCheck {
 public:
  AssetFileCheck(SceneReader& reader, const DeclaredAsset& asset) : reader_(reader), asset_(asset) {}

  bool gives(std::string_view path) const override {
    yaml::Mark unused;
    return walk(path, unused);
  }
  void report(std::string_view path, const std::string& message) override {
    yaml::Mark mark;
    walk(path, mark);  // a value the file does not give is blamed on the nearest one it does
    reader_.record(mark, path.empty() ? asset_.path : join(asset_.path, path), message);
  }

 private:
  // Follows "key[i]/key" down from the asset; false where the file gives no value. `mark` is
  // left on the last value found.
  bool walk(std::string_view path, yaml::Mark& mark) const {
    yaml::Node at = asset_.value.node;
    mark = asset_.value.mark;
    for (size_t begin = 0; begin < path.size();) {
      const size_t end = std::min(path.find('/', begin), path.size());
      std::string_view part = path.substr(begin, end - begin);
      begin = end + 1;
      const size_t bracket = std::min(part.find('['), part.size());
      at = valueOf(at, part.substr(0, bracket));
      if (!at.isDefined()) return false;
      if (!at.isNull()) mark = at.mark();
      for (part.remove_prefix(bracket); !part.empty();) {
        const size_t close = part.find(']');
        const size_t index = std::stoul(std::string(part.substr(1, close - 1)));
        if (!at.isList() || index >= at.size()) return false;
        at = at[index];
        if (!at.isNull()) mark = at.mark();
        part.remove_prefix(close + 1);
      }
    }
    return true;
  }

  // The value of `key` in a map; undefined when the map does not give it, or is no map.
  static yaml::Node valueOf(const yaml::Node& map, std::string_view key) {
    for (const auto& [k, v] : map.entries())
      if (k.isScalar() && k.text() == key) return v;
    return {};
  }

  SceneReader& reader_;
  const DeclaredAsset& asset_;
};

void SceneReader::readAssets(const Val& v) {
  for (const Entry& section : entriesOf(v, "assets", "a map of asset lists")) {
    const std::string path = join("assets", section.key);
    const AssetKindInfo* kind = types().findAssetSection(section.key);
    if (!kind) {
      record(section.keyMark, path, "unknown kind of asset" + unknownKindHint(section.key));
      continue;
    }
    if (!attempt([&] { expectList(section.value, path, "a list of assets"); })) continue;
    for (size_t i = 0; i < section.value.node.size(); ++i)
      attempt([&] { readAsset(*kind, element(section.value, i), path); });
  }
}

void SceneReader::finishAssets() {
  const std::string reading = file_;
  for (const AssetLink& link : assetLinks_) {
    file_ = link.file;
    attempt(link.link);
  }
  // Rules may look at linked assets (an override at its base), so they come last.
  for (const DeclaredAsset& declared : assets_) {
    if (!declared.kind->check) continue;
    file_ = declared.file;
    AssetFileCheck check(*this, declared);
    attempt([&] { declared.kind->check(*declared.asset, check); });
  }
  file_ = reading;
}

void SceneReader::readAsset(const AssetKindInfo& kind, const Val& v, const std::string& sectionPath) {
  const std::vector<Entry> entries = entriesOf(v, sectionPath, "an asset (a map with a name)");
  const Entry* nameEntry = findEntry(entries, "name");
  if (!nameEntry) fail(v.mark, sectionPath, "an asset needs a name");
  std::string name = readAssetName(nameEntry->value, join(sectionPath, "name"));
  const std::string path = join(sectionPath, name);
  declareOnce(assetsDeclared_, "an asset", name, nameEntry->value, path);
  Asset& asset = scene_.addAsset(kind.create(), std::move(name));
  void* fields = kind.address(asset);
  for (const Entry& e : entries) {
    if (e.key == "name") continue;
    const std::string at = join(path, e.key);
    const RecordField* f = kind.field(e.key);
    if (!f) {
      record(e.keyMark, at, noField(kind, e.key, {"name"}));
      continue;
    }
    std::vector<Step> steps;
    attempt([&] { writeValue(nullptr, nullptr, f->type, f->locate(fields), steps, e.value, at); });
  }
  assets_.push_back({&asset, &kind, v, path, file_});
}

void SceneReader::linkAsset(const FieldType& t, void* at, const Val& v, const std::string& path) {
  if (t.kind != FieldKind::AssetRef) fail(v.mark, path, "an asset can name other assets only");
  const std::string name = readAssetName(v, path);
  auto link = [this, &t, at, v, path, name] {
    const Asset* a = scene_.findAsset(name);
    if (!a) fail(v.mark, path, fmt::format("no asset named '{}'", name));
    if (!t.accepts(*a))
      fail(v.mark, path, fmt::format("expected a reference to {}, got {} '{}'", t.targetName(), assetKind(*a), name));
    t.refSet(at, a->handleId());
  };
  assetLinks_.push_back({file_, std::move(link)});
}

}  // namespace engine::scenefile

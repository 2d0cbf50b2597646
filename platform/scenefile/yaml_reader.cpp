#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <tuple>

#include "platform/scenefile/scene_reader.h"

namespace engine::scenefile {

std::string join(const std::string& base, std::string_view key) {
  return base.empty() ? std::string(key) : base + "/" + std::string(key);
}

const Entry* findEntry(const std::vector<Entry>& entries, std::string_view key) {
  for (const Entry& e : entries)
    if (e.key == key) return &e;
  return nullptr;
}

std::string describe(const YAML::Node& n) {
  switch (n.Type()) {
    case YAML::NodeType::Scalar: {
      std::string text = n.Scalar();
      if (text.size() > 40) text = text.substr(0, 37) + "...";
      // A quoted scalar is a text in YAML even when it spells a number.
      return (n.Tag() == "!" ? "the text '" : "'") + text + "'";
    }
    case YAML::NodeType::Sequence:
      return fmt::format("a list of {}", n.size());
    case YAML::NodeType::Map:
      return "a map";
    default:
      return "nothing";
  }
}

std::vector<SceneError> YamlReader::errors() const {
  std::vector<SceneError> out = errors_;
  auto rank = [&](const SceneError& e) {
    return std::find(fileOrder_.begin(), fileOrder_.end(), e.file) - fileOrder_.begin();
  };
  std::stable_sort(out.begin(), out.end(), [&](const SceneError& a, const SceneError& b) {
    return std::tuple(rank(a), a.line, a.column) < std::tuple(rank(b), b.line, b.column);
  });
  // A fault in a template can surface once per place it is read from; say it once.
  std::set<std::string> seen;
  std::erase_if(out, [&](const SceneError& e) { return !seen.insert(e.what()).second; });
  return out;
}

void YamlReader::fail(const YAML::Mark& at, const std::string& path, const std::string& message) const {
  // yaml-cpp counts from 0; a value that has no place of its own (null_mark) goes to 1:1.
  throw SceneError(file_, std::max(at.line, 0) + 1, std::max(at.column, 0) + 1, path, message);
}

void YamlReader::record(const YAML::Mark& at, const std::string& path, const std::string& message) {
  attempt([&] { fail(at, path, message); });
}

std::vector<Entry> YamlReader::entriesOf(const Val& map, const std::string& path, std::string_view what) {
  if (!map.node.IsMap()) fail(map.mark, path, fmt::format("expected {}, got {}", what, describe(map.node)));
  std::vector<Entry> out;
  for (auto it = map.node.begin(); it != map.node.end(); ++it) {
    const YAML::Node key = it->first;
    if (!key.IsScalar()) {
      record(key.Mark(), path, "a key must be a plain name");
      continue;
    }
    const std::string name = key.Scalar();
    if (std::any_of(out.begin(), out.end(), [&](const Entry& e) { return e.key == name; })) {
      record(key.Mark(), join(path, name), fmt::format("'{}' is given twice", name));
      continue;
    }
    const YAML::Node value = it->second;
    out.push_back({name, key.Mark(), {value, value.IsNull() ? key.Mark() : value.Mark()}});
  }
  return out;
}

void YamlReader::expectList(const Val& v, const std::string& path, std::string_view what) const {
  if (!v.node.IsSequence()) fail(v.mark, path, fmt::format("expected {}, got {}", what, describe(v.node)));
}

Val YamlReader::element(const Val& list, size_t i) {
  const YAML::Node n = list.node[i];
  return {n, n.IsNull() ? list.mark : n.Mark()};
}

namespace {

// Plain scalars only: in YAML a quoted "1.5" is a text.
bool plain(const YAML::Node& n) { return n.IsScalar() && n.Tag() != "!"; }

template <class T>
bool parseWhole(std::string_view s, T& out) {
  if (s.starts_with('+')) s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

}  // namespace

bool YamlReader::readBool(const Val& v, const std::string& path) const {
  if (plain(v.node)) {
    const std::string& s = v.node.Scalar();
    if (s == "true" || s == "True" || s == "TRUE") return true;
    if (s == "false" || s == "False" || s == "FALSE") return false;
  }
  fail(v.mark, path, "expected true or false, got " + describe(v.node));
}

int YamlReader::readInt(const Val& v, const std::string& path) const {
  if (plain(v.node)) {
    const std::string& s = v.node.Scalar();
    int out = 0;
    if (parseWhole(s, out)) return out;
    const bool digits =
        s.find_first_not_of("+-0123456789") == std::string::npos && s.find_first_of("0123456789") != std::string::npos;
    if (digits) fail(v.mark, path, "expected a whole number that fits in 32 bits, got " + describe(v.node));
  }
  fail(v.mark, path, "expected a whole number, got " + describe(v.node));
}

std::optional<double> YamlReader::number(const YAML::Node& n) {
  double out = 0;
  if (plain(n) && parseWhole(n.Scalar(), out) && std::isfinite(out)) return out;
  return std::nullopt;
}

double YamlReader::readNumber(const Val& v, const std::string& path) const {
  if (const std::optional<double> n = number(v.node)) return *n;
  fail(v.mark, path, "expected a number, got " + describe(v.node));
}

std::string YamlReader::readText(const Val& v, const std::string& path) const {
  if (!v.node.IsScalar()) fail(v.mark, path, "expected a text, got " + describe(v.node));
  return v.node.Scalar();
}

std::string YamlReader::readName(const Val& v, const std::string& path) const {
  std::string name = readText(v, path);
  if (name.empty()) fail(v.mark, path, "a name cannot be empty");
  if (name.find('/') != std::string::npos)
    fail(v.mark, path, fmt::format("a name cannot hold '/', which separates the names in a path: '{}'", name));
  return name;
}

std::string YamlReader::readAssetName(const Val& v, const std::string& path) const {
  std::string name = readText(v, path);
  if (name.empty()) fail(v.mark, path, "a name cannot be empty");
  return name;
}

void YamlReader::readNumbers(const Val& v, const std::string& path, float* out, size_t least, size_t most,
                             std::string_view what) const {
  if (!v.node.IsSequence() || v.node.size() < least || v.node.size() > most)
    fail(v.mark, path, fmt::format("expected {}, got {}", what, describe(v.node)));
  for (size_t i = 0; i < v.node.size(); ++i) out[i] = readFloat(element(v, i), path);
}

Vec2 YamlReader::readVec2(const Val& v, const std::string& path) const {
  float f[2];
  readNumbers(v, path, f, 2, 2, "a list of 2 numbers [x, y]");
  return {f[0], f[1]};
}

Vec3 YamlReader::readVec3(const Val& v, const std::string& path) const {
  float f[3];
  readNumbers(v, path, f, 3, 3, "a list of 3 numbers [x, y, z]");
  return {f[0], f[1], f[2]};
}

Color YamlReader::readColor(const Val& v, const std::string& path) const {
  float f[4] = {1, 1, 1, 1};
  readNumbers(v, path, f, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  return {f[0], f[1], f[2], f[3]};
}

}  // namespace engine::scenefile

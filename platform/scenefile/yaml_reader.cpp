/*
 * Turns YAML nodes into checked C++ values and collects the errors met on the way. A reader takes
 * a Val, which pairs a node with the mark to blame, and a path for the message; it returns the
 * value or throws through fail. Where reading can go on, record raises the same error inside
 * attempt instead. Errors carry the name in file_, so that must be the file being read at the
 * time. errors() finally puts what was gathered in errors_ into reading order.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/scenefile/scene_reader.h"
#include "platform/scenefile/yaml_number.h"

namespace engine::scenefile {

// An empty base adds no slash: join("", "assets") is "assets", while join("a", "b") is "a/b".
std::string join(const std::string& base, std::string_view key) {
  return base.empty() ? std::string(key) : base + "/" + std::string(key);
}

// The result points into the vector, so it lasts only while the vector lives and isn't changed;
// null means the key is absent.
const Entry* findEntry(const std::vector<Entry>& entries, std::string_view key) {
  for (const Entry& e : entries)
    if (e.key == key) return &e;
  return nullptr;
}

std::string describe(const yaml::Node& n) {
  switch (n.kind()) {
    case yaml::NodeKind::Scalar: {
      std::string text = n.text();
      // A text of 41 bytes or more is cut to 37 plus three dots, so at most 40 are quoted in a
      // message.
      if (text.size() > 40) text = text.substr(0, 37) + "...";
      // A quoted scalar is a text in YAML even when it spells a number.
      return (n.quoted() ? "the text '" : "'") + text + "'";
    }
    case yaml::NodeKind::List:
      return fmt::format("a list of {}", n.size());
    case yaml::NodeKind::Map:
      return "a map";
    // Covers both a null and an undefined node.
    default:
      return "nothing";
  }
}

// Works on a copy, so errors_ keeps the order of recording and reading may go on afterwards.
std::vector<SceneError> YamlReader::errors() const {
  std::vector<SceneError> out = errors_;
  auto rank = [&](const SceneError& e) {
    // The rank is the file's position in fileOrder_, where a template file is entered after the
    // files it names. A file not listed there gets the end position and sorts last.
    return std::find(fileOrder_.begin(), fileOrder_.end(), e.file) - fileOrder_.begin();
  };
  // Being stable, the sort leaves errors at the same place in the order they were recorded.
  std::stable_sort(out.begin(), out.end(), [&](const SceneError& a, const SceneError& b) {
    return std::tuple(rank(a), a.line, a.column) < std::tuple(rank(b), b.line, b.column);
  });
  // A fault in a template can surface once per place it is read from; say it once.
  std::set<std::string> seen;
  std::erase_if(out, [&](const SceneError& e) { return !seen.insert(e.what()).second; });
  return out;
}

// Always throws, which is why the readers below have no return after calling it.
void YamlReader::fail(const yaml::Mark& at, const std::string& path, const std::string& message) const {
  // Marks count from 0.
  throw SceneError(file_, at.line + 1, at.column + 1, path, message);
}

void YamlReader::record(const yaml::Mark& at, const std::string& path, const std::string& message) {
  attempt([&] { fail(at, path, message); });
}

// Only a value that isn't a map stops the whole read. A bad or repeated key is recorded and
// skipped, so the other entries are still returned, and keys in the result are unique: of two
// equal keys the first is kept.
std::vector<Entry> YamlReader::entriesOf(const Val& map, const std::string& path, std::string_view what) {
  if (!map.node.isMap()) fail(map.mark, path, fmt::format("expected {}, got {}", what, describe(map.node)));
  std::vector<Entry> out;
  out.reserve(map.node.size());
  for (const auto& [key, value] : map.node.entries()) {
    if (!key.isScalar()) {
      record(key.mark(), path, "a key must be a plain name");
      continue;
    }
    const std::string& name = key.text();
    if (std::any_of(out.begin(), out.end(), [&](const Entry& e) { return e.key == name; })) {
      record(key.mark(), join(path, name), fmt::format("'{}' is given twice", name));
      continue;
    }
    // A null value may have no text of its own to point at, as in `assets:` with nothing after it,
    // so errors about it point at the key.
    out.push_back({name, key.mark(), {value, value.isNull() ? key.mark() : value.mark()}});
  }
  return out;
}

void YamlReader::expectList(const Val& v, const std::string& path, std::string_view what) const {
  if (!v.node.isList()) fail(v.mark, path, fmt::format("expected {}, got {}", what, describe(v.node)));
}

// A null element borrows the mark of its list. The index must be below the list's size, or the
// node is undefined and its mark is the start of the file.
Val YamlReader::element(const Val& list, size_t i) {
  const yaml::Node n = list.node[i];
  return {n, n.isNull() ? list.mark : n.mark()};
}

bool YamlReader::readBool(const Val& v, const std::string& path) const {
  // A quoted "true" is a text and is refused; so are `yes`, `no` and mixed spellings such as
  // `tRUE`.
  if (v.node.isScalar() && !v.node.quoted()) {
    const std::string& s = v.node.text();
    if (s == "true" || s == "True" || s == "TRUE") return true;
    if (s == "false" || s == "False" || s == "FALSE") return false;
  }
  fail(v.mark, path, "expected true or false, got " + describe(v.node));
}

// The message quotes the scalar as written in the file, not the converted value. An int or a float
// widens to double exactly, so the comparison loses nothing.
void YamlReader::checkRange(const Val& v, const std::string& path, double value, const NumberRange& range) const {
  if (!range.contains(value)) fail(v.mark, path, fmt::format("must be {}, got {}", range.text(), describe(v.node)));
}

int YamlReader::readInt(const Val& v, const std::string& path, const NumberRange& range) const {
  int out = 0;
  switch (yaml::toNumber(v.node, out)) {
    case yaml::NumberFault::None:
      checkRange(v, path, out, range);
      return out;
    case yaml::NumberFault::OutOfRange:
      // 3000000000 ends up here, being a whole number too big for an int; 1.0 takes the default
      // case.
      fail(v.mark, path, "expected a whole number that fits in 32 bits, got " + describe(v.node));
    default:
      fail(v.mark, path, "expected a whole number, got " + describe(v.node));
  }
}

namespace {

// The message for a number that could not be read as `type`.
std::string numberFault(yaml::NumberFault fault, std::string_view type, const yaml::Node& n) {
  switch (fault) {
    case yaml::NumberFault::NotFinite:
      return "expected a finite number, got " + describe(n);
    case yaml::NumberFault::OutOfRange:
      return fmt::format("{} is too large for a {}", describe(n), type);
    default:
      return "expected a number, got " + describe(n);
  }
}

}  // namespace

double YamlReader::readNumber(const Val& v, const std::string& path) const {
  double out = 0;
  if (const yaml::NumberFault fault = yaml::toNumber(v.node, out); fault != yaml::NumberFault::None)
    fail(v.mark, path, numberFault(fault, "64-bit number", v.node));
  return out;
}

// 1e39 fits a double but not a float, so it is refused as too large before the range is looked at.
// The range is then checked on the value already rounded to float.
float YamlReader::readFloat(const Val& v, const std::string& path, const NumberRange& range) const {
  float out = 0;
  if (const yaml::NumberFault fault = yaml::toNumber(v.node, out); fault != yaml::NumberFault::None)
    fail(v.mark, path, numberFault(fault, "32-bit float (at most about 3.4e38)", v.node));
  checkRange(v, path, out, range);
  return out;
}

// Quoting isn't required, so a plain 12 gives "12", but a bare `null` or `~` is refused because it
// isn't a scalar node.
std::string YamlReader::readText(const Val& v, const std::string& path) const {
  if (!v.node.isScalar()) fail(v.mark, path, "expected a text, got " + describe(v.node));
  return v.node.text();
}

std::string YamlReader::readName(const Val& v, const std::string& path) const {
  std::string name = readText(v, path);
  if (name.empty()) fail(v.mark, path, "a name cannot be empty");
  // join puts '/' between names, so a name "a/b" would read like b inside a.
  if (name.find('/') != std::string::npos)
    fail(v.mark, path, fmt::format("a name cannot hold '/', which separates the names in a path: '{}'", name));
  return name;
}

// Unlike readName, this lets '/' through.
std::string YamlReader::readAssetName(const Val& v, const std::string& path) const {
  std::string name = readText(v, path);
  if (name.empty()) fail(v.mark, path, "a name cannot be empty");
  return name;
}

// `out` must have room for `most` floats. The size is checked before anything is written, and
// slots past the list's own length are left untouched. Elements share one path, but each keeps its
// own mark.
void YamlReader::readNumbers(const Val& v, const std::string& path, float* out, size_t least, size_t most,
                             std::string_view what, const NumberRange& range) const {
  if (!v.node.isList() || v.node.size() < least || v.node.size() > most)
    fail(v.mark, path, fmt::format("expected {}, got {}", what, describe(v.node)));
  for (size_t i = 0; i < v.node.size(); ++i) out[i] = readFloat(element(v, i), path, range);
}

Vec2 YamlReader::readVec2(const Val& v, const std::string& path, const NumberRange& range) const {
  float f[2];
  readNumbers(v, path, f, 2, 2, "a list of 2 numbers [x, y]", range);
  return {f[0], f[1]};
}

Vec3 YamlReader::readVec3(const Val& v, const std::string& path, const NumberRange& range) const {
  float f[3];
  readNumbers(v, path, f, 3, 3, "a list of 3 numbers [x, y, z]", range);
  return {f[0], f[1], f[2]};
}

Color YamlReader::readColor(const Val& v, const std::string& path, const NumberRange& range) const {
  // Preset to 1 because a list of three writes only the first three: [0.2, 0.4, 0.6] comes out
  // with an alpha of 1.
  float f[4] = {1, 1, 1, 1};
  readNumbers(v, path, f, 3, 4, "a colour [r, g, b] or [r, g, b, a]", range);
  return {f[0], f[1], f[2], f[3]};
}

}  // namespace engine::scenefile

/*
 * Prints a scene as plain text in two views: the whole object tree, or one object in full. The
 * tree view hands each root to a recursive printer that writes an object's line before those of
 * its children, and templates go through the same printer. Both views only read the scene and
 * leave errors on the stream for the caller to check.
 */
#include "app/inspect.h"

#include <fmt/format.h>

#include "platform/core/field_json.h"

namespace app {
namespace {

void printLine(const engine::SceneObject& o, int depth, std::ostream& out) {
  std::string line(static_cast<size_t>(depth) * 2, ' ');
  line += o.name;
  if (o.tag != "Untagged") line += "  tag=" + o.tag;
  if (o.layer != 0) line += fmt::format("  layer={}", o.layer);
  // Tests the object's own switch only, so a child of an inactive parent gets no mark here;
  // printObject tells the two cases apart.
  if (!o.activeSelf()) line += "  (inactive)";
  std::string types;
  for (const auto& c : o.components())
    types += (types.empty() ? "" : ", ") + c->type().name + (c->enabled() ? "" : " (disabled)");
  if (!types.empty()) line += "  [" + types + "]";
  out << line << '\n';
  for (size_t i = 0; i < o.childCount(); ++i) printLine(o.child(i), depth + 1, out);
}

// Adding zero turns -0 into 0.
std::string vec3(engine::Vec3 v) { return fmt::format("[{}, {}, {}]", v.x + 0.0f, v.y + 0.0f, v.z + 0.0f); }

}  // namespace

void printTree(const engine::Scene& scene, std::ostream& out) {
  for (size_t i = 0; i < scene.rootCount(); ++i) printLine(scene.root(i), 0, out);
  if (scene.templateCount() == 0) return;
  out << "templates:\n";
  // Starts at depth 1, so template roots stand two spaces in, under the heading.
  for (size_t i = 0; i < scene.templateCount(); ++i) printLine(scene.templateRoot(i), 1, out);
}

void printObject(const engine::SceneObject& o, std::ostream& out) {
  const engine::Transform& t = o.transform();
  out << fmt::format("{}\n", o.path());
  out << fmt::format("  tag {}, layer {}, {}\n", o.tag, o.layer,
                     o.activeInHierarchy() ? "active" : o.activeSelf() ? "inactive (a parent is off)" : "inactive");
  out << fmt::format("  position {}  rotation {}  scale {}  (world)\n", vec3(t.position()), vec3(t.eulerAngles()),
                     vec3(t.lossyScale()));
  for (size_t i = 0; i < o.childCount(); ++i) out << fmt::format("  child {}\n", o.child(i).name);
  for (const auto& c : o.components())
    out << fmt::format("{}{} {}\n", c->type().name, c->enabled() ? "" : " (disabled)",
                       engine::componentFieldsToJson(*c).dump());
}

}  // namespace app

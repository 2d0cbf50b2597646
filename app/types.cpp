/*
 * Turns the schema in a TypeRegistry into plain text, either a listing of names or the details of
 * one type. The detail printers build rows of text cells from fields and operations, and
 * printSection writes them in aligned columns under a title. Defaults are read from a component
 * created for the printing alone and turned into text while it lives. Component types are looked
 * up before record types, so a component wins a shared name.
 */
#include "app/types.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/errors.h"
#include "platform/core/component.h"
#include "platform/core/field_json.h"
#include "platform/core/nearest_name.h"

namespace app {
namespace {

using engine::FieldKind;
using engine::FieldType;
using engine::TypeInfo;
using Rows = std::vector<std::vector<std::string>>;

// Recurses through list elements, so a list of lists of Vec3 reads "list of list of Vec3". A
// record gives its name only; addFieldRows is what opens it up.
std::string kindOf(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "text";
    case FieldKind::Name:
      return "name";
    case FieldKind::Vec2:
      return "Vec2";
    case FieldKind::Vec3:
      return "Vec3";
    case FieldKind::Color:
      return "Color";
    case FieldKind::Quat:
      return "rotation";
    case FieldKind::Enum: {
      std::string names;
      for (const auto& [name, value] : type.enumeration->values) names += (names.empty() ? "" : ", ") + name;
      return "enum of " + names;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
      return "reference to " + type.targetName();
    case FieldKind::Binding:
      return "binding";
    case FieldKind::List:
      return "list of " + kindOf(*type.element);
    case FieldKind::Record:
      return "record " + type.record->name;
  }
  // A kind that matches no case gives an empty cell.
  return {};
}

std::string argumentOf(engine::ArgKind arg) {
  switch (arg) {
    case engine::ArgKind::None:
      return "";
    case engine::ArgKind::Number:
      return "number";
    case engine::ArgKind::Text:
      return "text";
    case engine::ArgKind::Reference:
      return "reference";
  }
  return {};
}

// Rows of cells in columns as wide as their widest cell, two spaces apart; the last cell of a
// row is not padded.
void printColumns(const Rows& rows, std::ostream& out) {
  // Rows may differ in length: a column is added when the first row reaches it. With "speed" and
  // "hp" in a column its width is 5, so "hp" gets three spaces of padding and then the two between
  // columns.
  std::vector<size_t> widths;
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size(); ++i) {
      if (widths.size() <= i) widths.push_back(0);
      widths[i] = std::max(widths[i], row[i].size());
    }
  for (const auto& row : rows) {
    // Trailing spaces are cut before writing, because an empty last cell, such as a missing doc,
    // would leave the padding of the cell before it.
    std::string line = "  ";
    for (size_t i = 0; i < row.size(); ++i)
      line += i + 1 < row.size() ? fmt::format("{:<{}}  ", row[i], widths[i]) : row[i];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

// The farthest base that has what `has` looks for: where an inherited field or operation was
// declared; null when the type declares it itself.
template <class Has>
const TypeInfo* declaringBase(const TypeInfo& type, Has has) {
  const TypeInfo* declaring = nullptr;
  // The walk goes on after a hit, so the last one wins: for C based on B based on A, a hit in both
  // B and A gives A. It starts at type.base, so the type itself is not asked.
  for (const TypeInfo* b = type.base; b; b = b->base)
    if (has(*b)) declaring = b;
  return declaring;
}

// "Top speed." declared in Mover becomes "Top speed. (from Mover)"; an empty doc gives "(from
// Mover)" with no leading space.
std::string withOrigin(std::string doc, const TypeInfo* declaring) {
  if (!declaring) return doc;
  return (doc.empty() ? "" : doc + " ") + "(from " + declaring->name + ")";
}

void printSection(std::string_view title, const Rows& rows, std::ostream& out) {
  out << title << (rows.empty() ? ": none\n" : ":\n");
  printColumns(rows, out);
}

// Fields hold floats: widened to double, 0.1f prints as 0.10000000149011612; taken back to
// float precision it prints as written.
nlohmann::json asWritten(nlohmann::json value) {
  // The shortest text that reads back as the same float is parsed as a double, so dump() later
  // prints 0.1. Integers, texts and booleans pass through unchanged; arrays and objects are
  // handled element by element.
  if (value.is_number_float()) return std::stod(fmt::format("{}", static_cast<float>(value.get<double>())));
  if (value.is_structured())
    for (auto& element : value) element = asWritten(element);
  return value;
}

// What a fresh instance holds: "-" without one (an abstract type), nothing for a record, whose
// fields get rows of their own.
std::string defaultOf(const FieldType& type, void* value) {
  // The null test has to come first, since fieldToJson reads through the pointer. dump() keeps the
  // quotes round a JSON string, so an empty text still shows.
  if (!value) return "-";
  if (type.kind == FieldKind::Record) return "";
  return asWritten(engine::fieldToJson(type, value)).dump();
}

// A field's row; a record held by value gets a row per field of its own below, `name.field`,
// so its defaults read one by one.
void addFieldRows(Rows& rows, const std::string& name, const FieldType& type, void* value, const std::string& doc) {
  rows.push_back({name, kindOf(type), defaultOf(type, value), doc});
  // Without an instance there is no address to locate the inner fields from, so an abstract type
  // shows a record as a single row. Nested records recurse, giving names such as a.b.c.
  if (!value || type.kind != FieldKind::Record) return;
  for (const engine::RecordField& f : type.record->fields)
    addFieldRows(rows, name + "." + f.name, f.type, f.locate(value), f.doc);
}

void printComponentType(const TypeInfo& type, std::ostream& out) {
  out << type.name << ": " << (type.create ? "" : "abstract ") << "component type"
      << (type.base ? ", based on " + type.base->name : "") << '\n';
  // Has to outlive the loop below, which passes addresses inside it; the rows keep only text.
  const std::unique_ptr<engine::Component> fresh = type.create ? type.create() : nullptr;
  Rows fields;
  for (const engine::FieldInfo& f : type.fields) {
    const TypeInfo* from = declaringBase(type, [&](const TypeInfo& b) { return b.field(f.name) != nullptr; });
    addFieldRows(fields, f.name, f.type, fresh ? f.address(*fresh) : nullptr, withOrigin(f.doc, from));
  }
  printSection("fields", fields, out);
  Rows ops;
  // The result of op(n) is dereferenced unchecked, which relies on each name from opNames()
  // resolving on this same type. A row reads "fire(number)", or "stop()" for an operation without
  // an argument.
  for (engine::Name n : type.opNames()) {
    const TypeInfo* from = declaringBase(type, [&](const TypeInfo& b) { return b.op(n) != nullptr; });
    ops.push_back({fmt::format("{}({})", n.str(), argumentOf(type.op(n)->arg)), withOrigin("", from)});
  }
  printSection("operations", ops, out);
}

// Records have no factory: their defaults show under the components that hold one.
void printRecordType(const engine::RecordInfo& record, std::ostream& out) {
  out << record.name << ": record type\n";
  Rows fields;
  for (const engine::RecordField& f : record.fields) fields.push_back({f.name, kindOf(f.type), f.doc});
  printSection("fields", fields, out);
}

void printComponentTypes(const engine::TypeRegistry& registry, std::ostream& out) {
  out << "component types:\n";
  for (const auto& t : registry.all())
    out << "  " << t->name << (t->base ? " : " + t->base->name : "") << (t->create ? "" : " (abstract)") << '\n';
}

void printRecordTypes(const engine::TypeRegistry& registry, std::ostream& out) {
  out << "record types:\n";
  for (const auto& r : registry.records()) out << "  " << r->name << '\n';
}

// An exact match by linear scan. The pointer refers to a record the registry owns, so it must not
// outlive the registry.
const engine::RecordInfo* recordNamed(const engine::TypeRegistry& registry, std::string_view name) {
  for (const auto& r : registry.records())
    if (r->name == name) return r.get();
  return nullptr;
}

// Both kinds of type are candidates, so a misspelt record name gets a suggestion too. The views in
// known point into the registry's names and are used only until the message is built.
CommandError unknownType(const engine::TypeRegistry& registry, std::string_view name) {
  std::vector<std::string_view> known;
  for (const auto& t : registry.all()) known.push_back(t->name);
  for (const auto& r : registry.records()) known.push_back(r->name);
  return CommandError(fmt::format("unknown type '{}'{}", name, engine::didYouMean(name, known)));
}

}  // namespace

void printTypeListing(const engine::TypeRegistry& registry, std::ostream& out) {
  printComponentTypes(registry, out);
  printRecordTypes(registry, out);
}

// For an unknown name the exception leaves before anything is written to out.
void printType(const engine::TypeRegistry& registry, std::string_view name, std::ostream& out) {
  if (const TypeInfo* type = registry.find(name))
    printComponentType(*type, out);
  else if (const engine::RecordInfo* record = recordNamed(registry, name))
    printRecordType(*record, out);
  else
    throw unknownType(registry, name);
}

}  // namespace app

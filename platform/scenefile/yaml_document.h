#pragma once
// A YAML file read whole into a tree of nodes that keep their place in the text, for the scene
// reader's and the input script's errors. libyaml does the parsing; this only builds the tree
// and holds it to the limits below, so no file, however malformed or hostile, can hang the
// reader or make it run out of memory.
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::yaml {

// Where a node starts, counted from 0 as libyaml counts (messages add 1).
struct Mark {
  int line = 0;
  int column = 0;
};

enum class NodeKind { Undefined, Null, Scalar, List, Map };

struct NodeData;

// A view of one node of a Document; it stays valid while the document lives. A default node,
// or an element past the end of a list, is undefined.
class Node {
 public:
  Node() = default;
  explicit Node(const NodeData* data) : data_(data) {}

  NodeKind kind() const;
  bool isDefined() const { return data_ != nullptr; }
  bool isNull() const { return kind() == NodeKind::Null; }
  bool isScalar() const { return kind() == NodeKind::Scalar; }
  bool isList() const { return kind() == NodeKind::List; }
  bool isMap() const { return kind() == NodeKind::Map; }
  // The text of a scalar (empty for anything else).
  const std::string& text() const;
  // A quoted or block scalar: a text in YAML even when it spells a number.
  bool quoted() const;
  Mark mark() const;
  // Elements of a list, entries of a map; 0 for anything else.
  size_t size() const;
  Node operator[](size_t i) const;
  // The entries of a map in file order (a key given twice appears twice).
  std::vector<std::pair<Node, Node>> entries() const;

 private:
  const NodeData* data_ = nullptr;
};

struct NodeData {
  NodeKind kind = NodeKind::Null;
  bool quoted = false;
  Mark mark;
  std::string text;
  std::vector<const NodeData*> items;  // a list's elements; a map's keys and values in turn
};

// The limits a file is read under; every one, when passed, is an error at the place it is passed.
struct Limits {
  size_t bytes = 64u << 20;    // the file's size
  size_t depth = 256;          // lists and maps inside each other
  size_t nodes = 4'000'000;    // every scalar, list and map
};

// A file that is not YAML, or that passes a limit. Anchors and aliases are refused: they can
// make a few bytes stand for millions of nodes, and scene files share parts through templates.
class ParseError : public std::runtime_error {
 public:
  ParseError(Mark at, const std::string& message) : std::runtime_error(message), at(at) {}
  Mark at;
};

class Document {
 public:
  // Throws ParseError.
  static Document parse(std::string_view text, const Limits& limits = {});

  // Every document the stream holds, in order (a file with nothing in it holds none).
  const std::vector<Node>& documents() const { return roots_; }

 private:
  std::deque<NodeData> nodes_;  // stable addresses as the tree grows
  std::vector<Node> roots_;
};

}  // namespace engine::yaml

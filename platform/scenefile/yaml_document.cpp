/*
 * Builds a tree of nodes from YAML text and answers queries on it. Document::parse pulls libyaml
 * events one at a time from EventReader and hands them to TreeBuilder, which appends nodes to the
 * document's deque and links each to the innermost open list or map, or to the roots when none is
 * open. A Node only points into that deque, and its accessors return defaults when it points at
 * nothing. Malformed text, aliases, anchors, unsupported tags and passed limits leave parse as a
 * ParseError.
 */
#include "platform/scenefile/yaml_document.h"

#include <yaml.h>

#include <fmt/format.h>

#include <memory>

namespace engine::yaml {

namespace {

// Node::text() returns a reference, so an undefined node needs a string that outlives the call.
const std::string kNoText;
constexpr std::string_view kStringTag = "tag:yaml.org,2002:str";
const char* const kNoAliases = "anchors and aliases are not supported (scenes share parts through templates)";

Mark markOf(const yaml_mark_t& m) { return {static_cast<int>(m.line), static_cast<int>(m.column)}; }

// YAML's null: a plain scalar spelled as nothing, "~" or "null".
bool spellsNull(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

// Owns libyaml's parser and the event being read, so every way out frees them.
class EventReader {
 public:
  explicit EventReader(std::string_view text) {
    if (!yaml_parser_initialize(&parser_)) throw ParseError({}, "out of memory");
    // libyaml reads from this buffer without copying it, so the text must outlive the reader.
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  ~EventReader() {
    if (hasEvent_) yaml_event_delete(&event_);
    yaml_parser_delete(&parser_);
  }
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  // The reference returned holds only until the next call, which frees the event and reuses its
  // storage.
  const yaml_event_t& next() {
    if (hasEvent_) yaml_event_delete(&event_);
    // Cleared before parsing, so that a throw below doesn't make the destructor delete the same
    // event again.
    hasEvent_ = false;
    if (!yaml_parser_parse(&parser_, &event_)) {
      const std::string problem = parser_.problem ? parser_.problem : "malformed";
      const std::string context = parser_.context ? std::string(" ") + parser_.context : "";
      throw ParseError(markOf(parser_.problem_mark), "not valid YAML: " + problem + context);
    }
    hasEvent_ = true;
    return event_;
  }

 private:
  yaml_parser_t parser_{};
  yaml_event_t event_{};
  bool hasEvent_ = false;
};

class TreeBuilder {
 public:
  TreeBuilder(std::deque<NodeData>& nodes, std::vector<Node>& roots, const Limits& limits)
      : nodes_(nodes), roots_(roots), limits_(limits) {}

  void scalar(const yaml_event_t& e) {
    refuseAnchor(e.data.scalar.anchor, e.start_mark);
    NodeData& n = add(e.start_mark);
    n.text.assign(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
    // `!!str 12` counts as quoted although it is written plain, so it won't read as a number;
    // `!!str` with no text stays an empty scalar instead of becoming null.
    n.quoted = e.data.scalar.style != YAML_PLAIN_SCALAR_STYLE || isStringTag(e.data.scalar.tag, e.start_mark);
    n.kind = !n.quoted && spellsNull(n.text) ? NodeKind::Null : NodeKind::Scalar;
  }

  void open(const yaml_event_t& e, NodeKind kind, yaml_char_t* anchor, yaml_char_t* tag) {
    refuseAnchor(anchor, e.start_mark);
    if (tag) refuseTag(tag, e.start_mark);
    // Tested before the push: with a depth of 256 the 256th nested level still opens, and the
    // 257th throws.
    if (open_.size() >= limits_.depth)
      throw ParseError(markOf(e.start_mark),
                       fmt::format("lists and maps are nested more than {} deep", limits_.depth));
    NodeData& n = add(e.start_mark);
    n.kind = kind;
    // The pointer stays good while children are added, because a deque doesn't move its elements
    // when it grows at the end.
    open_.push_back(&n);
  }

  void close() { open_.pop_back(); }

 private:
  NodeData& add(const yaml_mark_t& at) {
    if (nodes_.size() >= limits_.nodes)
      throw ParseError(markOf(at), fmt::format("the file holds more than {} values", limits_.nodes));
    NodeData& n = nodes_.emplace_back();
    n.mark = markOf(at);
    // Inside a map, keys and values arrive as separate nodes and land in items alternately; size()
    // and entries() rely on that order.
    if (open_.empty())
      roots_.emplace_back(&n);
    else
      open_.back()->items.push_back(&n);
    return n;
  }

  static void refuseAnchor(const yaml_char_t* anchor, const yaml_mark_t& at) {
    if (anchor)
      throw ParseError(markOf(at), kNoAliases);
  }

  // `!!str` makes a text of what would read as a number; no other tag has a meaning here.
  static bool isStringTag(const yaml_char_t* tag, const yaml_mark_t& at) {
    if (!tag) return false;
    // One side is a string_view, so this compares characters, not pointers. libyaml has already
    // expanded `!!str` to the full tag.
    if (reinterpret_cast<const char*>(tag) == kStringTag) return true;
    refuseTag(tag, at);
    return false;
  }

  [[noreturn]] static void refuseTag(const yaml_char_t* tag, const yaml_mark_t& at) {
    throw ParseError(markOf(at), fmt::format("the tag '{}' has no meaning here", reinterpret_cast<const char*>(tag)));
  }

  std::deque<NodeData>& nodes_;
  std::vector<Node>& roots_;
  const Limits& limits_;
  std::vector<NodeData*> open_;  // the lists and maps being filled, innermost last
};

}  // namespace

NodeKind Node::kind() const { return data_ ? data_->kind : NodeKind::Undefined; }
const std::string& Node::text() const { return data_ ? data_->text : kNoText; }
bool Node::quoted() const { return data_ && data_->quoted; }
Mark Node::mark() const { return data_ ? data_->mark : Mark{}; }

size_t Node::size() const {
  if (!data_) return 0;
  if (data_->kind == NodeKind::List) return data_->items.size();
  // Two items make one entry: six items are three entries.
  if (data_->kind == NodeKind::Map) return data_->items.size() / 2;
  return 0;
}

Node Node::operator[](size_t i) const {
  // Maps aren't indexable here: anything but a list gives an undefined node, as an index past the
  // end does.
  if (!isList() || i >= data_->items.size()) return Node();
  return Node(data_->items[i]);
}

std::vector<std::pair<Node, Node>> Node::entries() const {
  std::vector<std::pair<Node, Node>> out;
  if (!isMap()) return out;
  out.reserve(size());
  for (size_t i = 0; i + 1 < data_->items.size(); i += 2) out.emplace_back(Node(data_->items[i]), Node(data_->items[i + 1]));
  return out;
}

Document Document::parse(std::string_view text, const Limits& limits) {
  // Checked before any parsing. The default limit, 64u << 20 bytes, is shown as 64 MiB by the
  // shift back.
  if (text.size() > limits.bytes)
    throw ParseError({}, fmt::format("the file is larger than {} MiB", limits.bytes >> 20));
  Document d;
  TreeBuilder tree(d.nodes_, d.roots_, limits);
  EventReader reader(text);
  for (;;) {
    const yaml_event_t& e = reader.next();
    switch (e.type) {
      case YAML_STREAM_END_EVENT:
        // Moving the document out keeps the deque's elements where they are, so the pointers in
        // the roots and items still hold.
        return d;
      case YAML_ALIAS_EVENT:
        throw ParseError(markOf(e.start_mark),
                         kNoAliases);
      case YAML_SCALAR_EVENT:
        tree.scalar(e);
        break;
      case YAML_SEQUENCE_START_EVENT:
        tree.open(e, NodeKind::List, e.data.sequence_start.anchor, e.data.sequence_start.tag);
        break;
      case YAML_MAPPING_START_EVENT:
        tree.open(e, NodeKind::Map, e.data.mapping_start.anchor, e.data.mapping_start.tag);
        break;
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT:
        tree.close();
        break;
      default:  // stream and document starts, document ends
        break;
    }
  }
}

}  // namespace engine::yaml

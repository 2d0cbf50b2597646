#pragma once
// Interned names: operation and field names become small integers once, so a call by
// name in a hot path is an integer lookup.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Name {
 public:
  Name() = default;
  Name(std::string_view text);  // NOLINT: names are written as string literals everywhere
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}

  uint32_t id() const { return id_; }
  const std::string& str() const;
  bool empty() const { return id_ == 0; }
  friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
  friend auto operator<=>(Name a, Name b) { return a.id_ <=> b.id_; }

 private:
  uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace engine

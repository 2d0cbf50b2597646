#pragma once
// A scene object's name. It reads as a std::string; every write is counted, so the scene's
// lookups by name know when what they remember may have gone stale.
#include <fmt/format.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class ObjectName {
 public:
  ObjectName() = default;
  explicit ObjectName(std::string value) : value_(std::move(value)) {}
  ObjectName(const ObjectName&) = delete;
  ObjectName& operator=(const ObjectName& other) { return *this = other.value_; }
  ObjectName& operator=(std::string value) {
    value_ = std::move(value);
    ++writes_;
    return *this;
  }

  operator const std::string&() const { return value_; }
  operator std::string_view() const { return value_; }
  const std::string& str() const { return value_; }
  bool empty() const { return value_.empty(); }
  const char* c_str() const { return value_.c_str(); }
  friend bool operator==(const ObjectName& a, std::string_view b) { return a.value_ == b; }
  friend std::string operator+(const ObjectName& a, std::string_view b) { return a.value_ + std::string(b); }
  friend std::string operator+(std::string a, const ObjectName& b) { return a + b.value_; }
  friend std::ostream& operator<<(std::ostream& out, const ObjectName& name) { return out << name.value_; }

  // How many names were written since the program started (game code is single-threaded).
  static uint64_t writes() { return writes_; }

 private:
  std::string value_;
  inline static uint64_t writes_ = 0;
};

}  // namespace engine

template <>
struct fmt::formatter<engine::ObjectName> : fmt::formatter<std::string_view> {
  auto format(const engine::ObjectName& name, format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(name.str(), ctx);
  }
};

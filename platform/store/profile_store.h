#pragma once
// The player's profile: integers and texts per key in one SQLite file, kept across runs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class EventStream;

// Anything the store cannot do: open, read or save. The message names the file.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key holds either an integer or a text; writing one type replaces the other. Every write
// is committed and synced when it returns, and a write that would change nothing leaves the
// file alone. A file that is not a profile is reported, never replaced. One thread at a time.
class ProfileStore {
 public:
  // Opens the profile, or creates it and its folders when missing.
  explicit ProfileStore(std::filesystem::path file);
  ~ProfileStore();
  ProfileStore(ProfileStore&&) noexcept;
  ProfileStore& operator=(ProfileStore&&) noexcept;
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // The file as opened (absolute).
  const std::filesystem::path& file() const;

  // A missing key, or one holding the other type, reads as the fallback.
  int getInt(std::string_view key, int fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  bool hasKey(std::string_view key) const;
  // The key's value in the type it holds; monostate when missing.
  std::variant<std::monostate, int, std::string> get(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Write transactions this store has committed; unchanged writes do not count.
  uint64_t writes() const;

  // Each committed write is then reported there as a store write (op, key, value); null stops.
  void reportTo(EventStream* events);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// $XDG_DATA_HOME/isledrop/profile.db, else $HOME/.local/share/isledrop/profile.db, else
// ./isledrop-profile.db.
std::filesystem::path defaultProfilePath();

}  // namespace engine

#pragma once
// The player's profile: integers and texts per key in one SQLite file, kept across runs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class EventStream;

// A file the store cannot use as a profile. The message names the file.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key holds either an integer or a text; writing one type replaces the other. Every write
// is committed and synced when it returns, and a write that would change nothing leaves the
// file alone. A file that is not a profile is reported, never replaced. One thread at a time.
//
// Once open, nothing throws: the game plays on whatever the disk does. A write the file
// refuses (read-only, full disk) is kept in memory, reads see it, and the first refusal is
// logged once; each later change tries the file again with everything still unsaved, so a
// disk that frees up gets the whole profile back. A read that fails stops all use of the file
// for the run, so a value read as missing can never be written back over the stored one.
class ProfileStore {
 public:
  // Opens the profile, or creates it and its folders when missing; throws StoreError when the
  // file cannot be used (not a profile, damaged, no place to create it).
  explicit ProfileStore(std::filesystem::path file);
  // For the game, which plays on whatever happens: a file that cannot be used is logged once
  // and left untouched, and the profile lives in memory for the run.
  static ProfileStore openOrKeepInMemory(const std::filesystem::path& file);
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
  // Every key, in byte order.
  std::vector<std::string> keys() const;

  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Write transactions this store has committed; unchanged writes do not count.
  uint64_t writes() const;
  // Empty while the file holds every change; else why it does not (as logged).
  const std::string& problem() const;

  // Each committed write is then reported there as a store write (op, key, value); null stops.
  void reportTo(EventStream* events);

 private:
  struct Impl;
  explicit ProfileStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// $XDG_DATA_HOME/isledrop/profile.db, else $HOME/.local/share/isledrop/profile.db, else
// ./isledrop-profile.db.
std::filesystem::path defaultProfilePath();

}  // namespace engine

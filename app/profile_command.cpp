/*
 * Carries out one request on a profile store: picks the file, opens the store, then shows, gets,
 * sets or erases. Values travel as a variant of nothing, integer or text, and the small helpers
 * turn that into either aligned text or JSON. Writes are confirmed on `out` only after the store
 * reports no problem.
 */
#include "app/profile_command.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <variant>

#include "app/errors.h"
#include "platform/store/profile_store.h"

namespace app {

namespace {

using Value = std::variant<std::monostate, int, std::string>;

// Keys and texts may hold any bytes; JSON shows them quoted and escaped, bad UTF-8 replaced.
std::string quoted(const std::string& text) {
  // Indent -1 keeps the result on one line, and `replace` stops dump() from throwing on invalid
  // UTF-8.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A key as typed when it is plain (printable, no blanks or quotes), else quoted.
std::string keyShown(const std::string& key) {
  // An empty key is not plain, so it shows as "" instead of vanishing from the listing.
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return c > ' ' && c < 0x7f && c != '"' && c != '\\';
  });
  return plain ? key : quoted(key);
}

// An empty Value would be called text here and would make valueShown() and toJson() throw, so Get
// rules it out before using them.
std::string typeOf(const Value& v) { return std::holds_alternative<int>(v) ? "integer" : "text"; }

std::string valueShown(const Value& v) {
  if (const int* number = std::get_if<int>(&v)) return std::to_string(*number);
  return quoted(std::get<std::string>(v));
}

nlohmann::json toJson(const Value& v) {
  if (const int* number = std::get_if<int>(&v)) return *number;
  return std::get<std::string>(v);
}

std::string dumped(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The value `set` stores for what was typed.
Value valueToStore(const ProfileRequest& r) {
  static const std::regex kWholeNumber("-?(0|[1-9][0-9]*)");
  // "-0" matches the pattern, but an int has no negative zero, so it stays a text and reads back
  // as typed.
  if (r.asText || !std::regex_match(r.value, kWholeNumber) || r.value == "-0") return r.value;
  // strtoll sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
  // number. The range test below it catches what fits a long long but not an int, such as
  // 2147483648.
  errno = 0;
  const long long n = std::strtoll(r.value.c_str(), nullptr, 10);
  if (errno == ERANGE || n < INT_MIN || n > INT_MAX)
    throw CommandError("profile set: " + r.value + " is a whole number outside the integer range (" +
                       std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) +
                       "); give --text to store it as a text");
  return static_cast<int>(n);
}

// A refused write is kept in memory by the store, which is no use to a command that ends now.
void checkSaved(const engine::ProfileStore& store) {
  if (!store.problem().empty()) throw CommandError(store.problem());
}

void show(const engine::ProfileStore& store, bool json, std::ostream& out) {
  const std::vector<std::string> keys = store.keys();
  if (json) {
    // Starts as an object so that a profile without keys prints {} and not null.
    nlohmann::json all = nlohmann::json::object();
    for (const std::string& key : keys) all[key] = toJson(store.get(key));
    out << dumped(all) << '\n';
    return;
  }
  if (keys.empty()) out << "(no keys)\n";
  size_t width = 0;
  for (const std::string& key : keys) width = std::max(width, keyShown(key).size());
  for (const std::string& key : keys) {
    const Value v = store.get(key);
    const std::string shown = keyShown(key);
    // Pads keys to the longest plus two: with a width of 5, "ab" gets 5 blanks. The type column is
    // 9 wide, so "integer" gets 2 blanks and "text" 5.
    out << shown << std::string(width - shown.size() + 2, ' ') << typeOf(v) << std::string(9 - typeOf(v).size(), ' ')
        << valueShown(v) << '\n';
  }
}

}  // namespace

int runProfileCommand(const ProfileRequest& r, std::ostream& out, std::ostream& err) {
  using Action = ProfileRequest::Action;
  const std::filesystem::path file = r.profile.empty() ? engine::defaultProfilePath() : r.profile;
  const bool reads = r.action == Action::Show || r.action == Action::Get;
  std::error_code ec;
  // With `ec`, a lookup that fails counts as a missing file instead of throwing a filesystem
  // error.
  if (reads && !std::filesystem::exists(file, ec)) throw CommandError("profile " + file.string() + ": no such file");
  engine::ProfileStore store(file);

  switch (r.action) {
    case Action::Show:
      show(store, r.json, out);
      return 0;
    case Action::Get: {
      const Value v = store.get(r.key);
      // The message goes to `err`, so `out` stays empty for a script that reads the value.
      if (std::holds_alternative<std::monostate>(v)) {
        err << "profile " << store.file().string() << ": no key " << quoted(r.key) << '\n';
        return 1;
      }
      out << (r.json ? dumped(toJson(v)) : typeOf(v) + " " + valueShown(v)) << '\n';
      return 0;
    }
    case Action::Set: {
      const Value v = valueToStore(r);
      if (const int* number = std::get_if<int>(&v))
        store.setInt(r.key, *number);
      else
        store.setString(r.key, std::get<std::string>(v));
      checkSaved(store);
      out << keyShown(r.key) << "  " << typeOf(v) << "  " << valueShown(v) << '\n';
      return 0;
    }
    case Action::Erase: {
      // Taken before deleteAll(), since the keys can't be counted afterwards.
      const size_t count = store.keys().size();
      store.deleteAll();
      checkSaved(store);
      out << "erased " << count << (count == 1 ? " key" : " keys") << '\n';
      return 0;
    }
  }
  return 0;
}

}  // namespace app

#include "platform/store/profile_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/events.h"

namespace engine {
namespace {

// 'ISLD' in the file header tells our profile apart from anyone else's SQLite database, so a
// stranger's file is reported as such rather than taken for a damaged profile.
constexpr int kApplicationId = 0x49534C44;
constexpr int kLayoutVersion = 1;

// STRICT with an ANY column keeps each value's own type: the text "42" stays text and never
// turns into the integer 42. Without rowid, the key is the table's only index.
constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT NOT NULL PRIMARY KEY, value ANY NOT NULL "
    "CHECK (typeof(value) IN ('integer', 'text'))) STRICT, WITHOUT ROWID";

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a statement on every way out, so no read transaction stays open and no bound text is
// kept past the call that lent it.
class InUse {
 public:
  explicit InUse(sqlite3_stmt* st) : st_(st) {}
  ~InUse() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;

 private:
  sqlite3_stmt* st_;
};

// SQLite's message, with the step that failed and the system's reason where it has them: a
// bare "disk I/O error" tells a player nothing about a full disk.
std::string reason(sqlite3* db) {
  if (!db) return "out of memory";
  std::string text = sqlite3_errmsg(db);
  switch (sqlite3_extended_errcode(db)) {
    case SQLITE_IOERR_WRITE:
      text += " while writing";
      break;
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
      text += " while syncing";
      break;
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
      text += " while reading";
      break;
    default:
      break;
  }
  switch (sqlite3_errcode(db)) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
      if (const int e = sqlite3_system_errno(db)) text += " (" + std::generic_category().message(e) + ")";
      break;
    default:
      break;
  }
  return text;
}

std::string quoted(std::string_view key) {
  constexpr size_t kShown = 60;  // keys come from outside; keep messages one line long
  std::string text = "'";
  text.append(key.substr(0, kShown));
  if (key.size() > kShown) text += "...";
  return text + "'";
}

// What the file holds, read before anything is written to it.
struct Layout {
  int64_t applicationId = 0;
  int64_t version = 0;
  std::vector<std::string> objects;  // "table entries", ...
  std::vector<std::string> sql;

  bool empty() const { return objects.empty() && applicationId == 0 && version == 0; }
};

std::string listed(const std::vector<std::string>& objects) {
  if (objects.empty()) return "nothing";
  std::string text;
  for (size_t i = 0; i < objects.size() && i < 5; ++i) text += (i ? ", " : "") + objects[i];
  if (objects.size() > 5) text += ", ...";
  return text;
}

// Empty when the layout is this store's own.
std::string layoutProblem(const Layout& l) {
  if (l.applicationId != kApplicationId) {
    if (l.objects.empty())
      return "is an SQLite database of another program (application id " + std::to_string(l.applicationId) + ")";
    return "is an SQLite database but not a profile (it holds " + listed(l.objects) + ")";
  }
  if (l.version > kLayoutVersion)
    return "was written by a newer version (profile layout " + std::to_string(l.version) +
           "; this build reads layout " + std::to_string(kLayoutVersion) + ")";
  if (l.version != kLayoutVersion || l.sql.size() != 1 || l.objects[0] != "table entries" || l.sql[0] != kCreateTable)
    return "is a profile with a damaged layout (it holds " + listed(l.objects) + ", layout " +
           std::to_string(l.version) + ")";
  return {};
}

}  // namespace

struct ProfileStore::Impl {
  std::filesystem::path file;
  Db db;
  Statement select, upsert, erase, eraseAll, any;
  uint64_t writes = 0;
  EventStream* events = nullptr;

  void reportWrite(std::initializer_list<EventArg> fields) {
    if (events) events->report(event::storeWrite, nullptr, fields);
  }

  std::string where() const { return "profile " + file.string() + ": "; }

  [[noreturn]] void fail(const std::string& what) const { throw StoreError(where() + what + ": " + reason(db.get())); }

  // Reading a file that is not a usable database fails here; say which it is.
  [[noreturn]] void failToRead() const {
    switch (sqlite3_errcode(db.get())) {
      case SQLITE_NOTADB:
        throw StoreError(where() + "is not an SQLite database (damaged, or another kind of file)");
      case SQLITE_CORRUPT:
        throw StoreError(where() + "is damaged: " + reason(db.get()));
      default:
        fail("cannot read it");
    }
  }

  Statement prepare(const char* sql, unsigned flags = 0) const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db.get(), sql, -1, flags, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      failToRead();
    }
    return Statement(st);
  }

  void exec(const char* sql, const char* what) const {
    if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(what);
  }

  // Runs a statement that yields rows of one column and returns them as text.
  std::vector<std::string> rows(const char* sql) const {
    Statement st = prepare(sql);
    std::vector<std::string> out;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
      out.emplace_back(text ? text : "");
    }
    if (rc != SQLITE_DONE) failToRead();
    return out;
  }

  int64_t number(const char* sql) const {
    const std::vector<std::string> r = rows(sql);
    return r.empty() ? 0 : std::strtoll(r[0].c_str(), nullptr, 10);
  }

  Layout inspect() const {
    Layout l;
    l.applicationId = number("PRAGMA application_id");
    l.version = number("PRAGMA user_version");
    l.objects = rows("SELECT type || ' ' || name FROM sqlite_schema ORDER BY rowid");
    l.sql = rows("SELECT coalesce(sql, '') FROM sqlite_schema ORDER BY rowid");
    return l;
  }

  void checkIntegrity() const {
    // A profile is a few pages, so the full quick check costs next to nothing on open.
    const std::vector<std::string> found = rows("PRAGMA quick_check(3)");
    if (found.size() == 1 && found[0] == "ok") return;
    std::string text;
    for (const std::string& line : found) text += (text.empty() ? "" : "; ") + line;
    throw StoreError(where() + "is damaged: " + text);
  }

  void create() {
    // Under the write lock, so two programs creating the same file cannot both lay it out.
    exec("BEGIN IMMEDIATE", "cannot create the profile");
    try {
      const Layout l = inspect();
      if (l.empty()) {
        exec(kCreateTable, "cannot create the profile");
        exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str(), "cannot create the profile");
        exec(("PRAGMA user_version = " + std::to_string(kLayoutVersion)).c_str(), "cannot create the profile");
      } else if (const std::string problem = layoutProblem(l); !problem.empty()) {
        throw StoreError(where() + problem);
      }
      exec("COMMIT", "cannot create the profile");
    } catch (...) {
      sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  void bindText(sqlite3_stmt* st, int index, std::string_view text) const {
    // An empty view may have no data pointer, which SQLite would bind as NULL, not as "".
    const char* data = text.data() ? text.data() : "";
    if (sqlite3_bind_text64(st, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
      fail("cannot use the key or text " + quoted(text));
  }

  // Calls f with the statement positioned on the key's row, or with nullptr when it is missing.
  template <class F>
  auto withValue(std::string_view key, F&& f) const {
    sqlite3_stmt* st = select.get();
    InUse use(st);
    bindText(st, 1, key);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return f(st);
    if (rc != SQLITE_DONE) fail("cannot read " + quoted(key));
    return f(nullptr);
  }

  // One statement is one transaction: committed, and synced to the log, when step returns.
  template <class Bind>
  void write(sqlite3_stmt* st, const std::string& what, Bind&& bind) {
    InUse use(st);
    bind(st);
    if (sqlite3_step(st) != SQLITE_DONE) {
      const std::string message = where() + what + ": " + reason(db.get());
      // Some I/O errors leave the transaction open; end it so the next write starts clean.
      if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw StoreError(message);
    }
    ++writes;
  }
};

ProfileStore::ProfileStore(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  std::error_code ec;
  // Absolute, so SQLite never takes a name starting with "file:" for a URI.
  s.file = std::filesystem::absolute(file, ec).lexically_normal();
  if (ec) throw StoreError("profile " + file.string() + ": cannot resolve the path: " + ec.message());

  const std::filesystem::path folder = s.file.parent_path();
  std::filesystem::create_directories(folder, ec);
  if (ec) throw StoreError(s.where() + "cannot create the folder " + folder.string() + ": " + ec.message());
  if (std::filesystem::is_directory(s.file, ec)) throw StoreError(s.where() + "is a folder, not a file");

  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(s.file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  s.db.reset(raw);  // a failed open still hands back a handle to close
  if (opened != SQLITE_OK) s.fail("cannot open it");
  sqlite3_busy_timeout(raw, 2000);  // another copy of the game saving at the same moment
  // The file may come from anywhere; its schema gets no say in what runs.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

  // Everything up to here only reads: a file that is not a sound profile is left as it was.
  const Layout layout = s.inspect();
  if (!layout.empty()) {
    if (const std::string problem = layoutProblem(layout); !problem.empty()) throw StoreError(s.where() + problem);
    s.checkIntegrity();
  }

  // WAL with synchronous=FULL: a commit appends to the log and syncs it, so it is durable
  // when it returns. The rollback journal needs several syncs per commit, and in its
  // default delete mode FULL still leaves the journal's removal unsynced. Readers of a WAL
  // never see a half-written page.
  const std::vector<std::string> mode = s.rows("PRAGMA journal_mode = WAL");
  if ((mode.empty() || mode[0] != "wal") && !sqlite3_db_readonly(raw, "main"))
    s.fail("cannot switch to write-ahead logging");
  s.exec("PRAGMA synchronous = FULL", "cannot set durable writes");

  if (layout.empty()) s.create();

  constexpr unsigned kKeep = SQLITE_PREPARE_PERSISTENT;
  s.select = s.prepare("SELECT value FROM entries WHERE key = ?1", kKeep);
  s.upsert = s.prepare(
      "INSERT INTO entries(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", kKeep);
  s.erase = s.prepare("DELETE FROM entries WHERE key = ?1", kKeep);
  s.eraseAll = s.prepare("DELETE FROM entries", kKeep);
  s.any = s.prepare("SELECT EXISTS(SELECT 1 FROM entries)", kKeep);
}

ProfileStore::~ProfileStore() = default;
ProfileStore::ProfileStore(ProfileStore&&) noexcept = default;
ProfileStore& ProfileStore::operator=(ProfileStore&&) noexcept = default;

const std::filesystem::path& ProfileStore::file() const { return impl_->file; }
uint64_t ProfileStore::writes() const { return impl_->writes; }
void ProfileStore::reportTo(EventStream* events) { impl_->events = events; }

int ProfileStore::getInt(std::string_view key, int fallback) const {
  return impl_->withValue(key, [&](sqlite3_stmt* row) {
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return fallback;
    // Only ints are written here; a wider number came from elsewhere and counts as missing.
    const sqlite3_int64 v = sqlite3_column_int64(row, 0);
    return v < INT_MIN || v > INT_MAX ? fallback : static_cast<int>(v);
  });
}

std::string ProfileStore::getString(std::string_view key, std::string_view fallback) const {
  return impl_->withValue(key, [&](sqlite3_stmt* row) {
    // Never sqlite3_column_text on an integer: it would hand back the number as text.
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0))) : std::string();
  });
}

std::variant<std::monostate, int, std::string> ProfileStore::get(std::string_view key) const {
  using Value = std::variant<std::monostate, int, std::string>;
  const bool isText =
      impl_->withValue(key, [](sqlite3_stmt* row) { return row && sqlite3_column_type(row, 0) == SQLITE_TEXT; });
  if (isText) return Value(getString(key));
  return hasKey(key) ? Value(getInt(key)) : Value();
}

bool ProfileStore::hasKey(std::string_view key) const {
  return impl_->withValue(key, [](sqlite3_stmt* row) { return row != nullptr; });
}

void ProfileStore::setInt(std::string_view key, int value) {
  Impl& s = *impl_;
  const bool same = s.withValue(key, [&](sqlite3_stmt* row) {
    return row && sqlite3_column_type(row, 0) == SQLITE_INTEGER && sqlite3_column_int64(row, 0) == value;
  });
  if (same) return;
  s.write(s.upsert.get(), "cannot save " + quoted(key), [&](sqlite3_stmt* st) {
    s.bindText(st, 1, key);
    sqlite3_bind_int64(st, 2, value);
  });
  s.reportWrite({{"op", "set_int"}, {"key", key}, {"value", value}});
}

void ProfileStore::setString(std::string_view key, std::string_view value) {
  Impl& s = *impl_;
  const bool same = s.withValue(key, [&](sqlite3_stmt* row) {
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const auto size = static_cast<size_t>(sqlite3_column_bytes(row, 0));
    return text && std::string_view(text, size) == value;
  });
  if (same) return;
  s.write(s.upsert.get(), "cannot save " + quoted(key), [&](sqlite3_stmt* st) {
    s.bindText(st, 1, key);
    s.bindText(st, 2, value);
  });
  s.reportWrite({{"op", "set_string"}, {"key", key}, {"value", value}});
}

void ProfileStore::deleteKey(std::string_view key) {
  if (!hasKey(key)) return;
  Impl& s = *impl_;
  s.write(s.erase.get(), "cannot delete " + quoted(key), [&](sqlite3_stmt* st) { s.bindText(st, 1, key); });
  s.reportWrite({{"op", "delete"}, {"key", key}});
}

void ProfileStore::deleteAll() {
  Impl& s = *impl_;
  {
    InUse use(s.any.get());
    if (sqlite3_step(s.any.get()) != SQLITE_ROW) s.fail("cannot read the profile");
    if (sqlite3_column_int(s.any.get(), 0) == 0) return;
  }
  s.write(s.eraseAll.get(), "cannot erase the profile", [](sqlite3_stmt*) {});
  s.reportWrite({{"op", "delete_all"}});
}

std::filesystem::path defaultProfilePath() {
  // The XDG rules say a relative data home is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "isledrop" / "profile.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "isledrop" / "profile.db";
  return std::filesystem::path(".") / "isledrop-profile.db";
}

}  // namespace engine

#include "platform/store/profile_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// 'ISLD' in the file header tells our profile apart from anyone else's SQLite database, so a
// stranger's file is reported as such rather than taken for a damaged profile.
constexpr int kApplicationId = 0x49534C44;
constexpr int kLayoutVersion = 1;

// A key's value as the game sees it; monostate: missing.
using Value = std::variant<std::monostate, int, std::string>;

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

// A URI that opens the file as one nobody changes while we read it: no log, no lock files.
std::string immutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return uri + "?immutable=1";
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
  Statement select, upsert, erase, wipe, any, listKeys, begin, commit;  // prepared once, kept for the run
  uint64_t writes = 0;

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

  // Changes the file does not hold yet, by key; monostate stands for a deletion.
  std::map<std::string, Value, std::less<>> unsaved;
  bool unsavedEraseAll = false;  // an erase-all the file has not had: keys not in `unsaved` are gone
  bool detached = false;         // the file is neither read nor written again this run
  std::string problem;           // why the file does not hold every change; logged once
  EventStream* events = nullptr;  // where accepted changes are reported; none by default

  // The first trouble of a spell is logged; the ones after it are the same story.
  void report(const std::string& message) {
    if (problem.empty()) log().warn("{}", message);
    problem = message;
  }

  // A read failed: what it would have returned is unknown, so the file is left alone for the
  // rest of the run rather than risk writing a fallback over what it holds.
  void detach(const std::string& what) {
    detached = true;
    report(where() + what + ": " + reason(db.get()) +
           "; playing on with the profile in memory, and the file is left as it is");
  }

  bool usesFile() const { return db && !detached; }

  bool bindText(sqlite3_stmt* st, int index, std::string_view text) const {
    // An empty view may have no data pointer, which SQLite would bind as NULL, not as "".
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(st, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
  }

  // What the file holds under the key.
  Value stored(std::string_view key) {
    if (!usesFile()) return {};
    sqlite3_stmt* st = select.get();
    InUse use(st);
    const int rc = bindText(st, 1, key) ? sqlite3_step(st) : SQLITE_TOOBIG;
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) {
      detach("cannot read " + quoted(key));
      return {};
    }
    if (sqlite3_column_type(st, 0) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 0))) : std::string();
    }
    // Only ints are written here; a wider number came from elsewhere and counts as missing.
    const sqlite3_int64 v = sqlite3_column_int64(st, 0);
    if (v < INT_MIN || v > INT_MAX) return {};
    return static_cast<int>(v);
  }

  // What the game sees: its unsaved changes over the file.
  Value value(std::string_view key) {
    if (const auto it = unsaved.find(key); it != unsaved.end()) return it->second;
    if (unsavedEraseAll) return {};
    return stored(key);
  }

  bool fileHasKeys() {
    if (!usesFile() || unsavedEraseAll) return false;
    InUse use(any.get());
    if (sqlite3_step(any.get()) != SQLITE_ROW) {
      detach("cannot read the profile");
      return false;
    }
    return sqlite3_column_int(any.get(), 0) != 0;
  }

  std::vector<std::string> fileKeys() {
    std::vector<std::string> found;
    if (!usesFile() || unsavedEraseAll) return found;
    InUse use(listKeys.get());
    int rc;
    while ((rc = sqlite3_step(listKeys.get())) == SQLITE_ROW)
      found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_blob(listKeys.get(), 0)),
                         static_cast<size_t>(sqlite3_column_bytes(listKeys.get(), 0)));
    if (rc != SQLITE_DONE) detach("cannot read the profile");
    return found;
  }

  void change(std::string_view key, Value v, const std::string& what) {
    if (value(key) == v) return;  // the balance is written every frame: most writes end here
    reportChange(key, v);
    unsaved.insert_or_assign(std::string(key), std::move(v));
    save(what);
  }
  void reportChange(std::string_view key, const Value& v) const {
    if (!events) return;
    if (const int* i = std::get_if<int>(&v))
      events->report(event::storeWrite, nullptr, {{"op", "set_int"}, {"key", key}, {"value", *i}});
    else if (const std::string* text = std::get_if<std::string>(&v))
      events->report(event::storeWrite, nullptr,
                     {{"op", "set_string"}, {"key", key}, {"value", std::string_view(*text)}});
    else
      events->report(event::storeWrite, nullptr, {{"op", "delete"}, {"key", key}});
  }

  void eraseAll() {
    const bool anyInMemory =
        std::any_of(unsaved.begin(), unsaved.end(), [](const auto& entry) { return entry.second.index() != 0; });
    if (!anyInMemory && !fileHasKeys()) return;
    if (events) events->report(event::storeWrite, nullptr, {{"op", "delete_all"}});
    unsaved.clear();
    unsavedEraseAll = true;
    save("cannot erase the profile");
  }

  bool run(sqlite3_stmt* st) const {
    InUse use(st);
    return sqlite3_step(st) == SQLITE_DONE;
  }

  bool put(const std::string& key, const Value& v) {
    if (v.index() == 0) {
      InUse use(erase.get());
      return bindText(erase.get(), 1, key) && sqlite3_step(erase.get()) == SQLITE_DONE;
    }
    sqlite3_stmt* st = upsert.get();
    InUse use(st);
    bool bound = bindText(st, 1, key);
    if (const int* number = std::get_if<int>(&v))
      bound = bound && sqlite3_bind_int64(st, 2, *number) == SQLITE_OK;
    else
      bound = bound && bindText(st, 2, std::get<std::string>(v));
    return bound && sqlite3_step(st) == SQLITE_DONE;
  }

  // Everything unsaved in one transaction, committed and synced to the log when COMMIT
  // returns; nothing of it when any step fails. Empty, or why it failed.
  std::string commitUnsaved() {
    bool ok = run(begin.get()) && (!unsavedEraseAll || run(wipe.get()));
    for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) ok = put(it->first, it->second);
    if (ok && run(commit.get())) return {};
    std::string why = reason(db.get());
    // Some I/O errors leave the transaction open; end it so the next attempt starts clean.
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
  }

  void save(const std::string& what) {
    if (!usesFile()) return;
    if (const std::string why = commitUnsaved(); !why.empty()) {
      report(where() + what + ": " + why +
             "; playing on with the profile in memory, and saving it again at the next change");
      return;
    }
    ++writes;
    unsaved.clear();
    unsavedEraseAll = false;
    if (!problem.empty()) log().info("{}saved again: the file holds every change", where());
    problem.clear();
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

  // Write-ahead logging keeps its log and index beside the file; in a folder that cannot take
  // them, the profile is read as it stands (and writes are refused).
  const bool readOnlyFolder = std::filesystem::exists(s.file, ec) && access(folder.c_str(), W_OK) != 0;
  sqlite3* raw = nullptr;
  const int opened =
      readOnlyFolder
          ? sqlite3_open_v2(immutableUri(s.file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
          : sqlite3_open_v2(s.file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
  s.wipe = s.prepare("DELETE FROM entries", kKeep);
  s.any = s.prepare("SELECT EXISTS(SELECT 1 FROM entries)", kKeep);
  s.listKeys = s.prepare("SELECT key FROM entries ORDER BY key", kKeep);
  s.begin = s.prepare("BEGIN IMMEDIATE", kKeep);
  s.commit = s.prepare("COMMIT", kKeep);
}

ProfileStore::ProfileStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ProfileStore ProfileStore::openOrKeepInMemory(const std::filesystem::path& file) {
  try {
    return ProfileStore(file);
  } catch (const StoreError& e) {
    auto impl = std::make_unique<Impl>();
    std::error_code ec;
    impl->file = std::filesystem::absolute(file, ec).lexically_normal();
    impl->detached = true;
    impl->report(std::string(e.what()) + "; playing on with a profile in memory, and the file is left as it is");
    return ProfileStore(std::move(impl));
  }
}

ProfileStore::~ProfileStore() = default;
ProfileStore::ProfileStore(ProfileStore&&) noexcept = default;
ProfileStore& ProfileStore::operator=(ProfileStore&&) noexcept = default;

const std::filesystem::path& ProfileStore::file() const { return impl_->file; }
uint64_t ProfileStore::writes() const { return impl_->writes; }
const std::string& ProfileStore::problem() const { return impl_->problem; }

void ProfileStore::reportTo(EventStream* events) { impl_->events = events; }

int ProfileStore::getInt(std::string_view key, int fallback) const {
  const Value v = impl_->value(key);
  const int* number = std::get_if<int>(&v);
  return number ? *number : fallback;
}

std::string ProfileStore::getString(std::string_view key, std::string_view fallback) const {
  Value v = impl_->value(key);
  std::string* text = std::get_if<std::string>(&v);
  return text ? std::move(*text) : std::string(fallback);
}

bool ProfileStore::hasKey(std::string_view key) const { return impl_->value(key).index() != 0; }

std::variant<std::monostate, int, std::string> ProfileStore::get(std::string_view key) const {
  return impl_->value(key);
}

std::vector<std::string> ProfileStore::keys() const {
  Impl& s = *impl_;
  std::set<std::string> found;
  for (std::string& key : s.fileKeys()) found.insert(std::move(key));
  for (const auto& [key, v] : s.unsaved) v.index() == 0 ? (void)found.erase(key) : (void)found.insert(key);
  return {found.begin(), found.end()};
}

void ProfileStore::setInt(std::string_view key, int value) { impl_->change(key, value, "cannot save " + quoted(key)); }

void ProfileStore::setString(std::string_view key, std::string_view value) {
  impl_->change(key, std::string(value), "cannot save " + quoted(key));
}

void ProfileStore::deleteKey(std::string_view key) { impl_->change(key, {}, "cannot delete " + quoted(key)); }

void ProfileStore::deleteAll() { impl_->eraseAll(); }

std::filesystem::path defaultProfilePath() {
  // The XDG rules say a relative data home is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "isledrop" / "profile.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "isledrop" / "profile.db";
  return std::filesystem::path(".") / "isledrop-profile.db";
}

}  // namespace engine

/*
 * Exercises a key-value store kept in an SQLite file, along with the default path for that file.
 * Tests mostly write through one ProfileStore, then read through another opened on the same path,
 * so that what they see has come from the file. Snapshots of bytes, times and folder listings show
 * whether a call touched the disk. Cases that change user or resource limits run in a forked
 * child, which sends its failed checks back through a pipe, because neither change may leak into
 * the tests that follow.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "platform/core/events.h"
#include "platform/core/time.h"
#include "platform/store/profile_store.h"

namespace {

namespace fs = std::filesystem;
using engine::ProfileStore;
using engine::StoreError;
using namespace std::string_literals;

// A file that cannot be opened gives nullopt, which stays distinct from an empty file giving an
// empty string.
std::optional<std::string> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes have been handed to
  // the system before the function returns.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A set compares equal whatever order the directory is read in.
std::set<std::string> listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Runs SQL on a file with SQLite itself, to build databases the store did not write.
void rawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  // The SQL runs only if the file opened. Otherwise the opening error is carried on, so the one
  // check at the end covers both steps.
  const int ran = opened == SQLITE_OK ? sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) : opened;
  // The message is copied here because both sources are about to go: the exec text with
  // sqlite3_free and the connection's own text with sqlite3_close.
  const std::string message = error ? error : sqlite3_errmsg(db);
  sqlite3_free(error);
  // Closed before the throw, and also after a failed open, since SQLite can hand back a connection
  // that needs closing even then.
  sqlite3_close(db);
  if (ran != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

// What a write could have touched: both files SQLite keeps on disk (the shared-memory index is
// scratch, not stored data).
struct OnDisk {
  std::optional<std::string> db, wal;
  fs::file_time_type dbTime, walTime;
  // Compares times as well as bytes, so a rewrite with identical content still counts as a change.
  bool operator==(const OnDisk&) const = default;
};

OnDisk onDisk(const fs::path& file) {
  OnDisk d;
  const fs::path wal = file.string() + "-wal";
  // The log file may not exist. The error code keeps that from throwing, and last_write_time then
  // gives a fixed minimum value, so two snapshots without a log compare equal.
  std::error_code ec;
  d.db = readBytes(file);
  d.wal = readBytes(wal);
  d.dbTime = fs::last_write_time(file, ec);
  d.walTime = fs::last_write_time(wal, ec);
  return d;
}

// Collects failed checks made in a child process, where gtest's assertions would go unseen.
struct Report {
  std::string text;
  // Records the failure and carries on, so one run of the child can report several failed checks,
  // one per line.
  void check(bool ok, const std::string& what) {
    if (!ok) text += what + "\n";
  }
};

// Runs body in a child process and returns its report ("" when all went well). Limits set in
// the child stay there. When `unprivileged` and we are root, the child first becomes 'nobody':
// root ignores file modes, so permission cases would otherwise prove nothing under CI.
std::string inChild(bool unprivileged, const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(pipeFds[0]);
    std::string report;
    // The user id has to be given up last: once the process is no longer root, it may not change
    // its groups. The || chain stops at the first step that fails, and the body is then not run at
    // all.
    if (unprivileged && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      report = "cannot become nobody";
    } else {
      // An exception must not leave this block, or it would unwind into the child's copy of the
      // test runner, which could go on to run further tests there.
      try {
        report = body();
      } catch (const std::exception& e) {
        report = "unexpected exception: "s + e.what();
      }
    }
    // A pipe may take only part of a long report in one write, so this goes on from where the last
    // write stopped.
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = write(pipeFds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(0);  // no test teardown or leak check in the copy
  }
  // The parent has to drop its own writing end, or the read loop below would never see the end of
  // the pipe.
  close(pipeFds[1]);
  std::string report;
  char buffer[512];
  // Reads to the end before waiting for the child. The other way round, a report larger than the
  // pipe's buffer would block the child in write while the parent sat in waitpid.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that crashed may have sent nothing, which would look like success, so an abnormal end
  // adds its own line to the report.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "child process did not finish";
  return report;
}

// Each test gets its own folder, removed afterwards.
class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "store_test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards. It needs a writable buffer, hence data() on a non-const string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Clean-up errors are swallowed so that they cannot fail a test. Permissions are restored on
    // an entry before the iterator moves on, which is when it opens that entry if it is a folder.
    std::error_code ec;
    // Some tests take write permission away; give it back so everything can be removed.
    for (auto it = fs::recursive_directory_iterator(dir_, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  fs::path file() const { return dir_ / "profile.db"; }

  // Lets 'nobody' work in the folder; skips when a folder above it is closed to others.
  void openToOthers() {
    for (fs::path p = dir_.parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path())
      if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none)
        GTEST_SKIP() << p << " is closed to other users";
    // mkdtemp makes the folder accessible to its owner alone, so the child could not create files
    // in it after changing user.
    fs::permissions(dir_, fs::perms::all);
  }

  fs::path dir_;
};

// --- Values --------------------------------------------------------------------------------

TEST_F(ProfileStoreTest, EachKeyHoldsOneTypeAndTheOtherReadsAsTheFallback) {
  // At most one of number and text is set. An empty one means that the getter of that type must
  // return its fallback, and with both empty the key must not exist.
  struct Case {
    const char* key;
    std::function<void(ProfileStore&, std::string_view)> write;
    std::optional<int> number;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"missing", [](ProfileStore&, std::string_view) {}, {}, {}},
      {"int", [](ProfileStore& s, std::string_view k) { s.setInt(k, 5); }, 5, {}},
      {"text", [](ProfileStore& s, std::string_view k) { s.setString(k, "hello"); }, {}, "hello"},
      {"digits stay text", [](ProfileStore& s, std::string_view k) { s.setString(k, "42"); }, {}, "42"},
      {"zero is a value", [](ProfileStore& s, std::string_view k) { s.setInt(k, 0); }, 0, {}},
      {"empty text is a value", [](ProfileStore& s, std::string_view k) { s.setString(k, ""); }, {}, ""},
      {"empty view is empty text",
       [](ProfileStore& s, std::string_view k) { s.setString(k, std::string_view{}); },
       {},
       ""},
      {"text replaces int",
       [](ProfileStore& s, std::string_view k) {
         s.setInt(k, 5);
         s.setString(k, "five");
       },
       {},
       "five"},
      {"int replaces text",
       [](ProfileStore& s, std::string_view k) {
         s.setString(k, "five");
         s.setInt(k, 5);
       },
       5,
       {}},
      {"deleted",
       [](ProfileStore& s, std::string_view k) {
         s.setInt(k, 5);
         s.deleteKey(k);
       },
       {},
       {}},
  };
  const auto expectAll = [&](const ProfileStore& s, const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + ", " + when);
      EXPECT_EQ(s.hasKey(c.key), c.number || c.text);
      // -77 is stored by no case, so a fallback cannot be mistaken for a stored 0 or 5.
      EXPECT_EQ(s.getInt(c.key, -77), c.number.value_or(-77));
      EXPECT_EQ(s.getString(c.key, "fallback"), c.text.value_or("fallback"));
    }
  };
  {
    // The cases can share one database because their keys differ. The inner scope closes the store
    // before the file is opened again below.
    ProfileStore s(file());
    for (const Case& c : cases) c.write(s, c.key);
    expectAll(s, "as written");
  }
  expectAll(ProfileStore(file()), "after reopening");
  EXPECT_EQ(ProfileStore(file()).getInt("missing"), 0) << "the default fallback";
  EXPECT_EQ(ProfileStore(file()).getString("missing"), "");
}

TEST_F(ProfileStoreTest, ValuesSurviveReopeningExactly) {
  const fs::path nested = dir_ / "a" / "b" / "profile.db";  // folders are made on the way
  // One mebibyte, far more than fits in a single database page.
  const std::string big(1 << 20, 'x');
  {
    ProfileStore s(nested);
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    s.setInt("minus one", -1);
    // The s suffix keeps all three bytes. A plain literal would be cut at the NUL and store just
    // "a".
    s.setString("nul inside", "a\0b"s);
    s.setString("utf-8", "Ÿ ключ 🎯");
    s.setString("big", big);
  }
  const ProfileStore s(nested);
  EXPECT_EQ(s.getInt("min"), INT_MIN);
  EXPECT_EQ(s.getInt("max"), INT_MAX);
  EXPECT_EQ(s.getInt("minus one", 0), -1);
  EXPECT_EQ(s.getString("nul inside"), "a\0b"s);
  EXPECT_EQ(s.getString("utf-8"), "Ÿ ключ 🎯");
  EXPECT_EQ(s.getString("big"), big);
}

// Stores a distinct number under each awkward key, then checks that reads and deletions reach
// exactly the key named.
TEST_F(ProfileStoreTest, KeysAreTakenLiterally) {
  // Quotes and SQL must not escape into a statement, wildcards must not match other keys, and
  // keys differ by every byte, including an embedded NUL and letter case.
  const std::string keys[] = {
      "a", "A", "a ", " a", "",     "'",  "\"",    "''",   "a'; DROP TABLE entries; --", "x'); DELETE FROM entries; --",
      "%", "_", "a%", "?1", ":key", "$x", "a\0b"s, "ключ",
  };
  {
    ProfileStore s(file());
    // Values start at 1, so a lost key, which reads as the default 0, cannot pass for a stored
    // one.
    for (size_t i = 0; i < std::size(keys); ++i) s.setInt(keys[i], static_cast<int>(i) + 1);
  }
  ProfileStore s(file());
  for (size_t i = 0; i < std::size(keys); ++i)
    EXPECT_EQ(s.getInt(keys[i]), static_cast<int>(i) + 1) << "key '" << keys[i] << "'";

  // Taken as patterns, "%" would match every key and "_" any key of one character, so the loop
  // below would find far more than three keys gone.
  s.deleteKey("%");
  s.deleteKey("_");
  s.deleteKey("a");
  for (size_t i = 0; i < std::size(keys); ++i) {
    const bool deleted = keys[i] == "%" || keys[i] == "_" || keys[i] == "a";
    EXPECT_EQ(s.hasKey(keys[i]), !deleted) << "key '" << keys[i] << "'";
  }
  // The empty key is the fifth in the list and was stored with i = 4, so its value is 5.
  EXPECT_EQ(s.getInt(std::string_view{}), 5) << "an empty view is the empty key";
}

// Covers three openings of one file: a single deletion must still hold in the second, and a full
// erase in the third, which then accepts a new value.
TEST_F(ProfileStoreTest, DeletionsLastAndTheStoreStaysUsable) {
  {
    ProfileStore s(file());
    s.setInt("coins", 10);
    s.setString("name", "Remy");
    s.setInt("level", 3);
    s.deleteKey("name");
  }
  {
    ProfileStore s(file());
    EXPECT_FALSE(s.hasKey("name"));
    EXPECT_EQ(s.getInt("coins"), 10);
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("coins"));
    EXPECT_FALSE(s.hasKey("level"));
  }
  ProfileStore s(file());
  EXPECT_FALSE(s.hasKey("coins"));
  EXPECT_FALSE(s.hasKey("level"));
  s.setInt("coins", 1);
  // Read through a second store while s is still open, so the value cannot come from anything s
  // holds in memory.
  EXPECT_EQ(ProfileStore(file()).getInt("coins"), 1);
}

TEST_F(ProfileStoreTest, TwoStoresOnOneFileSeeEachOthersWritesAtOnce) {
  // Each write is committed when it returns, and reads never come from a stale copy.
  ProfileStore a(file());
  ProfileStore b(file());
  a.setInt("coins", 10);
  EXPECT_EQ(b.getInt("coins"), 10);
  b.setString("coins", "ten");
  // a wrote the integer 10 itself, so getting the fallback shows that it noticed b's change of
  // type.
  EXPECT_EQ(a.getInt("coins", -1), -1);
  EXPECT_EQ(a.getString("coins"), "ten");
  a.setInt("coins", 1);
  b.setInt("coins", 2);
  a.setInt("coins", 1);  // what a believes is there is no reason to skip the write
  // This would be 2 if a had compared its third write with the 1 it wrote earlier, and not with
  // what the file holds now.
  EXPECT_EQ(b.getInt("coins"), 1);
  a.deleteAll();
  EXPECT_FALSE(b.hasKey("coins"));
}

// --- Writes that change nothing ------------------------------------------------------------

TEST_F(ProfileStoreTest, OnlyWritesThatChangeSomethingTouchTheFile) {
  using Step = std::function<void(ProfileStore&)>;
  // before prepares the store and is not measured. write is the call under test, and writes says
  // whether it must reach the disk.
  struct Case {
    const char* name;
    Step before, write;
    bool writes;
  };
  const Step nothing = [](ProfileStore&) {};
  const Case cases[] = {
      {"same int", [](ProfileStore& s) { s.setInt("k", 5); }, [](ProfileStore& s) { s.setInt("k", 5); }, false},
      {"same text", [](ProfileStore& s) { s.setString("k", "x"); }, [](ProfileStore& s) { s.setString("k", "x"); },
       false},
      {"same empty text", [](ProfileStore& s) { s.setString("k", ""); }, [](ProfileStore& s) { s.setString("k", ""); },
       false},
      {"delete a missing key", nothing, [](ProfileStore& s) { s.deleteKey("k"); }, false},
      {"erase an empty store", nothing, [](ProfileStore& s) { s.deleteAll(); }, false},
      // A check against the fallback rather than the stored value would skip these.
      {"zero into a missing key", nothing, [](ProfileStore& s) { s.setInt("k", 0); }, true},
      {"empty text into a missing key", nothing, [](ProfileStore& s) { s.setString("k", ""); }, true},
      {"int over the same digits", [](ProfileStore& s) { s.setString("k", "5"); },
       [](ProfileStore& s) { s.setInt("k", 5); }, true},
      {"text over the same number", [](ProfileStore& s) { s.setInt("k", 5); },
       [](ProfileStore& s) { s.setString("k", "5"); }, true},
      {"text that is a prefix up to a NUL", [](ProfileStore& s) { s.setString("k", "a\0b"s); },
       [](ProfileStore& s) { s.setString("k", "a"); }, true},
      {"another int", [](ProfileStore& s) { s.setInt("k", 5); }, [](ProfileStore& s) { s.setInt("k", 6); }, true},
      {"delete a present key", [](ProfileStore& s) { s.setInt("k", 5); }, [](ProfileStore& s) { s.deleteKey("k"); },
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case gives each one a new database, so "k" is missing unless before stores it.
    const fs::path path = dir_ / std::to_string(n++) / "profile.db";
    ProfileStore s(path);
    c.before(s);
    // The counter and the files are both captured after the preparation, so only the call under
    // test can make a difference.
    const uint64_t writes = s.writes();
    const OnDisk before = onDisk(path);
    c.write(s);
    EXPECT_EQ(s.writes(), writes + (c.writes ? 1 : 0));
    // Compared while s is still open, because closing the last connection to a database with a
    // write-ahead log can fold the log into the main file and so change both.
    EXPECT_EQ(onDisk(path) == before, !c.writes) << "the files on disk";
  }
}

// Committed writes only: an unchanged one is no event, as it is no transaction.
TEST_F(ProfileStoreTest, EachCommittedWriteIsReportedOnTheEventStream) {
  // Turns an event into text as it arrives, so the whole stream can be compared as a list of
  // lines.
  struct Heard : engine::EventListener {
    std::vector<std::string> lines;
    void onEvent(const engine::Event& e) override { lines.push_back(engine::eventToJson(e).dump()); }
  } heard;
  // The clock is never advanced, which is why the expected lines all carry t 0.0 and frame 0.
  const engine::Time clock;
  engine::EventStream events(clock);
  // Declared after events and heard, so it is destroyed before them and stops listening while both
  // still exist.
  const engine::ScopedListener listening(events, heard);
  ProfileStore s(file());
  // Made before the stream is attached, so it must not be heard. The write after reportTo(nullptr)
  // must not be either.
  s.setInt("gold", 1);
  s.reportTo(&events);
  s.setInt("gold", 5);
  s.setInt("gold", 5);
  s.setString("name", "remy");
  s.deleteKey("gold");
  s.deleteKey("gold");
  s.deleteAll();
  s.reportTo(nullptr);
  s.setInt("gold", 6);
  const std::string prefix = R"({"t":0.0,"frame":0,"kind":"store_write","object":"",)";
  // Six calls are made while attached but only four lines are expected, as the repeated set and
  // the repeated delete change nothing. deleteAll still counts, because name is left for it to
  // remove.
  EXPECT_EQ(heard.lines, (std::vector<std::string>{prefix + R"("op":"set_int","key":"gold","value":5})",
                                                   prefix + R"("op":"set_string","key":"name","value":"remy"})",
                                                   prefix + R"("op":"delete","key":"gold"})",
                                                   prefix + R"("op":"delete_all"})"}));
}

// --- Files that are not a sound profile ----------------------------------------------------

TEST_F(ProfileStoreTest, AFileThatIsNotASoundProfileIsReportedAndLeftAsItWas) {
  // 300 values of 100 bytes make about 30 kB, enough to spread over several pages, so the cases
  // that cut or overwrite the file hit stored data. The store is closed on return, before a case
  // alters the file directly.
  const auto profileWithKeys = [](const fs::path& f) {
    ProfileStore s(f);
    for (int i = 0; i < 300; ++i) s.setString("key " + std::to_string(i), std::string(100, 'a' + i % 26));
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& f) {
         // The fixed seed gives the same bytes on every run.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& b : bytes) b = static_cast<char>(random());
         writeBytes(f, bytes);
       },
       "not an SQLite database"},
      {"a text file", [](const fs::path& f) { writeBytes(f, "coins=10\nname=Remy\n"); }, "not an SQLite database"},
      {"another program's database",
       [](const fs::path& f) { rawSql(f, "CREATE TABLE scores(player, points); INSERT INTO scores VALUES('r', 3);"); },
       "not a profile (it holds table scores)"},
      {"another program's table of the same name",
       [](const fs::path& f) { rawSql(f, "CREATE TABLE entries(key, value); INSERT INTO entries VALUES('k', 1);"); },
       "not a profile"},
      {"another program's empty database", [](const fs::path& f) { rawSql(f, "PRAGMA application_id = 1234;"); },
       "another program"},
      {"a profile whose table is gone",  // must not be laid out afresh
       [&](const fs::path& f) {
         profileWithKeys(f);
         rawSql(f, "DROP TABLE entries;");
       },
       "damaged layout"},
      {"a profile with other columns",
       [](const fs::path& f) {
         rawSql(f,
                "CREATE TABLE entries(key TEXT PRIMARY KEY, amount INTEGER);"
                "PRAGMA application_id = 1230195780; PRAGMA user_version = 1;");
       },
       "damaged layout"},
      {"a profile with a trigger added",
       [&](const fs::path& f) {
         profileWithKeys(f);
         // With this trigger in place, any insert would empty the table, so an added schema object
         // has to be refused even though the data is still intact.
         rawSql(f, "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries; END;");
       },
       "damaged layout"},
      {"a profile from a newer version",
       [&](const fs::path& f) {
         profileWithKeys(f);
         rawSql(f, "PRAGMA user_version = 2;");
       },
       "newer version"},
      {"a truncated profile",
       [&](const fs::path& f) {
         profileWithKeys(f);
         fs::resize_file(f, fs::file_size(f) / 2);
       },
       "damaged"},
      {"a profile with a page overwritten",
       [&](const fs::path& f) {
         profileWithKeys(f);
         std::string bytes = *readBytes(f);
         // Overwrites bytes 8192 to 12287, the third page when pages are 4096 bytes. The file
         // header stays whole, so the file is still recognised as a database and the damage has to
         // be found further in.
         for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
         writeBytes(f, bytes);
       },
       "damaged"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / std::to_string(n++);
    const fs::path path = folder / "profile.db";
    fs::create_directories(folder);
    c.make(path);
    // Taken after the fixture is built and before the store opens it, so any difference found
    // later is the store's doing.
    const auto bytes = readBytes(path);
    const auto files = listing(folder);
    try {
      // The constructor itself has to throw. Faults must not wait for the first read to show.
      ProfileStore s(path);
      ADD_FAILURE() << "opened without complaint";
    } catch (const StoreError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    EXPECT_EQ(readBytes(path), bytes) << "the file was changed";
    // Catches side files, such as a journal or log, that a refused opening might leave behind.
    EXPECT_EQ(listing(folder), files);
  }
}

TEST_F(ProfileStoreTest, AnEmptyFileIsANewProfile) {
  // SQLite's own reading of a zero-length file: there is nothing in it to lose.
  writeBytes(file(), "");
  // The temporary store is closed at the end of the statement, so the next line reads the value
  // from the file.
  ProfileStore(file()).setInt("coins", 3);
  EXPECT_EQ(ProfileStore(file()).getInt("coins"), 3);
}

// --- Places that cannot be read or written -------------------------------------------------

TEST_F(ProfileStoreTest, APlaceThatCannotHoldTheFileIsReported) {
  // A plain file where a folder is needed defeats folder creation even for root, so these cases
  // need no change of user.
  writeBytes(dir_ / "blocker", "a file where a folder should be");
  fs::create_directory(dir_ / "folder.db");
  struct Case {
    fs::path path;
    const char* says;
  };
  const Case cases[] = {
      {dir_ / "blocker" / "profile.db", "cannot create the folder"},
      {dir_ / "blocker" / "deeper" / "profile.db", "cannot create the folder"},
      {dir_ / "folder.db", "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      ProfileStore s(c.path);
      ADD_FAILURE() << "opened without complaint";
    } catch (const StoreError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
  EXPECT_EQ(readBytes(dir_ / "blocker"), "a file where a folder should be");
}

// Tries a new file in a folder without write permission, a new subfolder there, and an existing
// file that cannot be read. In each case the error must name the path.
TEST_F(ProfileStoreTest, FilesAndFoldersWithoutPermissionAreReported) {
  openToOthers();
  const std::string report = inChild(true, [&] {
    Report r;
    // The folder and the file are made inside the child, so the child owns them and it is the
    // owner's permission bits that decide.
    const fs::path closed = dir_ / "closed";
    fs::create_directory(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    { ProfileStore(dir_ / "unreadable.db").setInt("coins", 1); }
    // Read before the permissions are taken away, to have something to compare with afterwards.
    const auto unreadableBytes = readBytes(dir_ / "unreadable.db");
    fs::permissions(dir_ / "unreadable.db", fs::perms::none);

    for (const fs::path& path : {closed / "profile.db", closed / "sub" / "profile.db", dir_ / "unreadable.db"}) {
      try {
        ProfileStore s(path);
        r.check(false, path.string() + ": opened without complaint");
      } catch (const StoreError& e) {
        r.check(std::string(e.what()).find(path.string()) != std::string::npos, "message lacks the path: "s + e.what());
      }
    }
    // The second path asks for closed/sub, so this also shows that no part of the folder chain was
    // created.
    r.check(fs::is_empty(closed), "something was made in the closed folder");
    // Reading is given back just for the comparison. The file's owner may do this even with no
    // access bits set.
    fs::permissions(dir_ / "unreadable.db", fs::perms::owner_read);
    r.check(readBytes(dir_ / "unreadable.db") == unreadableBytes, "the unreadable file was changed");
    return r.text;
  });
  EXPECT_EQ(report, "");
}

// Opening and reading must work without write permission, and each kind of write must fail with a
// message that names the file and the action.
TEST_F(ProfileStoreTest, AReadOnlyProfileReadsButRefusesWrites) {
  openToOthers();
  const std::string report = inChild(true, [&] {
    Report r;
    { ProfileStore(file()).setInt("coins", 10); }
    // Write permission is withheld from the owner too, since the child owns the file it has just
    // made.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ProfileStore s(file());
    r.check(s.getInt("coins") == 10, "the value cannot be read");
    s.setInt("coins", 10);  // changes nothing, so needs no write access
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"cannot save 'coins'", [&] { s.setInt("coins", 11); }},
        {"cannot save 'name'", [&] { s.setString("name", "Remy"); }},
        {"cannot delete 'coins'", [&] { s.deleteKey("coins"); }},
        {"cannot erase", [&] { s.deleteAll(); }},
    };
    for (const auto& [says, write] : writes) {
      try {
        write();
        r.check(false, "no error for "s + says);
      } catch (const StoreError& e) {
        const std::string message = e.what();
        r.check(message.find(file().string()) != std::string::npos && message.find(says) != std::string::npos,
                "unclear message: " + message);
      }
    }
    r.check(s.getInt("coins") == 10 && !s.hasKey("name"), "a refused write changed a value");
    // The count belongs to this store object: the 10 was saved by an earlier one, and setting it
    // again changed nothing, so 0 is right even though the file has been written.
    r.check(s.writes() == 0, "a refused write was counted");
    return r.text;
  });
  EXPECT_EQ(report, "");
}

// Saves a small value, fails to save a large one under a limit, then lifts the limit and saves it
// with the same store object.
TEST_F(ProfileStoreTest, AWriteThatDoesNotFitIsReportedAndLosesNothing) {
  // A file-size limit stands in for a full disk, for root too.
  const std::string report = inChild(false, [&] {
    Report r;
    ProfileStore s(file());
    s.setInt("coins", 10);
    const std::string diary(1 << 20, 'd');

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    rlimit small = normal;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process can raise the
    // soft one again without being root. 256 KiB leaves room for the small value but not for the 1
    // MiB diary.
    small.rlim_cur = 256 * 1024;
    signal(SIGXFSZ, SIG_IGN);  // report the failed write rather than kill the process
    setrlimit(RLIMIT_FSIZE, &small);
    try {
      s.setString("diary", diary);
      r.check(false, "a write past the limit reported success");
    } catch (const StoreError& e) {
      const std::string message = e.what();
      r.check(message.find(file().string()) != std::string::npos &&
                  message.find("cannot save 'diary'") != std::string::npos,
              "unclear message: " + message);
    }
    r.check(!s.hasKey("diary") && s.getInt("coins") == 10, "the failed write left a change behind");
    // The one counted write is coins.
    r.check(s.writes() == 1, "the failed write was counted");
    setrlimit(RLIMIT_FSIZE, &normal);

    // Repeats the refused call on the same object, to show that the failure left no transaction
    // open and no broken state behind.
    s.setString("diary", diary);
    // A second store reads the file, so the result does not rest on what s remembers.
    const ProfileStore again(file());
    r.check(again.getString("diary") == diary && again.getInt("coins") == 10, "the store did not recover");
    return r.text;
  });
  EXPECT_EQ(report, "");
}

// --- Where the profile lives ---------------------------------------------------------------

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value unsets the variable, which is not the same as setting it to an empty string.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Puts back the saved value, or unsets the variable if it did not exist before.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object. The string literals passed
  // below do.
  const char* name_;
  std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME comes first, then .local/share under HOME, and with no usable HOME a
// file in the current folder.
TEST(DefaultProfilePath, FollowsTheDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // nullptr means unset and "" means set but empty. Both must lead to the same path, for either
  // variable.
  const Case cases[] = {
      {"/data", "/home/p", "/data/isledrop/profile.db"},
      {nullptr, "/home/p", "/home/p/.local/share/isledrop/profile.db"},
      {"", "/home/p", "/home/p/.local/share/isledrop/profile.db"},
      {"relative/data", "/home/p", "/home/p/.local/share/isledrop/profile.db"},  // XDG: ignore relative
      {nullptr, "", "./isledrop-profile.db"},
      {nullptr, nullptr, "./isledrop-profile.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    // Both guards end with the iteration, so one case's variables are not carried into the next.
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::defaultProfilePath(), fs::path(c.expected));
  }
}

}  // namespace

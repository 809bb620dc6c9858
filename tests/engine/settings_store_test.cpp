/*
 * Checks a SQLite-backed settings store by what remains on disk. A typical test writes through one
 * SettingsStore, closes it by leaving the scope, and reads the values back through a second one on
 * the same path. The crash tests fork a child that opens the store and is killed, and the parent
 * then examines the file. Other tests plant damaged or foreign files, or take away disk space or
 * permissions, and inspect the StoreError text. Directory listings are compared as well, so a
 * stray log, journal or temporary file fails a test even when the values are right.
 */
#include "engine/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns the whole file unchanged, or an empty string if it cannot be opened, so callers that
// need the file to exist check that separately.
std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream closes on return, so the bytes are in the file before a
// store opens it. The parent folder must already exist, because ofstream does not create folders.
void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because directory_iterator promises no order, and callers compare the result with a fixed
// list or an earlier listing.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // Declared before file_, whose initialiser reads it; members are initialised in declaration
    // order.
    engine::testing::TempDir dir_{"quarry-dash-store"};
    fs::path file_ = dir_.path() / "settings.db";
};

TEST_F(SettingsStoreTest, ValuesOfEachTypeSurviveReopening) {
    // None of the parent folders exist, so opening the store has to create them.
    const fs::path nested = dir_.path() / "not" / "yet" / "there" / "settings.db";
    // The explicit length keeps the byte after the NUL; built from the bare literal, the string
    // would end at "a".
    const std::string with_nul("a\0b", 3);
    const std::string long_text(100000, 'q');
    {
        SettingsStore store(nested);
        store.set_int("zero", 0);
        store.set_int("min", INT_MIN);
        store.set_int("max", INT_MAX);
        store.set_float("volume", 0.3f);
        store.set_float("tiny", FLT_TRUE_MIN);
        store.set_float("negative zero", -0.0f);
        store.set_float("infinite", -INFINITY);
        store.set_string("name", "Ödön 🚗");
        store.set_string("empty", "");
        store.set_string("with nul", with_nul);
        store.set_string("long", long_text);
        store.set_int("", 7);
    }
    const SettingsStore store(nested);
    EXPECT_EQ(store.get_int("zero"), 0);
    // A stored 0 and a missing key both read as 0, so has_key is what proves the value was kept.
    // The empty string below needs the same check.
    EXPECT_TRUE(store.has_key("zero"));
    EXPECT_EQ(store.get_int("min"), INT_MIN);
    EXPECT_EQ(store.get_int("max"), INT_MAX);
    // Exact comparison is intended: every float fits in a double without rounding, so a round trip
    // through a wider column must return the same value.
    EXPECT_EQ(store.get_float("volume"), 0.3f);
    EXPECT_EQ(store.get_float("tiny"), FLT_TRUE_MIN);
    // -0.0f equals 0.0f, so comparing values would not notice a lost sign.
    EXPECT_TRUE(std::signbit(store.get_float("negative zero")));
    EXPECT_EQ(store.get_float("infinite"), -INFINITY);
    EXPECT_EQ(store.get_string("name"), "Ödön 🚗");
    EXPECT_TRUE(store.has_key("empty"));
    EXPECT_EQ(store.get_string("empty"), "");
    EXPECT_EQ(store.get_string("with nul"), with_nul);
    EXPECT_EQ(store.get_string("long"), long_text);
    EXPECT_EQ(store.get_int(""), 7);
}

TEST_F(SettingsStoreTest, MissingKeysAndOtherTypesReadDefaults) {
    // Run once on the live store and once on a reopened one, so both must give the same defaults.
    // It needs the keys "int", "float" and "string" to hold a value of the type they are named
    // after.
    const auto expect_defaults = [](const SettingsStore& store) {
        EXPECT_FALSE(store.has_key("missing"));
        EXPECT_EQ(store.get_int("missing"), 0);
        EXPECT_EQ(store.get_float("missing"), 0.0f);
        EXPECT_EQ(store.get_string("missing"), "");

        // There is no conversion between types: the 5 stored under "int" reads as 0.0f and "", not
        // as 5.0f or "5".
        EXPECT_EQ(store.get_float("int"), 0.0f);
        EXPECT_EQ(store.get_string("int"), "");
        EXPECT_EQ(store.get_int("float"), 0);
        EXPECT_EQ(store.get_string("float"), "");
        EXPECT_EQ(store.get_int("string"), 0);
        EXPECT_EQ(store.get_float("string"), 0.0f);
    };
    {
        SettingsStore store(file_);
        store.set_int("int", 5);
        store.set_float("float", 2.5f);
        store.set_string("string", "text");
        expect_defaults(store);
    }
    // Again from the file rather than from what the writer kept in memory.
    expect_defaults(SettingsStore(file_));
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
    {
        // Two keys that differ only in case must stay separate rows. If they were matched without
        // case, the second set would overwrite the first and "Volume" would read 2.
        SettingsStore store(file_);
        store.set_int("Volume", 1);
        store.set_int("volume", 2);
        EXPECT_FALSE(store.has_key("VOLUME"));
    }
    const SettingsStore store(file_);
    EXPECT_EQ(store.get_int("Volume"), 1);
    EXPECT_EQ(store.get_int("volume"), 2);
    EXPECT_FALSE(store.has_key("VOLUME"));
}

TEST_F(SettingsStoreTest, SetReplacesValueOfAnotherType) {
    {
        SettingsStore store(file_);
        store.set_int("key", 3);
        store.set_string("key", "three");
        // A key holds one value of one type, so setting the string must also remove the integer;
        // otherwise get_int would still return 3.
        EXPECT_EQ(store.get_int("key"), 0);
        EXPECT_EQ(store.get_string("key"), "three");
    }
    {
        SettingsStore store(file_);
        EXPECT_EQ(store.get_int("key"), 0);
        EXPECT_EQ(store.get_string("key"), "three");
        store.set_float("key", 3.5f);
    }
    const SettingsStore store(file_);
    EXPECT_EQ(store.get_string("key"), "");
    EXPECT_EQ(store.get_float("key"), 3.5f);
}

// SQLite stores a bound NaN as NULL, which could not be read back as the float that was set. The
// refusal has to come before anything changes, in memory or on disk: "speed" stays 1.5 and "fresh"
// never comes into being.
TEST_F(SettingsStoreTest, RefusedNanKeepsThePreviousValue) {
    {
        SettingsStore store(file_);
        store.set_float("speed", 1.5f);
        EXPECT_THROW(store.set_float("speed", NAN), StoreError);
        EXPECT_THROW(store.set_float("fresh", NAN), StoreError);
        EXPECT_EQ(store.get_float("speed"), 1.5f);
        EXPECT_FALSE(store.has_key("fresh"));
    }
    const SettingsStore store(file_);
    EXPECT_EQ(store.get_float("speed"), 1.5f);
    EXPECT_FALSE(store.has_key("fresh"));
}

TEST_F(SettingsStoreTest, MovedStoreKeepsWorkingAndMovedFromRefusesWrites) {
    SettingsStore first(file_);
    first.set_int("a", 1);
    SettingsStore second(std::move(first));
    second.set_int("b", 2);
    // Writing through a moved-from store must throw, not be dropped silently; the check for "c" at
    // the end confirms that nothing reached the file.
    EXPECT_THROW(first.set_int("c", 3), StoreError);  // NOLINT(bugprone-use-after-move)

    // This store starts out open on another file, so the assignment has to replace a live
    // connection. Afterwards path() must name the file that came with second.
    SettingsStore third(dir_.path() / "other.db");
    third = std::move(second);
    third.set_int("d", 4);
    EXPECT_EQ(third.path(), file_);
    // Opened while third still holds the same file, so its writes must be visible to a second
    // connection without closing the first.
    const SettingsStore reopened(file_);
    EXPECT_EQ(reopened.get_int("a"), 1);
    EXPECT_EQ(reopened.get_int("b"), 2);
    EXPECT_EQ(reopened.get_int("d"), 4);
    EXPECT_FALSE(reopened.has_key("c"));
}

TEST_F(SettingsStoreTest, EmptyFileStartsAFreshStore) {
    // A file of zero bytes holds nothing that could be lost, so it counts as a new store, unlike
    // the short garbage refused further down.
    write_bytes(file_, "");
    {
        SettingsStore store(file_);
        EXPECT_FALSE(store.has_key("anything"));
        store.set_int("laps", 3);
    }
    EXPECT_EQ(SettingsStore(file_).get_int("laps"), 3);
}

// SQLite reads a name starting with "file:" as a URI with options unless told otherwise; the
// store must still use exactly the file it was given.
TEST_F(SettingsStoreTest, RelativePathThatLooksLikeAUriIsUsedLiterally) {
    // The working directory belongs to the whole process, so it is put back on the exception path
    // too; otherwise later tests would run inside this test's folder.
    const fs::path previous = fs::current_path();
    fs::current_path(dir_.path());
    // As a URI this would ask for an in-memory database, with "#" starting a fragment and "%41"
    // decoding to "A". Taken literally it is a folder "file:saves" holding a file with the rest as
    // its name.
    const fs::path odd = "file:saves/settings.db?mode=memory#x%41";
    try {
        SettingsStore(odd).set_int("laps", 9);
        // A second store reads the value back. With mode=memory in effect, the first one's data
        // would have vanished when it closed.
        EXPECT_EQ(SettingsStore(odd).get_int("laps"), 9);
    } catch (...) {
        fs::current_path(previous);
        throw;
    }
    fs::current_path(previous);
    EXPECT_EQ(entries(dir_.path() / "file:saves"),
              std::vector<std::string>{"settings.db?mode=memory#x%41"});
}

// The child reports through a pipe once set has returned and is killed at once, so it never
// reaches the store's destructor: the value must already be on disk.
TEST_F(SettingsStoreTest, ValueSurvivesTheProcessBeingKilledRightAfterSet) {
    // The temporary store closes at the end of this statement, so no SQLite connection is carried
    // across the fork. The old value 100 also tells a lost write (100) from a kept one (42).
    SettingsStore(file_).set_int("best lap", 100);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // The child leaves only through _exit or the kill, so it never returns into the test
        // runner, and an exception cannot carry it there either.
        try {
            SettingsStore store(file_);
            store.set_int("best lap", 42);
            store.set_string("car", "roadster");
            const char done = 1;
            if (::write(ready[1], &done, 1) != 1) ::_exit(1);
            // pause returns after a handled signal, hence the loop. It keeps the store open until
            // the kill arrives.
            for (;;) ::pause();
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(ready[1]);
    char done = 0;
    ssize_t got = 0;
    // Blocks until the child reports or dies. The parent has closed its own write end, so a child
    // that exits early yields end of file and got is 0 rather than a hang. Only an interrupted
    // read is repeated.
    do {
        got = ::read(ready[0], &done, 1);
    } while (got < 0 && errno == EINTR);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Checked only after the kill, so a failing assertion cannot leave the child running.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child failed before its writes returned";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A store that was closed removes its log; this one was not.
    EXPECT_TRUE(fs::exists(file_.string() + "-wal"));

    // The values may still be in the log alone, so this open has to recover them from it.
    const SettingsStore store(file_);
    EXPECT_EQ(store.get_int("best lap"), 42);
    EXPECT_EQ(store.get_string("car"), "roadster");
}

// Forks a child that opens a fresh store at `file` and sets one value, and kills it `delay`
// after the fork (never, when negative). Returns whether the child finished its set.
bool open_in_child_and_kill(const fs::path& file, std::chrono::microseconds delay) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(ready[0]);
        try {
            SettingsStore store(file);
            store.set_int("laps", 1);
            const char done = 1;
            if (::write(ready[1], &done, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(ready[1]);
    // A delay of zero skips the sleep, so the kill follows the fork at once.
    if (delay.count() > 0) ::usleep(static_cast<useconds_t>(delay.count()));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    char done = 0;
    // The child has been reaped by now, so no write end is left open and this cannot block: it
    // gets the byte or end of file. A child killed between its set and its write counts as
    // unfinished although the value may be stored.
    const bool finished = ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
    return finished;
}

// A process killed at any moment of the very first open leaves a store that opens, fresh or with
// the value whose set returned, and no leftovers beside it once that store is closed.
TEST_F(SettingsStoreTest, KilledDuringTheFirstOpenStillOpens) {
    // How long a first open takes here, so the kills spread over all of it.
    const auto start = std::chrono::steady_clock::now();
    {
        SettingsStore store(dir_.path() / "timing" / "settings.db");
        store.set_int("laps", 1);
    }
    // Covers opening, one set and closing, plus 500 microseconds of slack so that the latest kills
    // reach past the end of the work.
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start + std::chrono::microseconds(500));
    // Already in WAL mode when it appears: switching later would write a rollback journal, the
    // window this is about.
    const std::string header = read_bytes(dir_.path() / "timing" / "settings.db").substr(18, 2);
    EXPECT_EQ(header, std::string("\2\2", 2));
    constexpr int kTrials = 100;
    int finished = 0;
    // The delays rise evenly. With a span of 990 microseconds, trial 1 waits 10, trial 98 waits
    // 980 and the last trial 19800. Each trial has its own folder, so every child performs a true
    // first open.
    for (int trial = 0; trial < kTrials; ++trial) {
        const fs::path folder = dir_.path() / ("trial " + std::to_string(trial));
        fs::create_directories(folder);
        const fs::path file = folder / "settings.db";
        // The last trial waits long enough for the child to finish.
        const auto delay = trial + 1 == kTrials ? span * 20 : span * trial / (kTrials - 1);
        const bool set_returned = open_in_child_and_kill(file, delay);
        finished += set_returned ? 1 : 0;
        SCOPED_TRACE("trial " + std::to_string(trial));
        try {
            SettingsStore store(file);
            // Only a reported set gives a promise to check. Without the report, either a fresh
            // store or one holding the value is acceptable.
            if (set_returned) {
                EXPECT_EQ(store.get_int("laps"), 1);
            }
            // The store must be writable after the interruption as well as readable.
            store.set_int("laps", 2);
        } catch (const StoreError& error) {
            ADD_FAILURE() << error.what();
        }
        // Listed after the store above has been destroyed, since an open one may rightly have its
        // log beside it.
        EXPECT_EQ(entries(folder), std::vector<std::string>{"settings.db"});
        fs::remove_all(folder);
    }
    // Together these two show that the kills landed on both sides of the end of the work; if all
    // fell on one side, the trials would not have covered the opening.
    EXPECT_GT(finished, 0);
    EXPECT_LT(finished, kTrials);
    RecordProperty("finished_before_the_kill", finished);
}

// The same size and seed give the same bytes on each run, because the standard fixes the output of
// mt19937. A failure with garbage content can therefore be repeated.
std::string random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// A real store with enough rows to span several pages, closed cleanly.
void make_store(const fs::path& file) {
    // 200 values of 100 bytes make about 20000 bytes, more than four pages of 4096, which the
    // truncated and garbled cases below depend on.
    SettingsStore store(file);
    for (int i = 0; i < 200; ++i)
        store.set_string("key " + std::to_string(i), std::string(100, 'x'));
}

// Builds a valid database whose table is not the store's. With wal set, closing the last
// connection folds the log back into the file, so one file remains, marked as WAL. Merely reading
// such a file can create -wal and -shm beside it, which the untouched check would notice.
void make_foreign_database(const fs::path& file, bool wal) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string(wal ? "PRAGMA journal_mode = WAL;" : "") +
                            "CREATE TABLE scores (name TEXT, points INTEGER);"
                            "INSERT INTO scores VALUES ('ada', 10);";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The header of a rollback journal as SQLite writes it when a transaction starts: it records
// the database's size in pages before the change.
std::string journal_header(std::uint32_t original_pages) {
    // Fills the four bytes from the last to the first, taking the low byte each time: 512 is 0x200
    // and becomes 00 00 02 00.
    const auto big_endian = [](std::uint32_t value) {
        std::string bytes(4, '\0');
        for (int i = 3; i >= 0; --i, value >>= 8) bytes[static_cast<std::size_t>(i)] = char(value);
        return bytes;
    };
    std::string header("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    // After the magic come the record count, checksum nonce, original page count, sector size and
    // page size. That makes 8 + 5 * 4 = 28 bytes, and 484 zeros fill the header up to its 512-byte
    // sector.
    header += big_endian(0) + big_endian(0x5eed) + big_endian(original_pages) + big_endian(512) +
              big_endian(4096);
    return header + std::string(512 - header.size(), '\0');
}

// One way a file can be bad. make builds it at the given path, reason is a fragment the error text
// must contain, and name becomes the last part of the test's name, so it may hold only letters and
// digits.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const BadFile& bad_file, std::ostream* out) {
    *out << bad_file.name;
}

// The fixture already derives from ::testing::Test, so the parameter interface is added on its
// own; TestWithParam would bring in a second Test base.
class BadFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsRefusedWithItsPathAndLeftUntouched) {
    GetParam().make(file_);
    // An ASSERT failing inside make returns from make alone, so this confirms that there is a file
    // to compare before going on.
    ASSERT_TRUE(fs::is_regular_file(file_));
    const std::string before = read_bytes(file_);
    // Taken after make, so a journal planted by the case is part of the listing and must still be
    // there after the refusal.
    const auto listing = entries(dir_.path());

    try {
        SettingsStore store(file_);
        FAIL() << "opened a bad file";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(read_bytes(file_), before);
    // No -wal, -shm or -journal file appeared next to it.
    EXPECT_EQ(entries(dir_.path()), listing);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, BadFileTest,
    ::testing::Values(
        BadFile{"Garbage", [](const fs::path& f) { write_bytes(f, random_bytes(8192, 1)); },
                "unrecognised header"},
        BadFile{"ShortGarbage", [](const fs::path& f) { write_bytes(f, "not a database"); },
                "bytes"},
        BadFile{"TextWithTheRightStart",
                [](const fs::path& f) {
                    // 16 + 4080 bytes make exactly one page of 4096. The length 16 includes the
                    // NUL that ends the magic, so only the fields after it are wrong.
                    write_bytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, 'z'));
                },
                "intact"},
        BadFile{"TruncatedStore",
                [](const fs::path& f) {
                    make_store(f);
                    // Cuts the store, which fills more than four pages, down to its first two. The
                    // header survives, so reading the start alone does not reveal the loss.
                    fs::resize_file(f, 8192);
                },
                "intact"},
        BadFile{"StoreWithAGarbledPage",
                [](const fs::path& f) {
                    make_store(f);
                    std::string bytes = read_bytes(f);
                    ASSERT_GT(bytes.size(), 4u * 4096);
                    // Overwrites bytes 12304 to 14303, inside the fourth page, and keeps the
                    // file's length. The first page stays valid, so the damage shows only when the
                    // later pages are examined.
                    bytes.replace(3 * 4096 + 16, 2000, random_bytes(2000, 2));
                    write_bytes(f, bytes);
                },
                "damaged"},
        BadFile{"ForeignDatabase", [](const fs::path& f) { make_foreign_database(f, false); },
                "not a settings database"},
        BadFile{"ForeignWalDatabase", [](const fs::path& f) { make_foreign_database(f, true); },
                "not a settings database"},
        // Only a journal that empties a one-page file marks a creation that never finished.
        BadFile{"StoreWithAJournalThatWouldEmptyIt",
                [](const fs::path& f) {
                    make_store(f);
                    // Playing this journal back would shrink a full store to zero pages. The store
                    // must be refused with its rows still in place.
                    write_bytes(f.string() + "-journal", journal_header(0));
                },
                "intact"},
        BadFile{"OnePageWithAJournalOfEarlierContent",
                [](const fs::path& f) {
                    write_bytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, 'z'));
                    // This journal records three pages before the change, so the file had content
                    // earlier and is not an unfinished creation. Starting afresh here would
                    // discard that content.
                    write_bytes(f.string() + "-journal", journal_header(3));
                },
                "intact"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SettingsStoreTest, UnusablePathsAreReportedWithThePath) {
    const struct {
        const char* name;
        fs::path path;
        // Run just before its case is opened, so each obstacle is in place only when it is needed.
        std::function<void()> prepare;
        const char* reason;
    } cases[] = {
        {"directory instead of the file", file_, [&] { fs::create_directory(file_); },
         "is a directory"},
        {"parent is a regular file", dir_.path() / "plain" / "settings.db",
         [&] { write_bytes(dir_.path() / "plain", "x"); }, "cannot be examined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        try {
            SettingsStore store(c.path);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(c.path.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}

// What an earlier version left when killed during its first open, which created the store in
// place: the first page (whole, torn or not yet written) and the journal that empties it again.
TEST_F(SettingsStoreTest, CreationKilledByAnEarlierVersionOpensFresh) {
    const std::string page_start = std::string("SQLite format 3\0", 16) + "\x10\x00\x02\x02";
    const struct {
        const char* name;
        std::string first_page;
    } cases[] = {
        {"whole first page", page_start + std::string(4096 - page_start.size(), '\0')},
        {"torn first page", page_start + std::string(1000, '\x7f')},
        {"nothing written yet", std::string(4096, '\0')},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(file_, c.first_page);
        // The journal stands beside each variant of the first page, and all four must lead to the
        // same result: an empty store that takes new values.
        write_bytes(file_.string() + "-journal", journal_header(0));
        {
            SettingsStore store(file_);
            EXPECT_FALSE(store.has_key("laps"));
            store.set_int("laps", 4);
        }
        EXPECT_EQ(SettingsStore(file_).get_int("laps"), 4);
        // The old journal must be gone too; left behind, it could be played back over the new
        // store.
        EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"settings.db"});
        fs::remove(file_);
    }
}

// A creator locks its temporary file while it works: a locked one is someone's creation in
// progress, an unlocked one a killed creator's leftover.
TEST_F(SettingsStoreTest, TemporaryFileOfACreationIsLeftOnlyWhileItsCreatorLives) {
    const fs::path temporary = file_.string() + ".creating";
    SettingsStore(file_).set_int("laps", 5);
    // Random content cannot pass for a store, so the value 5 read below can only come from the
    // real file.
    write_bytes(temporary, random_bytes(4096, 3));
    write_bytes(temporary.string() + "-wal", random_bytes(4096, 4));
    {
        // An flock belongs to the open file description, so a lock taken here also conflicts with
        // another open of the file in this same process. The test can thus play the other creator.
        const int held = ::open(temporary.c_str(), O_RDWR);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        // The lock is released only after this line, on the same thread, so opening an existing
        // store must not wait for it.
        EXPECT_EQ(SettingsStore(file_).get_int("laps"), 5);
        EXPECT_TRUE(fs::exists(temporary));
        ::close(held);
    }
    EXPECT_EQ(SettingsStore(file_).get_int("laps"), 5);
    // With the lock gone, the open before this has to remove the temporary file as well as its
    // -wal companion.
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"settings.db"});

    // A first open waits for a creation in progress and then uses what it made (here nothing).
    fs::remove(file_);
    // O_CREAT is needed because the open above has just removed the leftover.
    const int held = ::open(temporary.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Closing the last descriptor releases the lock, which lets the waiting open on the main
    // thread go ahead.
    std::thread creator([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(held);
    });
    const auto start = std::chrono::steady_clock::now();
    // A StoreError is caught here so that the join below is still reached; destroying a thread
    // that was not joined ends the process.
    try {
        SettingsStore(file_).set_int("laps", 6);
    } catch (const StoreError& error) {
        ADD_FAILURE() << error.what();
    }
    creator.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(SettingsStore(file_).get_int("laps"), 6);
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"settings.db"});
}

TEST(StoreFailure, IsWordedByItsCause) {
    // Pairs a SQLite result code with the system error number, where 0 means there is none. The
    // number can sharpen the wording: SQLITE_READONLY alone reads "read-only", but with EACCES it
    // reads "permission denied". expected is a fragment, not the whole message.
    const struct {
        int code;
        int system_errno;
        const char* expected;
    } cases[] = {
        {SQLITE_FULL, ENOSPC, "the disk is full"},
        {SQLITE_FULL, 0, "the disk is full"},
        {SQLITE_IOERR_WRITE, ENOSPC, "the disk is full"},
        {SQLITE_IOERR_FSYNC, EDQUOT, "the disk is full"},
        {SQLITE_READONLY, 0, "read-only"},
        {SQLITE_READONLY_DIRECTORY, 0, "read-only"},
        {SQLITE_CANTOPEN, EROFS, "the file system is read-only"},
        {SQLITE_IOERR_WRITE, EROFS, "the file system is read-only"},
        {SQLITE_CANTOPEN, EACCES, "permission denied"},
        {SQLITE_READONLY, EACCES, "permission denied"},
        {SQLITE_PERM, 0, "permission denied"},
        {SQLITE_CANTOPEN, ENOENT, "cannot be opened"},
        {SQLITE_IOERR_READ, EIO, "cannot be read or written"},
        {SQLITE_IOERR_WRITE, EFBIG, "largest size allowed"},
        {SQLITE_BUSY, 0, "locked by another process"},
        {SQLITE_NOMEM, 0, "out of memory"},
        {SQLITE_CORRUPT, 0, "not an intact settings database"},
        {SQLITE_NOTADB, 0, "not an intact settings database"},
        // A stale error number says nothing about a damaged file.
        {SQLITE_CORRUPT, ENOSPC, "not an intact settings database"},
        {SQLITE_READONLY_ROLLBACK, 0, "not an intact settings database"},
    };
    for (const auto& c : cases) {
        const std::string what = describe_store_failure(c.code, c.system_errno, "sqlite says");
        EXPECT_NE(what.find(c.expected), std::string::npos)
            << c.code << "/" << c.system_errno << ": " << what;
        EXPECT_NE(what.find("sqlite says"), std::string::npos) << what;
        // Checked in both directions: damage must be named when it is the cause and must not be
        // named otherwise, so a full disk never reads as a broken file.
        const bool damaged = what.find("intact") != std::string::npos;
        EXPECT_EQ(damaged, std::string(c.expected).find("intact") != std::string::npos) << what;
    }
}

// Runs `body` in a child with a small file system of its own mounted at `mount_point` (a
// private mount namespace, entered through a user namespace when not privileged). Returns the
// child's exit status, or 77 when this machine allows no such namespace.
int with_small_file_system(const fs::path& mount_point, const std::function<int()>& body) {
    fs::create_directories(mount_point);
    const pid_t child = ::fork();
    if (child < 0) return 77;
    if (child == 0) {
        // A privileged process gets its mount namespace directly. Others first need a user
        // namespace in which they count as root.
        if (::unshare(CLONE_NEWNS) != 0) {
            // Read before entering the user namespace, where the ids appear unmapped until the
            // maps are written. For user 1000 the line is "0 1000 1": id 0 inside stands for 1000
            // outside, for a range of one.
            const std::string uid = "0 " + std::to_string(::getuid()) + " 1";
            const std::string gid = "0 " + std::to_string(::getgid()) + " 1";
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
            // The kernel refuses an unprivileged gid_map until setgroups is denied, so this comes
            // first. Each temporary stream closes at the end of its statement, which delivers the
            // text in time.
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << uid;
            std::ofstream("/proc/self/gid_map") << gid;
        }
        // Mounts are made private first so that the 256 KiB tmpfs does not spread to the parent's
        // namespace. It disappears with the child, so nobody has to unmount it.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=256k") != 0) {
            ::_exit(77);
        }
        try {
            ::_exit(body());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            ::_exit(2);
        }
    }
    int status = 0;
    // -1 marks a child that was killed by a signal or could not be waited for, which no exit
    // status can be confused with.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The child's exit status: 0 when the failure names the path and this cause, not damage.
int reported_as(const std::function<void()>& action, const fs::path& file, const char* cause) {
    try {
        action();
        std::fprintf(stderr, "no failure\n");
        return 1;
    } catch (const StoreError& error) {
        const std::string what = error.what();
        std::string lower = what;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool worded = lower.find(cause) != std::string::npos &&
                            what.find(file.string()) != std::string::npos &&
                            what.find("intact") == std::string::npos;
        // Setting QD_SHOW_STORE_ERRORS prints the message even when it is worded as expected, so
        // the wording can be read by eye.
        if (!worded || std::getenv("QD_SHOW_STORE_ERRORS"))
            std::fprintf(stderr, "%s\n", what.c_str());
        return worded ? 0 : 1;
    }
}

TEST_F(SettingsStoreTest, FullDiskIsReportedAsSuchAndKeepsTheLastValue) {
    const fs::path small = dir_.path() / "small";
    const fs::path file = small / "settings.db";
    // The status tells what went wrong: 1 for a missing or badly worded failure, 2 for an
    // unexpected exception, 3 for a lost value, 4 for leftovers of a failed creation.
    const int status = with_small_file_system(small, [&] {
        SettingsStore store(file);
        store.set_string("name", "before");
        const int result = reported_as(
            [&] {
                // Each value is 64 KiB, so the 256 KiB file system is full after a few rounds and
                // the loop is sure to fail long before its 100th.
                for (int i = 0; i < 100; ++i)
                    store.set_string("name " + std::to_string(i), std::string(64 * 1024, 'n'));
            },
            file, "the disk is full");
        // Read through the store that met the error and through a new one, so both the live
        // connection and the file must have kept the value.
        if (store.get_string("name") != "before" ||
            SettingsStore(file).get_string("name") != "before") {
            return 3;
        }
        // Nor can a first open on a full disk pass for damage.
        const fs::path other = small / "other" / "settings.db";
        if (result != 0) return result;
        // Braces are needed: SettingsStore(other); would declare a variable named other instead of
        // opening that path.
        const int first_open = reported_as([&] { SettingsStore{other}; }, other, "full");
        // Nothing of the failed creation is left to fill the disk further.
        return first_open != 0 || fs::is_empty(other.parent_path()) ? first_open : 4;
    });
    if (status == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(status, 0);
}

TEST_F(SettingsStoreTest, ReadOnlyFileSystemIsReportedAsSuch) {
    const fs::path small = dir_.path() / "small";
    const fs::path file = small / "settings.db";
    const int status = with_small_file_system(small, [&] {
        // The store is created while the file system is still writable and closed at the end of
        // the statement; a file left open for writing would make the read-only remount fail as
        // busy.
        SettingsStore(file).set_int("laps", 1);
        if (::mount(nullptr, small.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return 77;
        }
        // Here the parent folder is missing too, and since it cannot be created, the error must
        // still name this path and the read-only cause.
        const fs::path missing = small / "new" / "settings.db";
        const int existing = reported_as([&] { SettingsStore{file}; }, file, "read-only");
        return existing != 0 ? existing
                             : reported_as([&] { SettingsStore{missing}; }, missing, "read-only");
    });
    if (status == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(status, 0);
}

// Root writes regardless of permissions, so these only run for other accounts.
TEST_F(SettingsStoreTest, ReadOnlyFileOrFolderIsReportedAsSuch) {
    const struct {
        const char* name;
        fs::path chmod;
    } cases[] = {{"read-only file", file_}, {"read-only folder", dir_.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make_store(file_);
        fs::permissions(c.chmod, fs::perms::owner_write, fs::perm_options::remove);
        // Asks the system whether the change has any effect, which also covers privileged accounts
        // other than root.
        if (::access(c.chmod.c_str(), W_OK) == 0)
            GTEST_SKIP() << "permissions do not apply to root";
        try {
            // Refused when opened, not at the first set.
            SettingsStore store(file_);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(file_.string()), std::string::npos) << what;
            EXPECT_EQ(what.find("intact"), std::string::npos) << what;
            // Either wording is accepted, since the cause may surface as a read-only database or
            // as a refused access.
            EXPECT_TRUE(what.find("read-only") != std::string::npos ||
                        what.find("permission denied") != std::string::npos)
                << what;
        }
        // Deleting a file needs write permission on its folder, which the second case took away,
        // so the permission returns before the removal.
        fs::permissions(c.chmod, fs::perms::owner_write, fs::perm_options::add);
        fs::remove(file_);
    }
}

TEST_F(SettingsStoreTest, FileWithoutReadPermissionIsReported) {
    make_store(file_);
    // No permission needs restoring afterwards, because deleting the file depends on its folder
    // and not on the file's own mode.
    fs::permissions(file_, fs::perms::none);
    if (::access(file_.c_str(), R_OK) == 0) GTEST_SKIP() << "permissions do not apply to root";
    try {
        SettingsStore store(file_);
        FAIL() << "opened";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos);
    }
}

}  // namespace
}  // namespace engine

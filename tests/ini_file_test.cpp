// The storage files: what they read as, even when damaged, and that a write either
// lands whole or leaves the old file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/ini_file.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test gets its own temporary folder. The helpers read and write raw bytes without going
// through IniFile, so a mistake in its reader cannot hide one in its writer.
struct IniFileTest : ::testing::Test {
    bs::testing::TempDir folder{"ini"};
    // Initialised from folder, which therefore has to be declared first.
    const std::string dir = folder.path();

    std::string pathOf(const std::string& name) const { return dir + "/" + name; }
    // The temporary stream closes at the end of the statement, so the bytes are on disk when put
    // returns. Binary mode keeps line ends as given.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(pathOf(name), std::ios::binary) << bytes;
    }
    // A missing file also gives an empty string, so a test that must tell the two apart asks
    // exists.
    std::string get(const std::string& name) const {
        std::ifstream in(pathOf(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return fs::exists(pathOf(name)); }
};

TEST_F(IniFileTest, MissingFileReadsFallbacksAndFirstCommitCreatesIt) {
    IniFile file = IniFile::open(dir, "save1");
    EXPECT_EQ(file.path(), dir + "/save1");
    EXPECT_EQ(file.number("save1", "global.maxstage", 1), 1);
    EXPECT_FALSE(file.has("save1", "global.maxstage"));

    file.setNumber("save1", "global.maxstage", 5);
    file.setNumber("save1", "ax0", 32);
    file.setNumber("save1", "zbx12", -64);
    file.setNumber("bug2save", "global.clear31", 2.5);
    EXPECT_EQ(file.number("save1", "global.maxstage", 1), 5);  // seen before the commit
    ASSERT_TRUE(file.commit());
    // Sections and keys appear in the order in which they were first set, and whole numbers have
    // no decimal point.
    EXPECT_EQ(get("save1"),
              "[save1]\nglobal.maxstage=5\nax0=32\nzbx12=-64\n[bug2save]\nglobal.clear31=2.5\n");

    // A second object proves that the values come from the file and not from the first object's
    // memory.
    IniFile again = IniFile::open(dir, "save1");
    EXPECT_EQ(again.number("save1", "global.maxstage", 1), 5);
    EXPECT_EQ(again.number("save1", "zbx12", 0), -64);
    EXPECT_EQ(again.number("bug2save", "global.clear31", 0), 2.5);
    EXPECT_TRUE(again.has("save1", "ax0"));
}

// An edit touches only the bytes it needs. The two spaces before the old 3 stay before the new 4,
// the trailing spaces after ax0=32 survive, and the new key goes before the note and the blank
// line that end its section.
TEST_F(IniFileTest, WritingKeepsEveryOtherLineAsItWas) {
    put("save1",
        "; made by hand\n"
        "[save1]\n"
        "anum = 2\n"
        "ax0=32   \n"
        "global.maxstage =  3\n"
        "  # a note\n"
        "\n"
        "[other]\n"
        "strange line without equals\n"
        "x=1\n");
    IniFile file = IniFile::open(dir, "save1");
    file.setNumber("save1", "global.maxstage", 4);  // existing: only its value changes
    file.setNumber("save1", "global.cleara1", 1);   // new: after the last key of its section
    file.setNumber("other", "y", 0.5);
    file.setNumber("zzz", "k", 7);  // new section: at the end
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(get("save1"),
              "; made by hand\n"
              "[save1]\n"
              "anum = 2\n"
              "ax0=32   \n"
              "global.maxstage =  4\n"
              "global.cleara1=1\n"
              "  # a note\n"
              "\n"
              "[other]\n"
              "strange line without equals\n"
              "x=1\n"
              "y=0.5\n"
              "[zzz]\n"
              "k=7\n");
}

TEST_F(IniFileTest, LineEndsAndByteOrderMarkSurviveAWrite) {
    const struct {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"crlf", "[s]\r\na=1\r\n", "[s]\r\na=2\r\nb=3\r\n[t]\r\nc=4\r\n"},
        {"bom", "\xEF\xBB\xBF[s]\na=1\n", "\xEF\xBB\xBF[s]\na=2\nb=3\n[t]\nc=4\n"},
        {"no final newline", "[s]\na=1", "[s]\na=2\nb=3\n[t]\nc=4\n"},
        {"empty file", "", "[s]\na=2\nb=3\n[t]\nc=4\n"},
        {"key as last line, blank after", "[s]\na=1\n\n", "[s]\na=2\nb=3\n\n[t]\nc=4\n"},
    };
    // Every case gets the same three edits: a changed or new key, an added key and a new section.
    // Added lines take the file's own line end, so the CRLF file gets CRLF throughout, and a last
    // line without an end gets one before anything follows it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put("f.ini", c.before);
        IniFile file = IniFile::open(dir, "f.ini");
        file.setNumber("s", "a", 2);
        file.setNumber("s", "b", 3);
        file.setNumber("t", "c", 4);
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(get("f.ini"), c.after);
    }
}

// The first k of the first [s] is the one that counts, so 9 replaces the 1 while k=2 and k=3 stay.
// The new n joins the first [s] after its last key, although j is found only in the second.
TEST_F(IniFileTest, DuplicatesAreReadAndWrittenAtTheirFirstPlace) {
    put("f", "[s]\nk=1\nk=2\n[t]\nx=1\n[s]\nk=3\nj=4\n");
    IniFile file = IniFile::open(dir, "f");
    EXPECT_EQ(file.number("s", "k", 0), 1);
    EXPECT_EQ(file.number("s", "j", 0), 4);  // a repeated section adds its keys
    file.setNumber("s", "k", 9);
    file.setNumber("s", "n", 5);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(get("f"), "[s]\nk=9\nk=2\nn=5\n[t]\nx=1\n[s]\nk=3\nj=4\n");
    EXPECT_EQ(IniFile::open(dir, "f").number("s", "k", 0), 9);
}

TEST_F(IniFileTest, CommitWritesOnlyWhenSomethingChanged) {
    // The quoted 5 reads as the number 5, so setting 5 is no change and leaves the quotes alone.
    // Setting 6 replaces the whole value, quotes included.
    put("f", "[s]\nk = \"5\"\n");
    IniFile file = IniFile::open(dir, "f");
    fs::remove(pathOf("f"));  // any write would bring it back
    EXPECT_TRUE(file.commit());
    file.setNumber("s", "k", 5);  // reads as 5 already
    EXPECT_TRUE(file.commit());
    EXPECT_FALSE(exists("f"));

    file.setNumber("s", "k", 6);
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(get("f"), "[s]\nk = 6\n");
}

// setNumber drops what could not be read back: NaN and infinity are no values to the reader, "a=b"
// would split at its first equals sign, a line break would cut the line in two, ";k" would become
// a comment and the space of " s" would be trimmed. Nothing is left pending, so commit succeeds
// and the file stays as it was.
TEST_F(IniFileTest, ValuesThatCannotBeStoredAreRefused) {
    put("f", "[s]\nk=1\n");
    IniFile file = IniFile::open(dir, "f");
    file.setNumber("s", "k", NAN);
    file.setNumber("s", "k", INFINITY);
    file.setNumber("s", "", 1);
    file.setNumber("s", "a=b", 1);
    file.setNumber("s", "a\nb", 1);
    file.setNumber("s", ";k", 1);
    file.setNumber("s]", "k", 1);
    file.setNumber("", "k", 1);
    file.setNumber(" s", "k", 1);
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(get("f"), "[s]\nk=1\n");
    EXPECT_EQ(file.number("s", "k", 0), 1);
}

// What a damaged or hand-edited file reads as. Every case asks for section "s",
// key "k"; kFallback means the reader must fall back.
constexpr double kFallback = -12345;

// One file and what its k must read as. The expected value also decides what has must answer, so
// no case may really store kFallback.
struct BadInput {
    std::string name, bytes;
    double expected;
};

// Only plain decimal numbers count: exponents, hexadecimal, nan, inf and anything after the number
// fall back. A value beyond a double's range falls back too, rather than becoming infinity or
// zero. A broken header such as "[t" still ends the section before it, so the k=5 after it does
// not belong to s. With lone CRs the whole file is one line, a header with junk behind it. The s
// suffix on some strings keeps their NUL bytes, at which a plain literal would end.
std::vector<BadInput> badInputs() {
    // 1,048,576 characters, to show that very long lines, keys and values are read correctly and
    // not cut at some buffer size.
    const std::string megabyte(1 << 20, 'x');
    return {
        {"plain", "[s]\nk=5\n", 5},
        {"spaces round the value", "[s]\nk=  7 \n", 7},
        {"spaces round '=' and key", "[s]\n\t k \t=\t 7\n", 7},
        {"spaces round section name", "  [ s ]  \nk=7\n", 7},
        {"quoted", "[s]\nk=\"5\"\n", 5},
        {"quoted with spaces", "[s]\nk= \" 5 \" \n", 5},
        {"decimal fraction", "[s]\nk=2.25\n", 2.25},
        {"leading point", "[s]\nk=.5\n", 0.5},
        {"trailing point", "[s]\nk=5.\n", 5},
        {"plus sign", "[s]\nk=+3\n", 3},
        {"minus sign", "[s]\nk=-3\n", -3},
        {"minus zero", "[s]\nk=-0\n", 0},
        {"leading zeros", "[s]\nk=007\n", 7},
        {"CRLF", "[s]\r\nk=5\r\n", 5},
        {"byte-order mark", "\xEF\xBB\xBF[s]\nk=5\n", 5},
        {"truncated after the value", "[s]\nk=5", 5},
        {"duplicate key: first wins", "[s]\nk=1\nk=2\n", 1},
        {"duplicate key: first is junk", "[s]\nk=x\nk=2\n", kFallback},
        {"duplicate section", "[s]\n[t]\nk=1\n[s]\nk=2\n", 2},
        {"exponent", "[s]\nk=1e308\n", kFallback},
        {"small exponent", "[s]\nk=5e0\n", kFallback},
        {"nan", "[s]\nk=nan\n", kFallback},
        {"NaN", "[s]\nk=NaN\n", kFallback},
        {"inf", "[s]\nk=inf\n", kFallback},
        {"minus infinity", "[s]\nk=-infinity\n", kFallback},
        {"trailing junk", "[s]\nk=12abc\n", kFallback},
        {"inline comment", "[s]\nk=5 ; note\n", kFallback},
        {"empty value", "[s]\nk=\n", kFallback},
        {"spaces only", "[s]\nk=   \n", kFallback},
        {"empty quotes", "[s]\nk=\"\"\n", kFallback},
        {"unbalanced quote", "[s]\nk=\"5\n", kFallback},
        {"single quotes", "[s]\nk='5'\n", kFallback},
        {"hexadecimal", "[s]\nk=0x10\n", kFallback},
        {"decimal comma", "[s]\nk=1,5\n", kFallback},
        {"two points", "[s]\nk=1.2.3\n", kFallback},
        {"sign apart", "[s]\nk=- 5\n", kFallback},
        {"two signs", "[s]\nk=+-5\n", kFallback},
        {"only a point", "[s]\nk=.\n", kFallback},
        {"too large for a double", "[s]\nk=1" + std::string(400, '0') + "\n", kFallback},
        {"too small for a double", "[s]\nk=0." + std::string(400, '0') + "1\n", kFallback},
        {"NUL after the value", "[s]\nk=5\0\n"s, kFallback},
        {"NUL in the header", "[s\0]\nk=5\n"s, kFallback},
        {"NUL lines around", "\0\0\n[s]\nk=5\n\0\n"s, 5},
        {"0xFF value", "[s]\nk=\xFF\n", kFallback},
        {"0xFF lines around", "\xFF\xFE\xFF\n[s]\n\xFF\nk=5\n\xFF", 5},
        {"only NULs", std::string(4096, '\0'), kFallback},
        {"empty file", "", kFallback},
        {"key before any section", "k=5\n[s]\n", kFallback},
        {"key in another section", "[t]\nk=5\n", kFallback},
        {"section name differs in case", "[S]\nk=5\n", kFallback},
        {"key differs in case", "[s]\nK=5\n", kFallback},
        {"commented out with ;", "[s]\n;k=5\n", kFallback},
        {"commented out with #", "[s]\n# k=5\n", kFallback},
        {"no '='", "[s]\nk 5\n", kFallback},
        {"header cut short", "[s]\n[t\nk=5\n", kFallback},
        {"junk after header", "[s]\n[t] x\nk=5\n", kFallback},
        {"empty header", "[s]\n[]\nk=5\n", kFallback},
        {"truncated in the header", "[s", kFallback},
        {"truncated in the key", "[s]\nk", kFallback},
        {"megabyte lines around", megabyte + "\n[s]\n" + megabyte + "\nk=5\n" + megabyte, 5},
        {"megabyte of spaces before the value", "[s]\nk=" + std::string(1 << 20, ' ') + "5\n", 5},
        {"megabyte of digits", "[s]\nk=" + std::string(1 << 20, '9') + "\n", kFallback},
        {"megabyte of leading zeros", "[s]\nk=" + std::string(1 << 20, '0') + "5\n", 5},
        {"megabyte key", "[s]\n" + megabyte + "k=1\nk=5\n", 5},
        {"lone CR line ends", "[s]\rk=5\r", kFallback},
    };
}

TEST_F(IniFileTest, DamagedFilesReadAsTheTableSays) {
    for (const auto& c : badInputs()) {
        SCOPED_TRACE(c.name);
        put("f", c.bytes);
        const IniFile file = IniFile::open(dir, "f");
        const double got = file.number("s", "k", kFallback);
        EXPECT_EQ(got, c.expected);
        // -0.0 equals 0, so the comparison above cannot see the sign; "k=-0" must read as plain
        // zero.
        EXPECT_FALSE(std::signbit(got) && got == 0);
        // A key whose value is no number counts as absent: has is true exactly when number finds a
        // value.
        EXPECT_EQ(file.has("s", "k"), c.expected != kFallback);
    }
}

TEST_F(IniFileTest, WritingIntoADamagedFileKeepsItsBytes) {
    // Junk, NULs, a value that is no number and a last line without its line end.
    const std::string bytes = "\xFF\xFE\n[s]\n\0junk\0\nk=abc\n\xFF"s;
    put("f", bytes);
    IniFile file = IniFile::open(dir, "f");
    file.setNumber("s", "k", 5);
    file.setNumber("s", "n", 1);
    ASSERT_TRUE(file.commit());
    // k=abc reads as the fallback, yet it is still the line that gets the new value. The junk line
    // after k counts as part of the section, so n goes behind it, and that unfinished line first
    // gets a line end so that the two do not run together.
    EXPECT_EQ(get("f"), "\xFF\xFE\n[s]\n\0junk\0\nk=5\n\xFF\nn=1\n"s);
}

// A pipe or a folder reads as empty, and commit must refuse it before it writes anything. Renaming
// a finished temporary over the pipe would turn it into an ordinary file.
TEST_F(IniFileTest, ThingsThatAreNotFilesReadAsEmptyAndAreNeverReplaced) {
    ASSERT_EQ(mkfifo(pathOf("pipe").c_str(), 0644), 0);  // reading it would block forever
    fs::create_directory(pathOf("folder"));
    for (const char* name : {"pipe", "folder"}) {
        SCOPED_TRACE(name);
        IniFile file = IniFile::open(dir, name);
        EXPECT_EQ(file.number("s", "k", 3), 3);
        file.setNumber("s", "k", 1);
        EXPECT_FALSE(file.commit());
        EXPECT_FALSE(fs::is_regular_file(pathOf(name)));
        EXPECT_FALSE(exists(std::string(name) + ".tmp"));
    }
}

TEST_F(IniFileTest, AnOversizedFileReadsAsEmptyAndIsReplaced) {
    put("f", "[s]\nk=5\n");
    // One byte over 64 MiB, or 67,108,865 bytes. The start still holds a valid k=5, so the
    // fallback of 3 below shows that the file is rejected as a whole and not read in part. Unlike
    // a pipe it is a regular file, so commit may replace it.
    fs::resize_file(pathOf("f"), (64u << 20) + 1);  // sparse: cheap to make
    IniFile file = IniFile::open(dir, "f");
    EXPECT_EQ(file.number("s", "k", 3), 3);
    file.setNumber("s", "k", 1);
    ASSERT_TRUE(file.commit());
    // "[s]\nk=1\n" is 8 bytes. The size is asserted first, so that a failure does not load and
    // print 64 MiB.
    ASSERT_EQ(fs::file_size(pathOf("f")), 8u);
    EXPECT_EQ(get("f"), "[s]\nk=1\n");
}

TEST_F(IniFileTest, CommitIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    put("save1", "[save1]\nk=1\n");
    // Made after put, which needs to write into the folder.
    bs::testing::ReadOnlyFolder readOnly(dir);
    // Permission bits do not stop every user, root for one; the commit would then succeed and the
    // test would show nothing.
    if (!readOnly.holds()) GTEST_SKIP() << "this file system lets this user write anyway";
    IniFile file = IniFile::open(dir, "save1");
    file.setNumber("save1", "k", 2);
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(get("save1"), "[save1]\nk=1\n");
    EXPECT_FALSE(exists("save1.tmp"));
}

TEST_F(IniFileTest, CommitOnAFullDiskFailsAndKeepsTheOldFile) {
    // 113 bytes, more than the limit of 64 set below, so the old content could not survive a
    // rewrite in place.
    const std::string old = "[save1]\nk=1\n" + std::string(100, ';') + "\n";
    put("save1", old);
    IniFile file = IniFile::open(dir, "save1");
    // Adds ax0=0 to ax99=3168, so the new text is far longer than the limit too and the write has
    // to break off.
    for (int i = 0; i < 100; ++i) file.setNumber("save1", "ax" + std::to_string(i), 32 * i);

    // A file size limit makes writes fail part way, as a full disk does.
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, because an ordinary process cannot raise its hard limit
    // again.
    small.rlim_cur = 64;
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error that commit can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool committed = file.commit();
    // Put back before any check, because the limit holds for every file the process writes,
    // including the test's own output when that goes to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(committed);
    EXPECT_EQ(get("save1"), old);
    EXPECT_FALSE(exists("save1.tmp"));
    ASSERT_TRUE(file.commit());  // the change is still pending and lands once there is room
    EXPECT_EQ(IniFile::open(dir, "save1").number("save1", "ax99", 0), 32 * 99);
}

// A fresh file starts empty whatever the path holds, so its commit drops the old sections. It also
// writes when nothing was set, whereas an opened file without changes is left alone.
TEST_F(IniFileTest, AFreshFileIsWrittenWholeOverWhatWasThere) {
    put("old.ini", "[other]\nkept=1\n");
    IniFile fresh = IniFile::fresh(dir, "old.ini");
    EXPECT_FALSE(fresh.has("other", "kept"));  // never read
    fresh.setNumber("map", "anum", 2);
    ASSERT_TRUE(fresh.commit());
    EXPECT_EQ(get("old.ini"), "[map]\nanum=2\n");
    // Even with nothing set, the path then holds an empty file.
    ASSERT_TRUE(IniFile::fresh(dir, "old.ini").commit());
    EXPECT_EQ(get("old.ini"), "");
    EXPECT_FALSE(fs::exists(pathOf("old.ini.tmp")));
}

TEST_F(IniFileTest, CommitIntoAMissingFolderFails) {
    // Opening in a folder that does not exist is no error and reads as empty. Only the commit
    // fails, and it does not create the folder.
    IniFile file = IniFile::open(dir + "/nowhere", "save1");
    file.setNumber("save1", "k", 2);
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(exists("nowhere"));
}

TEST_F(IniFileTest, ALeftoverTemporaryFromACrashConfusesNobody) {
    put("save1", "[save1]\nk=1\n");
    // These 22 bytes are longer than the 16 that the commit writes, so a temporary that was reused
    // without being emptied would leave its tail in save1.
    put("save1.tmp", "[save1]\nk=99\nhalf-writ");
    IniFile file = IniFile::open(dir, "save1");
    EXPECT_EQ(file.number("save1", "k", 0), 1);
    file.setNumber("save1", "j", 2);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(get("save1"), "[save1]\nk=1\nj=2\n");
    EXPECT_FALSE(exists("save1.tmp"));
}

// The reader refuses exponents, so none may be written: 1e20 is spelled out with all its zeros and
// 1e-7 becomes 0.0000001. Fractions take the fewest digits that still give the same double, and
// minus zero loses its sign.
TEST(FormatNumber, WholeNumbersPlainOthersShortest) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5, "5"},
        {-3, "-3"},
        {0, "0"},
        {-0.0, "0"},
        {31, "31"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.3333333333333333"},
        {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"},
        {123456789.125, "123456789.125"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, EveryFiniteValueReadsBackTheSame) {
    // Edge cases of the double format: the largest value, the smallest normal one, the smallest
    // above zero (5e-324), the next one after 1, and 1e23, which has no exact double.
    // 9007199254740993 is 2^53 + 1 and is already rounded to an even neighbour in the source.
    const double values[] = {1,
                             -1,
                             0.1,
                             1e-7,
                             1.0 / 3,
                             1e300,
                             -1e300,
                             DBL_MAX,
                             DBL_MIN,
                             5e-324,
                             1e23,
                             std::nextafter(1.0, 2.0),
                             9007199254740993.0,
                             -2.75};
    for (double v : values) {
        // None of the values is 0, so a parse that reported success without storing a result would
        // fail the comparison.
        double back = 0;
        ASSERT_TRUE(parseNumber(formatNumber(v), &back)) << formatNumber(v);
        EXPECT_EQ(back, v) << formatNumber(v);
    }
}

}  // namespace
}  // namespace bs

// Progress, slot count and settings as the lists, the goal flag and the settings
// screen store them, in a temporary storage folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/ini_file.h"
#include "shell/progress_records.h"
#include "shell/settings_store.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and a
// default GameState.
struct ProgressTest : ::testing::Test {
    // Declared before `dir`, which is initialised from it; members are built in the order of
    // declaration.
    bs::testing::TempDir folder{"progress"};
    const std::string dir = folder.path();
    GameState s;

    void put(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call reads it. An existing file is replaced.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    // Gives the raw bytes, so tests can check key order and number format too. A file that is not
    // there reads as an empty string.
    std::string get(const std::string& name) const {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::stringstream t;
        t << in.rdbuf();
        return t.str();
    }
    double stored(const std::string& file, const std::string& key, double fallback = -1) const {
        // The section is the file name up to its first dot: "bug2save.ini" gives "bug2save".
        // "save1" has no dot, so find() returns npos and the whole name is kept.
        const std::string section = file.substr(0, file.find('.'));
        // Opens the file anew, so the result is what reached the disk and not what `s` holds. The
        // default fallback of -1 tells a missing key from a stored 0.
        return IniFile::open(dir, file).number(section, key, fallback);
    }
    // A list opens, the player enters `stage` and reaches the flag.
    void clearStage(int mode, int stage) {
        s.mode = mode;
        // The mode must be set by now, as it picks the list to read. The read comes before the
        // clear so that the clear counts on from the stored values.
        readListProgress(dir, s);
        s.stage = stage;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(recordClear(dir, s));
    }
};

TEST_F(ProgressTest, FirstLaunchOpensEveryListOnStageOneWithNoClears) {
    const struct {
        int mode, stages;
    } lists[] = {{MODE_BUG, 4}, {MODE_NORMAL, 10}, {MODE_BUG2, 30}, {MODE_NORMAL2, 30}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.mode);
        s = GameState{};
        // Stale values from another list, which the read has to replace even though there is no
        // file.
        s.maxstage = 7;
        s.stagepage = 3;
        s.mode = l.mode;
        readListProgress(dir, s);
        EXPECT_EQ(s.maxstage, 1);
        // An entry must exist for each stage of the list, even at zero clears. Other tests use a
        // missing entry as the sign of a stage that was not loaded.
        for (int n = 1; n <= l.stages; ++n) EXPECT_EQ(s.clear.count(n), 1u) << n;
        for (int n = 1; n <= l.stages; ++n) EXPECT_EQ(s.clearOf(n), 0) << n;
        if (l.mode == MODE_BUG2) {
            EXPECT_EQ(s.stagepage, 0);
        }
    }
    s.loadnum = 5;
    readSlotCount(dir, s);
    EXPECT_EQ(s.loadnum, 1);
    s.bgmv = s.sfxv = 0.3;
    s.rate = 1;
    loadSettings(dir, s);
    EXPECT_EQ(s.bgmv, 1);
    EXPECT_EQ(s.sfxv, 1);
    EXPECT_EQ(s.rate, 0);
    EXPECT_TRUE(fs::is_empty(dir));  // reading never makes files
}

TEST_F(ProgressTest, ClearingTheLastBugStageOpensTheWholeSeries) {
    clearStage(MODE_BUG, 4);
    // The series has four stages, so clearing the last one moves both numbers one past its end, to
    // 5.
    EXPECT_EQ(s.stage, 5);
    EXPECT_EQ(s.maxstage, 5);
    EXPECT_EQ(s.clearOf(4), 1);
    EXPECT_EQ(stored("save1", "global.maxstage"), 5);
    EXPECT_EQ(stored("save1", "global.cleara4"), 1);

    // A blank state makes sure that the values checked next come from the file.
    s = GameState{};
    s.mode = MODE_BUG;
    readListProgress(dir, s);
    EXPECT_EQ(s.maxstage, 5);
    EXPECT_EQ(s.clearOf(4), 1);
}

TEST_F(ProgressTest, ReplayingAnEarlierStageRaisesOnlyItsCount) {
    clearStage(MODE_NORMAL, 1);
    clearStage(MODE_NORMAL, 2);
    clearStage(MODE_NORMAL, 1);
    // The replay moves on to stage 2 as any clear does, but the highest stage stays at the 3
    // reached by clearing stage 2.
    EXPECT_EQ(s.stage, 2);
    EXPECT_EQ(s.maxstage, 3);
    EXPECT_EQ(stored("save1", "global.maxstage2p"), 3);
    EXPECT_EQ(stored("save1", "global.clearb1"), 2);
    EXPECT_EQ(stored("save1", "global.clearb2"), 1);
}

TEST_F(ProgressTest, TheSharedFileSave1KeepsEachWritersKeysApart) {
    const std::string map =
        "[save1]\nviewx=0\nviewy=64\nbugtypesave=3\nanum=2\nax0=32\nay0=64\nax1=96\nay1=64\n"
        "eenum=0\nzbnum=1\nzbx0=320\nzby0=32\n";
    // The map goes in first, so the progress writers have to add to a section that already holds
    // foreign keys.
    put("save1", map);
    clearStage(MODE_BUG, 1);
    clearStage(MODE_NORMAL, 1);
    clearStage(MODE_NORMAL, 2);
    s.loadnum = 3;
    ASSERT_TRUE(storeSlotCount(dir, s));

    // The map's lines stand as they were, the progress keys follow them.
    EXPECT_EQ(get("save1"), map +
                                "global.maxstage=2\nglobal.cleara1=1\nglobal.maxstage2p=3\n"
                                "global.clearb1=1\nglobal.clearb2=1\nglobal.loadnum=3\n");

    // Saving the map again, as its writer does, leaves the progress alone.
    IniFile slot = IniFile::open(dir, "save1");
    // Only two of the map's keys change, and commit() must carry the others over, progress
    // included.
    slot.setNumber("save1", "anum", 1);
    slot.setNumber("save1", "ax0", 0);
    ASSERT_TRUE(slot.commit());
    s = GameState{};
    s.mode = MODE_BUG;
    readListProgress(dir, s);
    EXPECT_EQ(s.maxstage, 2);
    EXPECT_EQ(s.clearOf(1), 1);
    // The state is not reset between the two lists, so the second read has to replace the bug
    // list's highest stage of 2 with 3.
    s.mode = MODE_NORMAL;
    readListProgress(dir, s);
    EXPECT_EQ(s.maxstage, 3);
    EXPECT_EQ(s.clearOf(2), 1);
    readSlotCount(dir, s);
    EXPECT_EQ(s.loadnum, 3);
}

TEST_F(ProgressTest, TheTwoLaterSeriesUseTheSameKeysInFilesOfTheirOwn) {
    clearStage(MODE_BUG2, 1);
    clearStage(MODE_NORMAL2, 1);
    clearStage(MODE_NORMAL2, 2);
    // Comparing the whole text also shows that no other key or section was written.
    EXPECT_EQ(get("bug2save.ini"), "[bug2save]\nglobal.maxstage=2\nglobal.clear1=1\n");
    EXPECT_EQ(get("normal2save.ini"),
              "[normal2save]\nglobal.maxstage=3\nglobal.clear1=1\nglobal.clear2=1\n");
    EXPECT_FALSE(fs::exists(dir + "/save1"));
}

TEST_F(ProgressTest, TheEndlessSeriesRunsOnToAPageTheListNeverLoaded) {
    // Stages 31 and 61 each open a new page and hold counts of their own, 7 and 9, so it shows
    // which pages have been read.
    put("bug2save.ini",
        "[bug2save]\nglobal.maxstage=30\nglobal.clear30=1\nglobal.clear31=7\n"
        "global.clear60=2\nglobal.clear61=9\n");
    s.mode = MODE_BUG2;
    readListProgress(dir, s);
    EXPECT_EQ(s.stagepage, 0);
    EXPECT_EQ(s.clear.count(31), 0u);  // page 0 is stages 1 to 30

    // Stage 30 is the last of page 0, so its clear leads to stage 31, whose count is not in memory
    // yet.
    s.stage = 30;
    ASSERT_TRUE(recordClear(dir, s));
    EXPECT_EQ(s.stage, 31);
    EXPECT_EQ(s.maxstage, 31);
    EXPECT_EQ(s.clearOf(30), 2);
    EXPECT_EQ(s.clearOf(31), 7);  // read ahead while the file was open
    EXPECT_EQ(stored("bug2save.ini", "global.maxstage"), 31);

    // A clear of stage 31 now counts on from the stored 7.
    ASSERT_TRUE(recordClear(dir, s));
    EXPECT_EQ(stored("bug2save.ini", "global.clear31"), 8);
    EXPECT_EQ(s.clearOf(32), 0);

    // Next time the list opens on the page holding stage 32.
    s = GameState{};
    s.mode = MODE_BUG2;
    readListProgress(dir, s);
    EXPECT_EQ(s.stagepage, 1);
    EXPECT_EQ(s.clearOf(31), 8);
    EXPECT_EQ(s.clearOf(60), 2);
    EXPECT_EQ(s.clear.count(61), 0u);

    // A page turn reads the page asked for, wherever the highest stage lies.
    s.stagepage = 2;
    // With the highest stage at 32, the default read would go back to page 1. AsSet keeps page 2,
    // stages 61 to 90.
    readListProgress(dir, s, BugPage::AsSet);
    EXPECT_EQ(s.stagepage, 2);
    EXPECT_EQ(s.maxstage, 32);
    EXPECT_EQ(s.clearOf(61), 9);
    // Stage 90 has no stored key, yet gets an entry because it is the last stage of the loaded
    // page.
    EXPECT_EQ(s.clear.count(90), 1u);
}

TEST_F(ProgressTest, PagesFollowTheHighestStageWhateverItHolds) {
    const struct {
        double maxstage;
        int page;
    } cases[] = {{1, 0},  {30, 0},  {30.5, 0}, {31, 1},  {60, 1},
                 {61, 2}, {0.5, 0}, {-40, 0},  {301, 10}};
    // Pages hold 30 stages and count from 0: stage 301 has 300 before it, hence page 10. A
    // fraction such as 30.5 stays on the page of stage 30, and values below 1 fall on page 0.
    for (const auto& c : cases) EXPECT_EQ(pageHolding(c.maxstage), c.page) << c.maxstage;
    EXPECT_EQ(firstStageOfPage(0), 1);
    EXPECT_EQ(firstStageOfPage(1), 31);
    // A page far out still leaves room for every stage number on it and one more.
    const int last = firstStageOfPage(pageHolding(1e300));
    EXPECT_GT(last, 1);
    EXPECT_LE(last, INT_MAX - 30);
}

TEST_F(ProgressTest, StoredValuesAreUsedAsReadButNaNNeverGetsIn) {
    put("save1",
        "[save1]\nglobal.maxstage=3.5\nglobal.cleara2=2.5\nglobal.cleara3=nan\n"
        "global.maxstage2p=inf\nglobal.loadnum=2.5\n");
    s.mode = MODE_BUG;
    readListProgress(dir, s);
    EXPECT_EQ(s.maxstage, 3.5);
    EXPECT_EQ(s.clearOf(2), 2.5);
    EXPECT_EQ(s.clearOf(3), 0);
    // The count goes from 2.5 to 3.5, with the fraction kept. The highest stage would become 3,
    // which is below the stored 3.5.
    s.stage = 2;
    ASSERT_TRUE(recordClear(dir, s));
    EXPECT_EQ(s.maxstage, 3.5);  // not below 3, so not raised
    EXPECT_EQ(stored("save1", "global.cleara2"), 3.5);
    // Now the next stage is 4, above 3.5, so the highest stage is raised. The count read as nan
    // started at 0 and becomes 1.
    s.stage = 3;
    ASSERT_TRUE(recordClear(dir, s));
    EXPECT_EQ(stored("save1", "global.maxstage"), 4);
    EXPECT_EQ(stored("save1", "global.cleara3"), 1);

    s.mode = MODE_NORMAL;
    readListProgress(dir, s);
    // The stored infinity is not taken either; the list falls back to stage 1, as with no key.
    EXPECT_EQ(s.maxstage, 1);
    readSlotCount(dir, s);
    EXPECT_EQ(s.loadnum, 2.5);
}

TEST_F(ProgressTest, ACustomMapClearStoresNothing) {
    s.mode = MODE_CUSTOM;
    s.stage = 3;
    s.maxstage = 2;
    // The result is true although nothing is written: having nothing to store is not a failure.
    EXPECT_TRUE(recordClear(dir, s));
    EXPECT_EQ(s.stage, 3);
    EXPECT_EQ(s.maxstage, 2);
    EXPECT_TRUE(s.clear.empty());
    // Reading in this mode leaves the state alone too, rather than resetting the highest stage to
    // 1.
    readListProgress(dir, s);
    EXPECT_EQ(s.maxstage, 2);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ProgressTest, AFailedWriteKeepsTheClearInMemory) {
    const std::string nowhere = dir + "/missing";
    s.mode = MODE_NORMAL2;
    s.stage = 4;
    // The folder does not exist, so the save fails. The state must still move on, so that play
    // continues with the clear counted.
    EXPECT_FALSE(recordClear(nowhere, s));
    EXPECT_EQ(s.stage, 5);
    EXPECT_EQ(s.maxstage, 5);
    EXPECT_EQ(s.clearOf(4), 1);
}

TEST_F(ProgressTest, SettingsGoToTheirOwnFiles) {
    // "save1" and "save1.ini" share the section name [save1] but are separate files, so saving
    // volumes must leave the progress alone.
    put("save1", "[save1]\nglobal.maxstage=4\n");
    s.bgmv = 0.25;
    // A stored 0 must come back as 0 and not as the default volume of 1.
    s.sfxv = 0;
    ASSERT_TRUE(saveVolumes(dir, s));
    // Takes no state: the call itself means rated and stores 1.
    ASSERT_TRUE(saveRated(dir));
    EXPECT_EQ(get("save1.ini"), "[save1]\nglobal.bgmv=0.25\nglobal.sfxv=0\nglobal.flashsoft=0\n");
    EXPECT_EQ(get("option.ini"), "[option]\nglobal.rate=1\n");
    EXPECT_EQ(get("save1"), "[save1]\nglobal.maxstage=4\n");

    GameState fresh;
    loadSettings(dir, fresh);
    EXPECT_EQ(fresh.bgmv, 0.25);
    EXPECT_EQ(fresh.sfxv, 0);
    EXPECT_EQ(fresh.rate, 1);
}

TEST_F(ProgressTest, OutOfRangeVolumesAreUsedAsRead) {
    put("save1.ini", "[save1]\nglobal.bgmv=3\nglobal.sfxv=-0.5\n");
    put("option.ini", "[option]\nglobal.rate=7\n");
    loadSettings(dir, s);
    // Nothing is clamped on loading, so code that uses these values can meet any number here.
    EXPECT_EQ(s.bgmv, 3);
    EXPECT_EQ(s.sfxv, -0.5);
    EXPECT_EQ(s.rate, 7);
}

TEST_F(ProgressTest, OurOwnSettingsKeysAreOnOnlyAtExactlyOne) {
    // Softened flashing and the warned flag: anything but 1 leaves flashing as made
    // and the warning to be shown.
    const struct {
        // Null stands for a file without the key.
        const char* stored;
        int on;
    } cases[] = {{"1", 1}, {"0", 0}, {"2", 0}, {"0.5", 0}, {"-1", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        const std::string value = c.stored ? c.stored : "";
        put("save1.ini", c.stored ? "[save1]\nglobal.flashsoft=" + value + "\n" : "");
        put("option.ini", c.stored ? "[option]\nglobal.flashwarned=" + value + "\n" : "");
        GameState read;
        loadSettings(dir, read);
        EXPECT_EQ(read.flashsoft, c.on) << value;
        EXPECT_EQ(read.flashwarned, c.on) << value;
    }
    s.flashsoft = 1;
    // The softened flashing is saved along with the volumes, while the warned flag has a call of
    // its own and goes to option.ini.
    ASSERT_TRUE(saveVolumes(dir, s));
    ASSERT_TRUE(saveFlashWarned(dir));
    GameState back;
    loadSettings(dir, back);
    EXPECT_EQ(back.flashsoft, 1);
    EXPECT_EQ(back.flashwarned, 1);
}

}  // namespace
}  // namespace bs

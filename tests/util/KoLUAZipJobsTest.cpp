// The zip jobs of the Zip library: how their setters fill the kit's commands, a round trip through
// the kit with progress and cancel, and members that would leave the destination.

#include "util/KoLUAZipJobs.h"

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace ziptest;

namespace {

#ifdef _WIN32
// The separator that SetDestination is expected to append; the destination cases below build both
// input and expectation from it, so one table holds on either platform.
const std::string kSep = "\\";
#else
const std::string kSep = "/";
#endif

// Records every report; answers 0 (cancel) at the report numbered m_nCancelAt.
template <class JOB>
class RecordingJob : public JOB {
public:
    // Each call appends its report before comparing, so the count is 1-based: with m_nCancelAt = 3
    // the third report gets 0. The default of -1 never equals a size, so a job left unset never
    // cancels.
    int OnProgress(LPCTSTR lpszItem, int nPercent, int nSelector) override {
        m_reports.push_back({nSelector, std::string(lpszItem)});
        m_percents.push_back(nPercent);
        return static_cast<int>(m_reports.size()) == m_nCancelAt ? 0 : 1;
    }
    // Pairs of selector and item name in the order the kit reported them; m_percents runs
    // parallel, one entry per report.
    std::vector<std::pair<int, std::string>> m_reports;
    std::vector<int> m_percents;
    int m_nCancelAt = -1;
};

// Copies a CStringList into a vector in head-to-tail order so it can be compared with EXPECT_EQ;
// GetNext returns the current element and moves pos on, and the loop ends when pos becomes null.
std::vector<std::string> Strings(const CStringList& list) {
    std::vector<std::string> strings;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        strings.push_back(std::string(list.GetNext(pos)));
    return strings;
}

// A fresh job is already set up to extract, with update and overwrite on and freshen and
// decryption off. With no pattern added, the file list is the empty string.
TEST(KoLUAUnzipFiles, ConstructionFillsTheExtractCommand) {
    CKoLUAUnzipFiles job;
    EXPECT_EQ(job.m_cmd.unzipStructSize, UNZIPCMD_STRUCT_SIZE);
    EXPECT_EQ(job.m_cmd.function, UNZIP_EXTRACT);
    EXPECT_EQ(job.m_cmd.updateFlag, 1);
    EXPECT_EQ(job.m_cmd.overWriteFlag, 1);
    EXPECT_EQ(job.m_cmd.freshenFlag, 0);
    EXPECT_EQ(job.m_cmd.decryptFlag, 0);
    EXPECT_EQ(job.BuildFileList(), "");
}

// Any run of trailing separators collapses to exactly one. For example, out followed by three
// separators comes back as out plus one, and a bare out gains one.
TEST(KoLUAUnzipFiles, DestinationEndsInExactlyOneSeparator) {
    const std::pair<std::string, std::string> cases[] = {
        {"out", "out" + kSep},
        {"out" + kSep, "out" + kSep},
        {"out" + kSep + kSep + kSep, "out" + kSep},
    };
    for (const auto& [input, expected] : cases) {
        CKoLUAUnzipFiles job;
        EXPECT_TRUE(job.SetDestination(input.c_str()));
        EXPECT_EQ(std::string(job.m_cmd.lpszDestination), expected) << input;
    }
}

// freshenFlag is forced to 1 first, so each row also proves that every mode clears it. Mode 1 sets
// update and overwrite, mode 2 only overwrite, and mode 0 or an unknown mode such as 7 leaves both
// off.
TEST(KoLUAUnzipFiles, OverwriteModesSetTheirFlags) {
    struct Case { int nMode, nUpdate, nOverwrite; };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 0, 1}, Case{7, 0, 0}}) {
        CKoLUAUnzipFiles job;
        job.m_cmd.freshenFlag = 1;
        job.SetOverwriteMode(c.nMode);
        EXPECT_EQ(job.m_cmd.freshenFlag, 0) << c.nMode;
        EXPECT_EQ(job.m_cmd.updateFlag, c.nUpdate) << c.nMode;
        EXPECT_EQ(job.m_cmd.overWriteFlag, c.nOverwrite) << c.nMode;
    }
}

// Every pattern is wrapped in double quotes, even one without blanks, and neighbours are separated
// by a single blank. The backslash and the case of TXT pass through unchanged.
TEST(KoLUAUnzipFiles, FilePatternsAreQuotedAndJoinedByOneBlank) {
    CKoLUAUnzipFiles job;
    job.AddFileSpec("a.txt");
    job.AddFileSpec("Sub Folder\\*.TXT");
    EXPECT_EQ(job.BuildFileList(), "\"a.txt\" \"Sub Folder\\*.TXT\"");
}

// A refused setter returns false, and the later Extract fails with a code naming that setting
// instead of running with what was left. The 300-character archive name gives ZK_BAD_NAME and the
// 100-character password gives ZK_BAD_PASSWORD.
TEST(KoLUAUnzipFiles, TooLongSettingsAreRefusedAndTheRunFails) {
    TempFolder work;
    MakeArchive(work / "a.zip", {{"a.txt", "a"}});
    const std::string longText(300, 'x');
    {
        CKoLUAUnzipFiles job;
        EXPECT_FALSE(job.SetZipFile(longText.c_str()));
        EXPECT_TRUE(job.SetDestination(work.Path().c_str()));
        EXPECT_EQ(job.Extract(), ZK_BAD_NAME);
    }
    {
        CKoLUAUnzipFiles job;
        EXPECT_TRUE(job.SetZipFile((work / "a.zip").c_str()));
        EXPECT_TRUE(job.SetDestination(work.Path().c_str()));
        EXPECT_FALSE(job.SetPassword(std::string(100, 'p').c_str()));
        EXPECT_EQ(job.Extract(), ZK_BAD_PASSWORD);
    }
    // Neither run wrote the member, although the second had a valid archive and destination.
    EXPECT_FALSE(FileExists(work / "a.txt"));
}

// The add command starts at compression factor 5 with both folder flags set, so folder names stay
// out unless asked for.
TEST(KoLUAZipFiles, SettersFillTheAddCommand) {
    CKoLUAZipFiles job;
    EXPECT_EQ(job.m_cmd.zipStructSize, ZIPCMD_STRUCT_SIZE);
    EXPECT_EQ(job.m_cmd.function, ZIP_ADD);
    EXPECT_EQ(job.m_cmd.compFactor, 5);
    EXPECT_EQ(job.m_cmd.noDirectoryNamesFlag, 1);
    EXPECT_EQ(job.m_cmd.noDirectoryEntriesFlag, 1);

    // Levels are clamped into 0 to 9, so -3 becomes 0 and 12 becomes 9, while 0 and 7 pass
    // unchanged. The same job is reused, so each row overwrites the last.
    for (const auto& [nLevel, nExpected] : {std::pair{-3, 0}, {12, 9}, {0, 0}, {7, 7}}) {
        job.SetCompressionLevel(nLevel);
        EXPECT_EQ(job.m_cmd.compFactor, nExpected) << nLevel;
    }

    job.SetIncludeFolderNames(TRUE);
    EXPECT_EQ(job.m_cmd.noDirectoryNamesFlag, 0);
    EXPECT_EQ(job.m_cmd.noDirectoryEntriesFlag, 0);
    EXPECT_EQ(job.m_cmd.wZipSubOptions & ZIP_SUB_RELATIVE_FOLDERS, ZIP_SUB_RELATIVE_FOLDERS);
    // Turning folder names off again sets noDirectoryNamesFlag back, but the relative-folders bit
    // stays set.
    job.SetIncludeFolderNames(FALSE);
    EXPECT_EQ(job.m_cmd.noDirectoryNamesFlag, 1);
    EXPECT_EQ(job.m_cmd.wZipSubOptions & ZIP_SUB_RELATIVE_FOLDERS, ZIP_SUB_RELATIVE_FOLDERS);

    // ClearFileSpecs empties the list, so only the pattern added after it is left, quoted.
    job.AddFileSpec("one");
    job.ClearFileSpecs();
    job.AddFileSpec("two words");
    EXPECT_EQ(job.BuildFileList(), "\"two words\"");
}

// Adds a small tree with a password, then extracts it again: contents, folders and reports.
TEST(KoLUAZipJobs, RoundTripWithPasswordFolderNamesAndReports) {
    TempFolder work;
    WriteFileBytes(work / "in/top.txt", TextBytes(5000, 3));
    WriteFileBytes(work / "in/Sub Folder/inner.bin", NoiseBytes(3000, 4));
    {
        // The add job lives in its own block and is gone before the archive is listed and
        // extracted.
        RecordingJob<CKoLUAZipFiles> add;
        ASSERT_TRUE(add.SetZipFile((work / "out.zip").c_str()));
        add.SetIncludeFolderNames(TRUE);
        add.SetRecurse(TRUE);
        add.SetPassword("s3cret");
        add.AddFileSpec((work / "in").c_str());
        ASSERT_EQ(add.Add(), ZK_OK);
        // The first report of an add is a status report (selector 0), and every percent stays
        // within 0 to 100.
        ASSERT_FALSE(add.m_reports.empty());
        EXPECT_EQ(add.m_reports.front().first, 0);
        for (int nPercent : add.m_percents)
            EXPECT_TRUE(nPercent >= 0 && nPercent <= 100);
    }
    std::vector<std::string> names;
    // Entry order in the archive is not part of the contract, so the names are sorted before
    // comparing. Folders appear as their own entries ending in a slash, and every name starts at
    // in, the folder given as pattern, rather than at its full path.
    ASSERT_EQ(ListAll(work / "out.zip", names), ZK_OK);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"in/", "in/Sub Folder/", "in/Sub Folder/inner.bin",
                                               "in/top.txt"}));

    RecordingJob<CKoLUAUnzipFiles> extract;
    ASSERT_TRUE(extract.SetZipFile((work / "out.zip").c_str()));
    ASSERT_TRUE(extract.SetDestination((work / "x").c_str()));
    // Writing a file under x before the run means the destination folder already exists when
    // Extract starts.
    WriteFileBytes(work / "x/placeholder", "");
    extract.SetRecurse(TRUE);
    extract.SetUseFolderNames(TRUE);
    extract.SetPassword("s3cret");
    // With recursion and folder names on, the pattern *.* reaches both members, and each is
    // written under its stored path.
    extract.AddFileSpec("*.*");
    ASSERT_EQ(extract.Extract(), ZK_OK);
    EXPECT_EQ(ReadFileBytes(work / "x/in/top.txt"), TextBytes(5000, 3));
    EXPECT_EQ(ReadFileBytes(work / "x/in/Sub Folder/inner.bin"), NoiseBytes(3000, 4));
    // Each member gets a status report (selector 0) and a progress report (selector 1), both
    // carrying its stored name with forward slashes.
    bool bSawStatus = false, bSawProgress = false;
    for (const auto& [nSelector, item] : extract.m_reports) {
        bSawStatus |= nSelector == 0 && item == "in/top.txt";
        bSawProgress |= nSelector == 1 && item == "in/top.txt";
    }
    EXPECT_TRUE(bSawStatus && bSawProgress);
}

// With folder names off, d/e/deep.txt is written straight into the destination, and the archive's
// folder entry d makes no folder there.
TEST(KoLUAZipJobs, WithoutFolderNamesEveryFileLandsInTheDestination) {
    TempFolder work;
    MakeArchive(work / "a.zip", {{"d", "", 0, "", true}, {"d/e/deep.txt", "deep"}, {"top.txt", "t"}});
    WriteFileBytes(work / "x/placeholder", "");
    CKoLUAUnzipFiles job;
    job.SetZipFile((work / "a.zip").c_str());
    job.SetDestination((work / "x").c_str());
    job.SetRecurse(TRUE);
    job.SetUseFolderNames(FALSE);
    ASSERT_EQ(job.Extract(), ZK_OK);
    EXPECT_EQ(ReadFileBytes(work / "x/deep.txt"), "deep");
    EXPECT_EQ(ReadFileBytes(work / "x/top.txt"), "t");
    EXPECT_FALSE(FileExists(work / "x/d"));
}

TEST(KoLUAZipJobs, AHookAnswerOfZeroEndsTheRunEarly) {
    TempFolder work;
    MakeArchive(work / "a.zip", {{"1.txt", "one"}, {"2.txt", "two"}, {"3.txt", "three"}});
    WriteFileBytes(work / "x/placeholder", "");
    RecordingJob<CKoLUAUnzipFiles> extract;
    extract.SetZipFile((work / "a.zip").c_str());
    extract.SetDestination((work / "x").c_str());
    // Reports of the first member: its status and its progress; the second member's status stops.
    extract.m_nCancelAt = 3;
    // Only failure is required, not a particular code; the first member, whose two reports both
    // got 1, is complete on disk.
    EXPECT_NE(extract.Extract(), ZK_OK);
    EXPECT_EQ(ReadFileBytes(work / "x/1.txt"), "one");
    EXPECT_FALSE(FileExists(work / "x/2.txt"));
    EXPECT_FALSE(FileExists(work / "x/3.txt"));

    WriteFileBytes(work / "in/a.txt", "a");
    RecordingJob<CKoLUAZipFiles> add;
    add.SetZipFile((work / "b.zip").c_str());
    add.AddFileSpec((work / "in/a.txt").c_str());
    // Cancelling at the first report of an add also makes Add fail.
    add.m_nCancelAt = 1;
    EXPECT_NE(add.Add(), ZK_OK);
}

// Names that would leave the destination are refused and listed; the other members are written.
TEST(KoLUAZipJobs, RefusesAndListsMembersOutsideTheDestination) {
    // The marker and each replacement are all nine characters long, so patching the raw bytes
    // keeps every stored name length and every offset in the archive valid.
    TempFolder work;
    const std::string marker = "QQQQQQQQQ";
    const std::string hostile[] = {"../../../", "..\\..\\..\\", "C:\\temp\\x", "/tmp/kvx/"};
    for (const std::string& replacement : hostile) {
        SCOPED_TRACE(replacement);
        MakeArchive(work / "slip.zip", {{marker + "evil.txt", "evil"}, {"good.txt", "good"}});
        // Two replacements are expected because a ZIP file stores each member name twice: once in
        // its local header and once in the central directory.
        ASSERT_EQ(PatchFile(work / "slip.zip", marker, replacement), 2);
        WriteFileBytes(work / "x/y/placeholder", "");
        CKoLUAUnzipFiles job;
        job.SetZipFile((work / "slip.zip").c_str());
        job.SetDestination((work / "x/y").c_str());
        job.SetRecurse(TRUE);
        // One refused member turns the whole run into ZK_BAD_NAME, yet good.txt is still
        // extracted. The refused list holds the patched name exactly as stored.
        EXPECT_EQ(job.Extract(), ZK_BAD_NAME);
        EXPECT_EQ(Strings(job.GetRefusedMembers()), std::vector<std::string>{replacement + "evil.txt"});
        EXPECT_EQ(ReadFileBytes(work / "x/y/good.txt"), "good");
        // evil.txt must not appear at any of the three levels that the climb could reach from x/y.
        EXPECT_FALSE(FileExists(work / "evil.txt"));
        EXPECT_FALSE(FileExists(work / "x/evil.txt"));
        EXPECT_FALSE(FileExists(work / "x/y/evil.txt"));
    }
}

} // namespace

// The internet transfers' progress texts and status codes: the result map of both libraries, the
// meter percent, the size text at its unit borders and the status-dialog texts with full and
// with empty captions.
#include "scriptlib/system/TransferProgressText.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <string>

#include "core/ScriptGlobals.h"

namespace {

// Fills every download caption with a short English word, so that the expected texts below show
// where each caption lands.
CDownloadCaptions EnglishCaptions()
{
    CDownloadCaptions captions;
    captions.strBytes = "B";
    captions.strMegabytes = "MB";
    captions.strKilobytes = "KB";
    captions.strDownloading = "Downloading";
    captions.strSaving = "Saving";
    captions.strFrom = "from";
    captions.strEstimatedTimeLeft = "Time left:";
    captions.strKBPerSec = "KB/s";
    return captions;
}

TEST(TransferProgressText, ResultsMapToEachLibrarysStatuses)
{
    // For HTTP, results 1 to 9 become 2500 to 2508 and 12 to 19 become 2510 to 2517, while 10 and
    // 11 stay as they are. For FTPWI only 1, 2, 5, 7, 8, 9 and 11 are mapped, 11 going to 2509,
    // and the rest pass through. Values outside 1 to 19, such as 0, 20, -1 or 2500, pass through
    // both.
    const struct {
        int nResult;
        int nHTTP;
        int nFTPWI;
    } cases[] = {
        {0, 0, 0},        {1, 2500, 2500},  {2, 2501, 2501},  {3, 2502, 3},    {4, 2503, 4},
        {5, 2504, 2504},  {6, 2505, 6},     {7, 2506, 2506},  {8, 2507, 2507}, {9, 2508, 2508},
        {10, 10, 10},     {11, 11, 2509},   {12, 2510, 12},   {13, 2511, 13},  {14, 2512, 14},
        {15, 2513, 15},   {16, 2514, 16},   {17, 2515, 17},   {18, 2516, 18},  {19, 2517, 19},
        {20, 20, 20},     {-1, -1, -1},     {2500, 2500, 2500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapTransferResult(TransferLibrary::HTTP, c.nResult), c.nHTTP) << c.nResult;
        EXPECT_EQ(MapTransferResult(TransferLibrary::FTPWI, c.nResult), c.nFTPWI) << c.nResult;
    }
}

TEST(TransferProgressText, CallbackStatusReplacesTheMappedResult)
{
    // A nonzero callback status wins over the result; with 0 the mapped result is given, so HTTP
    // result 9 gives 2508, as in the map above.
    const struct {
        TransferLibrary library;
        int nCallbackStatus;
        int nResult;
        int nStatus;
    } cases[] = {
        {TransferLibrary::HTTP, 0, 9, 2508},        // cancelled by the exit request
        {TransferLibrary::HTTP, 1027, 9, 1027},     // the callback answered false
        {TransferLibrary::FTPWI, 1028, 9, 1028},    // the callback raised an error
        {TransferLibrary::FTPWI, 1029, 9, 1029},    // no function at the callback's place
        {TransferLibrary::HTTP, 0, 17, 2515},
        {TransferLibrary::FTPWI, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransferStatus(c.library, c.nCallbackStatus, c.nResult), c.nStatus) << c.nCallbackStatus;
}

// The percent is done * 100 / total, truncated: 199 of 200 gives 99, and it is 0 whenever the
// total is 0, even when bytes are done. The UINT64_MAX rows expect 100 and 49, which done * 100
// kept in 64 bits would not give, since it wraps.
TEST(TransferProgressText, PercentTruncatesAndIsZeroWithoutTotal)
{
    const struct {
        std::uint64_t nDone;
        std::uint64_t nTotal;
        std::uint32_t nPercent;
    } cases[] = {
        {0, 0, 0},    {10, 0, 0},     {0, 200, 0},  {50, 200, 25},
        {199, 200, 99}, {200, 200, 100}, {UINT64_MAX, UINT64_MAX, 100}, {UINT64_MAX / 2, UINT64_MAX, 49},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransferPercent(c.nDone, c.nTotal), c.nPercent) << c.nDone << "/" << c.nTotal;
}

TEST(TransferProgressText, SizeTextUnitFollowsTheTotal)
{
    // The unit is chosen from the total alone and applied to both numbers: up to 1024 bytes it is
    // whole bytes, up to 1048576 kilobytes with one decimal, and above that megabytes. So 524288
    // done of 1048577 reads 0.5 MB.
    const CDownloadCaptions english = EnglishCaptions();
    // Default-constructed captions are empty, yet the blank before each unit remains, as the last
    // two rows show.
    const CDownloadCaptions empty;
    const struct {
        std::uint64_t nDone;
        std::uint64_t nTotal;
        // A reference member is enough here because english and empty outlive the array.
        const CDownloadCaptions& captions;
        const char* pszText;
    } cases[] = {
        {0, 0, english, "0 B/0 B"},
        {512, 1024, english, "512 B/1024 B"},  // exactly 1024 stays in bytes
        {1024, 1025, english, "1.0 KB/1.0 KB"},
        {1048576, 1048576, english, "1024.0 KB/1024.0 KB"},  // exactly 1 MiB stays in kilobytes
        {524288, 1048577, english, "0.5 MB/1.0 MB"},
        {5368709120ULL, 10737418240ULL, english, "5120.0 MB/10240.0 MB"},  // beyond 32 bits
        {3, 10, empty, "3 /10 "},
        {2048, 4096, empty, "2.0 /4.0 "},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(TransferSizeText(c.nDone, c.nTotal, c.captions).GetString(), c.pszText) << c.pszText;
}

TEST(TransferProgressText, DownloadStatusDialogTexts)
{
    CTransferProgress progress;
    progress.nTotal = 2048;
    progress.nDone = 1024;
    progress.dRate = 1.5;
    progress.strTimeLeft = "00:42";

    const CDownloadCaptions english = EnglishCaptions();
    // The status text puts the rate with two decimals before the KB/s caption, and the message
    // joins the time-left caption, the time and the size text; 1024 of 2048 gives a meter of 50.
    CLUAStatusDlgReport report = DownloadStatusDlgReport(english, "file.zip", "example.test", progress);
    EXPECT_STREQ(report.strTitle.GetString(), "Downloading");
    EXPECT_TRUE(report.bStatusText);
    EXPECT_STREQ(report.strStatusText.GetString(), "Saving file.zip from example.test (1.50 KB/s)");
    EXPECT_TRUE(report.bMessage);
    EXPECT_STREQ(report.strMessage.GetString(), "Time left: 00:42 (1.0 KB/2.0 KB)");
    EXPECT_TRUE(report.bMeterPos);
    EXPECT_EQ(report.dMeterPos, 50.0);

    // A report with a status text shows that text as the message.
    progress.strStatus = "Connecting...";
    report = DownloadStatusDlgReport(english, "file.zip", "example.test", progress);
    EXPECT_STREQ(report.strMessage.GetString(), "Connecting...");

    // Without captions the numbers, brackets and slash remain.
    progress.strStatus.Empty();
    progress.nTotal = 0;
    progress.nDone = 0;
    progress.strTimeLeft = "00:00";
    report = DownloadStatusDlgReport(CDownloadCaptions(), "file.zip", "example.test", progress);
    EXPECT_STREQ(report.strTitle.GetString(), "");
    // Each empty caption leaves its neighbouring blanks, hence the leading blank and the double
    // blank between file and host.
    EXPECT_STREQ(report.strStatusText.GetString(), " file.zip  example.test (1.50 )");
    EXPECT_STREQ(report.strMessage.GetString(), " 00:00 (0 /0 )");
    EXPECT_EQ(report.dMeterPos, 0.0);
}

TEST(TransferProgressText, SizeQueryStatusDialogTexts)
{
    CSizeQueryCaptions captions;
    captions.strFrom = "from";
    captions.strReading = "Reading";
    captions.strQuerying = "Querying";
    // The last argument becomes the message unchanged, and the meter is turned on at 0.
    const CLUAStatusDlgReport report = SizeQueryStatusDlgReport(captions, "big.iso", "ftp.test", "Resolving...");
    EXPECT_STREQ(report.strTitle.GetString(), "Querying");
    EXPECT_STREQ(report.strStatusText.GetString(), "Reading big.iso from ftp.test");
    EXPECT_STREQ(report.strMessage.GetString(), "Resolving...");
    EXPECT_TRUE(report.bMeterPos);
    EXPECT_EQ(report.dMeterPos, 0.0);

    const CLUAStatusDlgReport bare = SizeQueryStatusDlgReport(CSizeQueryCaptions(), "big.iso", "ftp.test", "x");
    EXPECT_STREQ(bare.strTitle.GetString(), "");
    EXPECT_STREQ(bare.strStatusText.GetString(), " big.iso  ftp.test");
}

// The captions come from _tblNotificationMessages under their keys; a missing key, or a table
// replaced by another value, gives empty captions.
TEST(TransferProgressText, CaptionsFromTheNotificationMessages)
{
    lua_State* L = luaL_newstate();
    ASSERT_NE(L, nullptr);
    CreateNotificationMessages(L);
    const struct {
        const char* pszKey;
        const char* pszText;
    } keys[] = {
        {"MSG_SIZE_BYTES", "bytes"},       {"MSG_SIZE_MEGABYTES", "MB"},     {"MSG_SIZE_KILOBYTES", "KB"},
        {"MSG_DOWNLOADING", "Downloading"}, {"MSG_SAVING", "Saving"},         {"MSG_FROM", "from"},
        {"MSG_ESTIMATED_TIME_LEFT", "Left"}, {"MSG_READING", "Reading"},
        {"MSG_QUERYING_INTERNET", "Querying"},
    };
    for (const auto& key : keys)
        SetNotificationMessage(L, key.pszKey, key.pszText);

    const CDownloadCaptions download = ReadDownloadCaptions(L);
    EXPECT_STREQ(download.strBytes.GetString(), "bytes");
    EXPECT_STREQ(download.strMegabytes.GetString(), "MB");
    EXPECT_STREQ(download.strKilobytes.GetString(), "KB");
    EXPECT_STREQ(download.strDownloading.GetString(), "Downloading");
    EXPECT_STREQ(download.strSaving.GetString(), "Saving");
    EXPECT_STREQ(download.strFrom.GetString(), "from");
    EXPECT_STREQ(download.strEstimatedTimeLeft.GetString(), "Left");
    EXPECT_STREQ(download.strKBPerSec.GetString(), "");  // not set: empty

    // Both caption sets read MSG_FROM, so one key fills strFrom in each.
    const CSizeQueryCaptions query = ReadSizeQueryCaptions(L);
    EXPECT_STREQ(query.strFrom.GetString(), "from");
    EXPECT_STREQ(query.strReading.GetString(), "Reading");
    EXPECT_STREQ(query.strQuerying.GetString(), "Querying");

    // The global is overwritten by a plain number rather than removed, so the reader meets a value
    // of the wrong type instead of nil.
    lua_pushnumber(L, 7);
    lua_setglobal(L, "_tblNotificationMessages");
    EXPECT_STREQ(ReadSizeQueryCaptions(L).strQuerying.GetString(), "");
    lua_close(L);
}

}  // namespace

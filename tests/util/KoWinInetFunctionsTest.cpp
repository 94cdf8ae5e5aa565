// The Internet transfer object's portable rules: rate and time left, result codes, notification
// texts, content lengths and the error state.

#include "util/KoTransferRate.h"
#include "util/KoWinInetFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Piece {
    uint64_t nBytes;
    uint32_t nTick;
    bool bReport;
    double dRate;
    uint32_t nSecondsLeft;
    const char* pszTimeLeft;
};

struct RateCase {
    const char* pszName;
    uint64_t nTotal;
    uint32_t nStartTick;
    std::vector<Piece> pieces;
};

constexpr uint32_t kUnknown = KoTransferRate::kUnknown;

TEST(KoTransferRate, ReportsRateAndTimeLeft) {
    const RateCase cases[] = {
        {"first piece reports even right after the clock started, then once a second", 10000, 10,
         {{1024, 10, true, 0.0, 0, "00:00"},
          {1024, 500, false, 0.0, 0, ""},
          {1024, 1010, false, 0.0, 0, ""},
          {1024, 1011, true, 3072.0 / 1001.0, 1, "00:01"}}},
        {"no total: no estimate", 0, 5000,
         {{1024, 5000, true, 0.0, kUnknown, ""}, {2048, 7000, true, 2048.0 / 2000.0, kUnknown, ""}}},
        {"totals past 4 GiB and minutes past two digits", 10000000000ull, 1000,
         {{1000, 1000, true, 0.0, 0, "00:00"}, {1000, 3000, true, 0.5, 9999998, "166666:38"}}},
        {"the tick counter wraps", 4048, 0xFFFFFF00u,
         {{1024, 0xFFFFFF00u, true, 0.0, 0, "00:00"}, {1024, 0x300u, true, 1.0, 1, "00:01"}}},
        {"more than the total arrived", 1000, 0,
         {{1024, 0, true, 0.0, 0, "00:00"}, {1024, 2000, true, 0.512, 0, "00:00"}}},
    };
    for (const auto& c : cases) {
        KoTransferRate rate;
        rate.Start(c.nTotal, c.nStartTick);
        uint64_t nDone = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const Piece& p = c.pieces[i];
            nDone += p.nBytes;
            SCOPED_TRACE(std::string(c.pszName) + ", piece " + std::to_string(i));
            EXPECT_EQ(rate.Update(p.nBytes, p.nTick), p.bReport);
            EXPECT_EQ(rate.m_nDone, nDone);
            if (!p.bReport)
                continue;
            EXPECT_DOUBLE_EQ(rate.m_dRate, p.dRate);
            EXPECT_EQ(rate.m_nSecondsLeft, p.nSecondsLeft);
            EXPECT_STREQ(rate.m_strTimeLeft, p.pszTimeLeft);
        }
    }
}

TEST(KoWinInetFunctions, StatusToResult) {
    const struct { int nStatus; int nResult; } cases[] = {
        {200, 0}, {400, 15}, {403, 16}, {404, 17}, {500, 18}, {503, 19},
        {201, 6}, {301, 6}, {401, 6}, {407, 6}, {502, 6}, {0, 6}, {-1, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(CKoWinInetFunctions::StatusToResult(c.nStatus), c.nResult) << c.nStatus;
}

TEST(KoWinInetFunctions, StatusNotificationTexts) {
    const struct { DWORD dwStatus; DWORD_PTR dwContext; const char* pszText; } cases[] = {
        {10, 2, "Resolving host name."}, {11, 2, "Host name resolved."},
        {20, 1, "Connecting to server."}, {21, 1, "Connected to server."},
        {50, 2, "Closing connection to server."}, {51, 2, "Connection closed with server."},
        {60, 4, "Creating handle."}, {60, 5, "Creating handle."}, {60, 2, nullptr},
        {70, 4, "Closing handle."}, {70, 5, "Closing handle."}, {70, 1, nullptr},
        {100, 2, "Request Complete.."}, {110, 2, "Redirecting."},
        {30, 2, nullptr}, {40, 2, nullptr}, {0, 4, nullptr}};
    for (const auto& c : cases) {
        const char* pszText = CKoWinInetFunctions::StatusNotificationText(c.dwStatus, c.dwContext);
        EXPECT_STREQ(pszText, c.pszText) << c.dwStatus << "/" << c.dwContext;
    }
}

TEST(KoWinInetFunctions, ContentLengthIn64Bits) {
    const struct { const char* pszValue; bool bFound; uint64_t nLength; } cases[] = {
        {"0", true, 0}, {"1024", true, 1024}, {"2147483648", true, 2147483648ull},
        {"5000000000", true, 5000000000ull}, {" 12 ", true, 12},
        {"18446744073709551615", true, 18446744073709551615ull}, {"18446744073709551616", false, 0},
        {"", false, 0}, {"-5", false, 0}, {"12abc", false, 0}, {"abc", false, 0}, {nullptr, false, 0}};
    for (const auto& c : cases) {
        uint64_t nLength = 99;
        EXPECT_EQ(CKoWinInetFunctions::ParseContentLength(c.pszValue, nLength), c.bFound)
            << (c.pszValue ? c.pszValue : "(null)");
        EXPECT_EQ(nLength, c.nLength) << (c.pszValue ? c.pszValue : "(null)");
    }
}

TEST(KoWinInetFunctions, StartStateAndErrorReset) {
    CKoWinInetFunctions inet;
    EXPECT_TRUE(inet.m_bProxyAutoDetection);
    EXPECT_TRUE(inet.m_bAllowDialogs);
    EXPECT_FALSE(inet.m_bIgnoreInvalidCertificate);
    EXPECT_FALSE(inet.m_bCancelled);
    EXPECT_EQ(inet.m_nHTTPStatus, 200);
    EXPECT_TRUE(inet.OnProgress(0, 0, 0.0, 0, CString(), CString("Initializing...")));

    inet.m_dwErrorNumber = 12029;
    inet.m_nHTTPStatus = 404;
    inet.m_strErrorText = "Incorrect HTTP status returned by server: 404";
    inet.m_strServerResponseText = "550 no";
    inet.m_dwServerResponseCode = 550;
    inet.m_createdFolders.AddHead("/a");
    inet.m_strURL = "http://host/file";
    inet.m_bCancelled = TRUE;
    inet.ResetErrorState();
    EXPECT_EQ(inet.m_dwErrorNumber, 0u);
    EXPECT_EQ(inet.m_nHTTPStatus, 200);
    EXPECT_TRUE(inet.m_strErrorText.IsEmpty());
    EXPECT_TRUE(inet.m_strServerResponseText.IsEmpty());
    EXPECT_EQ(inet.m_dwServerResponseCode, 0u);
    EXPECT_TRUE(inet.m_createdFolders.IsEmpty());
    // The attempt's URL and the cancel request outlive the reset.
    EXPECT_STREQ(inet.m_strURL, "http://host/file");
    EXPECT_TRUE(inet.m_bCancelled);
}

}  // namespace

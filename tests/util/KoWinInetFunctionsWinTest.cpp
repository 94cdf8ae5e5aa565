// The Internet transfer object over the system's internet API: error texts, the session's status
// notifications and the read loops, against a canned HTTP answer served on a loopback port.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/classlib/internet.h"
#include "util/KoWinInetFunctions.h"
#include "util/KoWinInetInternetSession_win.h"

namespace {

// Answers each of nAnswers connections with the same canned reply, after reading its request.
class CannedHttpAnswer {
public:
    CannedHttpAnswer(std::string strReply, int nAnswers) : m_strReply(std::move(strReply))
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        int nLength = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &nLength);
        m_nPort = ntohs(address.sin_port);
        ::listen(m_listener, 4);
        m_thread = std::thread([this, nAnswers] {
            for (int i = 0; i < nAnswers; ++i)
                AnswerOne();
        });
    }
    ~CannedHttpAnswer()
    {
        ::closesocket(m_listener);
        m_thread.join();
        ::WSACleanup();
    }
    INTERNET_PORT Port() const { return m_nPort; }

private:
    void AnswerOne()
    {
        SOCKET client = ::accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        std::string strRequest;
        char buffer[512];
        while (strRequest.find("\r\n\r\n") == std::string::npos) {
            const int n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            strRequest.append(buffer, static_cast<size_t>(n));
        }
        ::send(client, m_strReply.data(), static_cast<int>(m_strReply.size()), 0);
        ::shutdown(client, SD_SEND);
        ::closesocket(client);
    }

    std::string m_strReply;
    SOCKET m_listener = INVALID_SOCKET;
    INTERNET_PORT m_nPort = 0;
    std::thread m_thread;
};

std::string Reply(const std::string& strBody, bool bLength = true)
{
    std::string strReply = "HTTP/1.0 200 OK\r\nConnection: close\r\n";
    if (bLength)
        strReply += "Content-Length: " + std::to_string(strBody.size()) + "\r\n";
    return strReply + "\r\n" + strBody;
}

std::string Body(size_t nBytes)
{
    std::string strBody;
    for (size_t i = 0; i < nBytes; ++i)
        strBody += static_cast<char>('a' + i % 26);
    return strBody;
}

std::string ReadWhole(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Report {
    uint64_t nTotal;
    uint64_t nDone;
    std::string strTimeLeft;
    std::string strStatus;
};

// Records every report; cancels once nCancelAfter bytes were reported, or refuses the status texts.
class RecordingTransfer : public CKoWinInetFunctions {
public:
    bool OnProgress(uint64_t nTotal, uint64_t nDone, double, uint32_t, const CString& strTimeLeft,
                    const CString& strStatus) override
    {
        m_reports.push_back({nTotal, nDone, strTimeLeft.GetString(), strStatus.GetString()});
        if (m_nCancelAfter != 0 && nDone >= m_nCancelAfter)
            m_bCancelled = TRUE;
        return !(m_bRefuseStatus && !strStatus.IsEmpty());
    }
    std::vector<Report> m_reports;
    uint64_t m_nCancelAfter = 0;
    bool m_bRefuseStatus = false;
};

// One GET of "/file" on the loopback answer, read into pszDestination.
struct Transfer {
    int nSendResult = 0;
    int nReadResult = -1;
    BOOL bAbort = FALSE;
};

Transfer Download(RecordingTransfer& inet, INTERNET_PORT nPort, const char* pszDestination)
{
    Transfer transfer;
    int nResult = 0;
    CKoWinInetInternetSession* pSession = inet.CreateSession("", &inet, &nResult, CKoWinInetFunctions::kAgent,
                                                             CKoWinInetFunctions::contextDownload, 10);
    if (pSession == nullptr) {
        transfer.nSendResult = nResult;
        return transfer;
    }
    CHttpConnection* pConnection = nullptr;
    CHttpFile* pRequest = nullptr;
    try {
        pConnection = pSession->GetHttpConnection("127.0.0.1", nPort);
        LPCSTR acceptTypes[] = {"*/*", nullptr};
        pRequest = pConnection->OpenRequest(CHttpConnection::HTTP_VERB_GET, "/file", nullptr, 2, acceptTypes, nullptr,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE);
        pRequest->SendRequest();
        BOOL bFound = FALSE;
        const uint64_t nTotal = CKoWinInetFunctions::GetContentLength(pRequest, &bFound);
        transfer.nReadResult = inet.ReadToFile(pRequest, pszDestination, nTotal);
    } catch (const CInternetException& e) {
        inet.RecordInternetError(e);
        transfer.nSendResult = 3;
    }
    transfer.bAbort = pSession->m_bAbort;
    delete pRequest;
    delete pConnection;
    delete pSession;
    return transfer;
}

class WinInetTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szFolder[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szFolder);
        m_strFolder = std::string(szFolder) + "kv_inet_test_" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_strFolder.c_str(), nullptr);
        m_strTarget = m_strFolder + "\\target.bin";
        std::ofstream(m_strTarget, std::ios::binary) << "the old file";
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_strFolder, error);
    }
    // The names of the temporary files ("~kv*.tmp") left in the target's folder, or "" for none.
    std::string TemporariesLeft() const
    {
        std::string strNames;
        for (const auto& entry : std::filesystem::directory_iterator(m_strFolder)) {
            const std::string strName = entry.path().filename().string();
            if (strName.starts_with("~kv") && strName.ends_with(".tmp"))
                strNames += strName + " ";
        }
        return strNames;
    }

    std::string m_strFolder;
    std::string m_strTarget;
};

TEST_F(WinInetTransfer, WholeDownloadReplacesTheTarget)
{
    const struct { const char* pszName; size_t nBytes; bool bLength; } cases[] = {
        {"with a length", 5000, true}, {"without a length", 3000, false}, {"empty body", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string strBody = Body(c.nBytes);
        CannedHttpAnswer answer(Reply(strBody, c.bLength), 1);
        RecordingTransfer inet;
        const Transfer transfer = Download(inet, answer.Port(), m_strTarget.c_str());
        ASSERT_EQ(transfer.nSendResult, 0) << inet.m_dwErrorNumber;
        EXPECT_EQ(transfer.nReadResult, 0) << inet.m_strErrorText.GetString();
        EXPECT_EQ(ReadWhole(m_strTarget), strBody);
        EXPECT_EQ(TemporariesLeft(), "");
        // Start and end reports of the loop; the end one with done = total.
        std::vector<Report> loop;
        for (const Report& r : inet.m_reports)
            if (r.strStatus.empty())
                loop.push_back(r);
        ASSERT_GE(loop.size(), 2u);
        const uint64_t nTotal = c.bLength ? c.nBytes : 0;
        EXPECT_EQ(loop.front().nTotal, nTotal);
        EXPECT_EQ(loop.front().nDone, 0u);
        EXPECT_EQ(loop.front().strTimeLeft, "00:00");
        EXPECT_EQ(loop.back().nDone, nTotal);
        EXPECT_EQ(loop.back().strTimeLeft, "00:00");
    }
}

TEST_F(WinInetTransfer, CancelledDownloadKeepsTheOldFile)
{
    CannedHttpAnswer answer(Reply(Body(200000)), 1);
    RecordingTransfer inet;
    inet.m_nCancelAfter = 1;
    const Transfer transfer = Download(inet, answer.Port(), m_strTarget.c_str());
    ASSERT_EQ(transfer.nSendResult, 0) << inet.m_dwErrorNumber;
    EXPECT_EQ(transfer.nReadResult, CKoWinInetFunctions::resultCancelled);
    EXPECT_EQ(ReadWhole(m_strTarget), "the old file");
    EXPECT_EQ(TemporariesLeft(), "");
}

// The download writes into a file of its own beside the target: files that exist under other names,
// also ones a writer might pick for its temporary file, are neither reused nor removed, whether the
// download completes or is cancelled.
TEST_F(WinInetTransfer, DownloadLeavesEveryOtherFileAlone)
{
    const struct { const char* pszName; uint64_t nCancelAfter; int nResult; const char* pszTarget; } cases[] = {
        {"whole", 0, 0, "x"}, {"cancelled", 1, CKoWinInetFunctions::resultCancelled, "the old file"}};
    const std::string others[] = {m_strTarget + ".kvtmp", m_strTarget + ".tmp", m_strFolder + "\\~target.bin"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::ofstream(m_strTarget, std::ios::binary) << "the old file";
        for (const std::string& strOther : others)
            std::ofstream(strOther, std::ios::binary) << "someone else's";
        CannedHttpAnswer answer(Reply(c.nCancelAfter != 0 ? Body(200000) : "x"), 1);
        RecordingTransfer inet;
        inet.m_nCancelAfter = c.nCancelAfter;
        const Transfer transfer = Download(inet, answer.Port(), m_strTarget.c_str());
        ASSERT_EQ(transfer.nSendResult, 0) << inet.m_dwErrorNumber;
        EXPECT_EQ(transfer.nReadResult, c.nResult) << inet.m_strErrorText.GetString();
        EXPECT_EQ(ReadWhole(m_strTarget), c.pszTarget);
        for (const std::string& strOther : others)
            EXPECT_EQ(ReadWhole(strOther), "someone else's") << strOther;
        EXPECT_EQ(TemporariesLeft(), "");
    }
}

TEST_F(WinInetTransfer, RefusedStatusTextRaisesTheAbortFlag)
{
    CannedHttpAnswer answer(Reply("x"), 1);
    RecordingTransfer inet;
    inet.m_bRefuseStatus = true;
    const Transfer transfer = Download(inet, answer.Port(), m_strTarget.c_str());
    ASSERT_EQ(transfer.nSendResult, 0) << inet.m_dwErrorNumber;
    bool bStatusSeen = false;
    for (const Report& r : inet.m_reports)
        bStatusSeen = bStatusSeen || !r.strStatus.empty();
    EXPECT_TRUE(bStatusSeen);
    EXPECT_TRUE(transfer.bAbort);
}

TEST_F(WinInetTransfer, UnwritableDestinationAndMissingFile)
{
    RecordingTransfer inet;
    EXPECT_EQ(inet.ReadToFile(nullptr, m_strTarget.c_str(), 0), CKoWinInetFunctions::resultReadFailed);
    EXPECT_EQ(inet.ReadToMemory(nullptr, nullptr, 0), CKoWinInetFunctions::resultReadFailed);

    CannedHttpAnswer answer(Reply("body"), 1);
    const std::string strMissing = m_strFolder + "\\no such folder\\file.bin";
    const Transfer transfer = Download(inet, answer.Port(), strMissing.c_str());
    EXPECT_EQ(transfer.nReadResult, CKoWinInetFunctions::resultNoDestination);
    // The system's error and the first line of its text.
    EXPECT_EQ(inet.m_dwErrorNumber, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(inet.m_strErrorText.IsEmpty());
    EXPECT_EQ(inet.m_strErrorText.Find('\r'), -1);
    EXPECT_EQ(CKoWinInetFunctions::GetErrorText(ERROR_PATH_NOT_FOUND).Find(inet.m_strErrorText), 0);
}

TEST(WinInetErrorText, SystemAndInternetTexts)
{
    // The internet module's own table (this system's has no text for 12001, so 12002 is asked).
    EXPECT_STREQ(CKoWinInetFunctions::GetErrorText(12002).Left(11), "The request");
    EXPECT_FALSE(CKoWinInetFunctions::GetErrorText(5).IsEmpty());
    EXPECT_TRUE(CKoWinInetFunctions::GetErrorText(99999).IsEmpty());
}

TEST(WinInetConnectionState, FlagsHoldTheirBits)
{
    CKoWinInetFunctions inet;
    inet.m_dwLAN = 77;
    const BOOL bConnected = inet.GetConnectionState();
    EXPECT_TRUE(inet.m_dwLAN == 0 || inet.m_dwLAN == INTERNET_CONNECTION_LAN);
    if (!bConnected) {
        EXPECT_EQ(inet.m_dwLAN, 0u);
    }
}

}  // namespace

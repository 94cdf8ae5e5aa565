// Ko::CThread: the command channel, the start and the cooperative stop of a worker thread, and the
// sections shared by name.
#include "util/KoThread.h"

#include <chrono>
#include <map>
#include <string>
#include <system_error>

namespace Ko {

struct CThread::SyncSection {
    std::mutex mutex;
};

namespace {

// The shared sections by name; a section goes when the last started thread of its name ends.
std::mutex g_sectionsMutex;
std::map<std::string, std::weak_ptr<CThread::SyncSection>>& Sections()
{
    static std::map<std::string, std::weak_ptr<CThread::SyncSection>> sections;
    return sections;
}

// The thread bodies started and not yet finished, detached ones included.
std::mutex g_runningMutex;
std::condition_variable g_runningEnded;
int g_nRunning = 0;

void ChangeRunning(int nDelta)
{
    std::lock_guard<std::mutex> lock(g_runningMutex);
    g_nRunning += nDelta;
    if (g_nRunning == 0)
        g_runningEnded.notify_all();
}

}  // namespace

bool CThread::WaitForAllEnded(unsigned nTimeoutMs)
{
    std::unique_lock<std::mutex> lock(g_runningMutex);
    return g_runningEnded.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), [] { return g_nRunning == 0; });
}

CThread::CThread(const char* pszSyncName) : m_strSyncName(pszSyncName != nullptr ? pszSyncName : "") {}

CThread::~CThread()
{
    if (IsOwnThread()) {
        // The thread dropped the last owner reference: it is ending and touches nothing more.
        m_thread.detach();
        return;
    }
    int nExitCode = 0;
    if (Stop(&nExitCode, 10))
        return;
    if (m_bOwned) {
        // The body holds its owner (and so this object's owner) alive until it returns.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_thread.detach();
    } else {
        Stop(&nExitCode, -1);  // the body uses this object: wait for its end
    }
}

bool CThread::IsOwnThread() const
{
    return m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id();
}

void CThread::Start(std::shared_ptr<void> pOwner)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_bAlive)
        throw CThreadException(this, "Thread is already started!", 2);
    if (m_thread.joinable()) {
        // The previous run has ended; its thread is collected first.
        std::thread ended = std::move(m_thread);
        lock.unlock();
        if (ended.get_id() == std::this_thread::get_id())
            ended.detach();
        else
            ended.join();
        lock.lock();
        if (m_bAlive)
            throw CThreadException(this, "Thread is already started!", 2);
    }
    m_queue.clear();
    m_queue.push_back(kCommandStart);  // taken first: the thread waits for this lock to take it
    m_nRunState = kRunStateStarted;
    if (!m_strSyncName.IsEmpty()) {
        std::lock_guard<std::mutex> sections(g_sectionsMutex);
        std::weak_ptr<SyncSection>& entry = Sections()[std::string(m_strSyncName.GetString())];
        m_pSection = entry.lock();
        if (m_pSection == nullptr) {
            m_pSection = std::make_shared<SyncSection>();
            entry = m_pSection;
        }
    }
    m_bAlive = true;
    m_bOwned = pOwner != nullptr;
    ChangeRunning(1);
    try {
        m_thread = std::thread(ThreadStartRoutine, this, std::move(pOwner));
    } catch (const std::system_error& error) {
        ChangeRunning(-1);
        m_bAlive = false;
        m_pSection.reset();
        m_queue.clear();
        m_nRunState = kRunStateIdle;
        throw CThreadException(this, error.what(), 1);
    }
}

void CThread::ThreadStartRoutine(CThread* pThread, std::shared_ptr<void> pOwner)
{
    int nResult = -1;
    try {
        nResult = pThread->Run();
    } catch (...) {
        nResult = -1;  // nothing leaves the thread
    }
    {
        std::lock_guard<std::mutex> lock(pThread->m_mutex);
        pThread->m_bAlive = false;
        pThread->m_nExitCode = nResult;
        pThread->m_nRunState = kRunStateIdle;
        pThread->m_queue.clear();
        pThread->m_pSection.reset();
        pThread->m_ended.notify_all();
    }
    pOwner.reset();  // may destroy the owner and this object: nothing is touched afterwards
    ChangeRunning(-1);
}

bool CThread::Stop(int* pExitCode, int nPolls)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_bAlive) {
        PostLocked(kCommandStop);
        const auto ended = [this] { return !m_bAlive; };
        if (IsOwnThread()) {
            if (pExitCode != nullptr)
                *pExitCode = 259;  // a thread cannot wait for its own end
            return false;
        }
        if (nPolls < 0) {
            m_ended.wait(lock, ended);
        } else if (!m_ended.wait_for(lock, std::chrono::milliseconds(100) * nPolls, ended)) {
            if (pExitCode != nullptr)
                *pExitCode = 259;  // still active
            return false;
        }
    }
    if (pExitCode != nullptr)
        *pExitCode = m_nExitCode;
    std::thread ended = std::move(m_thread);
    lock.unlock();
    if (ended.joinable()) {
        if (ended.get_id() == std::this_thread::get_id())
            ended.detach();
        else
            ended.join();
    }
    return true;
}

void CThread::SendCommand(int nCommand)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bAlive)
        PostLocked(nCommand);
}

void CThread::PostLocked(int nCommand)
{
    if (nCommand == kCommandNone || (!m_queue.empty() && m_queue.back() == nCommand))
        return;
    m_queue.push_back(nCommand);
    m_wake.notify_one();
}

bool CThread::IsAlive() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bAlive;
}

int CThread::GetExitCode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nExitCode;
}

int CThread::WaitForCommand(unsigned nTimeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_queue.empty() &&
        !m_wake.wait_for(lock, std::chrono::milliseconds(nTimeoutMs), [this] { return !m_queue.empty(); }))
        return kCommandTick;
    const int nCommand = m_queue.front();
    m_queue.pop_front();
    return nCommand;
}

int CThread::GetCommand()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return kCommandNone;
    const int nCommand = m_queue.front();
    m_queue.pop_front();
    return nCommand;
}

void CThread::QueueRunCommand()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_front(kCommandRun);
}

void CThread::Lock()
{
    std::shared_ptr<SyncSection> pSection;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pSection = m_pSection;
    }
    if (pSection != nullptr)
        pSection->mutex.lock();
}

void CThread::Unlock()
{
    std::shared_ptr<SyncSection> pSection;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pSection = m_pSection;
    }
    if (pSection != nullptr)
        pSection->mutex.unlock();
}

int CThread::GetRunState() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nRunState;
}

void CThread::SetRunState(int nState)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nRunState = nState;
}

}  // namespace Ko

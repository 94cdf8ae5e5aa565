// Ko::CThread: the base of the player's own worker threads. One thread with a command channel (a
// queue of integer commands the thread waits on), a start whose first command is always "start",
// a cooperative stop that waits a bounded time, and critical sections shared by every thread of
// the same synchronisation name (at most one of them works inside it at a time).
//
// A thread is never killed. A stop that times out leaves the thread running; when the object goes
// while its thread still runs, the thread is detached. Whatever the thread's body touches must then
// stay alive: Start takes an owner reference that the thread holds until its body has returned.
//
// Portable (standard threads); failures are thrown as Ko::CThreadException, which callers catch
// before any window procedure or script boundary.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/text.h"

namespace Ko {

class CThread;

// Codes: 1 the thread could not be created, 2 it is already started.
class CThreadException : public CException {
public:
    CThreadException(CThread* pThread, const CString& strMessage, int nCode)
        : CException(strMessage), m_pThread(pThread), m_nCode(nCode)
    {
    }
    CThread* m_pThread;
    int m_nCode;
};

// The commands a thread receives. 0 and 1 are never queued: 0 is "none", 1 a wait that timed out.
enum ThreadCommand : int {
    kCommandNone = 0,
    kCommandTick = 1,
    kCommandStart = 2,
    kCommandRun = 3,
    kCommandPause = 4,
    kCommandResume = 5,
    kCommandStop = 7,
};

// Run states: the base's 1 idle and 0 started; derived threads add their own.
enum ThreadRunState : int { kRunStateStarted = 0, kRunStateIdle = 1 };

class CThread {
public:
    // Without a synchronisation name the thread shares no section and Lock does nothing.
    explicit CThread(const char* pszSyncName = "");
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    // Asks a running thread to stop and waits up to a second for it; detaches it when it still runs.
    virtual ~CThread();

    // Controller side (the user-interface thread).
    //
    // Starts the thread; its first command is kCommandStart. pOwner is held by the thread until its
    // body returned. Throws CThreadException 2 when the thread runs, 1 when it cannot be created.
    void Start(std::shared_ptr<void> pOwner = nullptr);
    // Posts kCommandStop and waits for the end: up to nPolls x 100 ms, or without limit for -1.
    // True when the thread has ended (its result in *pExitCode); false when it still runs.
    bool Stop(int* pExitCode, int nPolls);
    // Posts a command to a running thread (a repeat of the last queued command is dropped);
    // nothing without a thread.
    void SendCommand(int nCommand);
    void Pause() { SendCommand(kCommandPause); }
    void Resume() { SendCommand(kCommandResume); }
    bool IsAlive() const;
    // -2 before any run, the thread's result after it ended.
    int GetExitCode() const;
    // Waits up to nTimeoutMs for every thread body of the process to have returned (detached ones
    // included), so that the process does not end while a worker still frees its owner. True when
    // none runs any more.
    static bool WaitForAllEnded(unsigned nTimeoutMs);

    // Worker side (the thread's body).
    //
    // The next command: the oldest queued one, else kCommandTick after waiting nTimeoutMs.
    int WaitForCommand(unsigned nTimeoutMs);
    // The oldest queued command without waiting; kCommandNone when there is none.
    int GetCommand();
    // Puts kCommandRun at the head of the queue: it is the next command taken.
    void QueueRunCommand();
    // Enter and leave the section shared by the threads of this synchronisation name.
    void Lock();
    void Unlock();
    int GetRunState() const;
    void SetRunState(int nState);

    // A section shared by name (a mutex), alive while a started thread of that name uses it.
    struct SyncSection;

protected:
    // The thread body; its result becomes the exit code.
    virtual int Run() = 0;

private:
    static void ThreadStartRoutine(CThread* pThread, std::shared_ptr<void> pOwner);
    void PostLocked(int nCommand);
    bool IsOwnThread() const;

    const CString m_strSyncName;
    mutable std::mutex m_mutex;  // everything below
    std::condition_variable m_wake;   // a command was queued
    std::condition_variable m_ended;  // the body returned
    std::deque<int> m_queue;
    std::thread m_thread;
    std::shared_ptr<SyncSection> m_pSection;  // while started, with a name
    bool m_bAlive = false;
    bool m_bOwned = false;  // the running thread holds an owner reference
    int m_nExitCode = -2;
    int m_nRunState = kRunStateIdle;
};

}  // namespace Ko

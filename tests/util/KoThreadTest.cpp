// The worker-thread base: the command channel, the bounded cooperative stop, the owner that keeps
// a detached thread's world alive, and the sections shared by name.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "util/KoThread.h"

namespace {

// A thread whose body waits until released, then records its commands (ticks left out) until the
// stop, or until kCommandRun when told to ignore the stop; its result is 42.
class RecordingThread : public Ko::CThread {
public:
    RecordingThread() : Ko::CThread("RecordingThread") {}
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bReleased = true;
        m_released.notify_all();
    }
    std::vector<int> commands;
    std::atomic<bool> bIgnoreStop{false};

protected:
    int Run() override
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_released.wait(lock, [this] { return m_bReleased; });
        }
        for (;;) {
            const int nCommand = WaitForCommand(5);
            if (nCommand == Ko::kCommandTick)
                continue;
            commands.push_back(nCommand);
            if ((nCommand == Ko::kCommandStop && !bIgnoreStop) || nCommand == Ko::kCommandRun)
                return 42;
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_bReleased = false;
};

TEST(KoThread, DeliversStartFirstAndDropsARepeatedCommand)
{
    RecordingThread thread;
    thread.Start();
    thread.SendCommand(Ko::kCommandPause);
    thread.SendCommand(Ko::kCommandPause);  // the same as the last queued: dropped
    thread.SendCommand(Ko::kCommandResume);
    thread.SendCommand(Ko::kCommandPause);
    thread.SendCommand(Ko::kCommandNone);  // never queued
    try {
        thread.Start();
        ADD_FAILURE() << "a second start must throw";
    } catch (const Ko::CThreadException& error) {
        EXPECT_EQ(error.m_nCode, 2);
        EXPECT_STREQ(error.what(), "Thread is already started!");
    }
    thread.Release();
    int nExitCode = 0;
    EXPECT_TRUE(thread.Stop(&nExitCode, -1));
    EXPECT_EQ(nExitCode, 42);
    EXPECT_EQ(thread.commands, (std::vector<int>{Ko::kCommandStart, Ko::kCommandPause, Ko::kCommandResume,
                                                 Ko::kCommandPause, Ko::kCommandStop}));
    EXPECT_FALSE(thread.IsAlive());
    // An ended thread stops at once with its own result; a command to it goes nowhere.
    EXPECT_TRUE(thread.Stop(&nExitCode, 0));
    EXPECT_EQ(nExitCode, 42);
    thread.SendCommand(Ko::kCommandPause);
}

TEST(KoThread, AStopThatTimesOutLeavesTheThreadRunning)
{
    RecordingThread thread;
    thread.bIgnoreStop = true;
    thread.Start();
    thread.Release();
    int nExitCode = 0;
    EXPECT_FALSE(thread.Stop(&nExitCode, 1));
    EXPECT_EQ(nExitCode, 259);
    EXPECT_TRUE(thread.IsAlive());
    thread.SendCommand(Ko::kCommandRun);
    EXPECT_TRUE(thread.Stop(&nExitCode, -1));
    EXPECT_EQ(nExitCode, 42);
    // It can be started again.
    thread.bIgnoreStop = false;
    thread.commands.clear();
    thread.Start();
    EXPECT_TRUE(thread.Stop(&nExitCode, -1));
    EXPECT_EQ(thread.commands, (std::vector<int>{Ko::kCommandStart, Ko::kCommandStop}));
}

// An owner whose thread outlives the owner's last outside reference after a timed-out stop.
struct Owner {
    RecordingThread thread;
};

TEST(KoThread, ADetachedThreadKeepsItsOwnerUntilItEnds)
{
    auto pOwner = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = pOwner;
    RecordingThread& thread = pOwner->thread;
    thread.bIgnoreStop = true;
    thread.Start(pOwner);
    thread.Release();
    int nExitCode = 0;
    EXPECT_FALSE(thread.Stop(&nExitCode, 1));
    pOwner.reset();
    EXPECT_FALSE(watch.expired());  // the running thread holds it
    thread.SendCommand(Ko::kCommandRun);
    // The thread drops the owner as it ends, and the owner goes on that thread.
    for (int i = 0; i < 1000 && !watch.expired(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(watch.expired());
}

// Threads of one name work inside the shared section one at a time.
class CountingThread : public Ko::CThread {
public:
    CountingThread(const char* pszName, long& nCounter) : Ko::CThread(pszName), m_nCounter(nCounter) {}

protected:
    int Run() override
    {
        for (int i = 0; i < 20000; ++i) {
            Lock();
            const long nValue = m_nCounter;
            if (i % 1000 == 0)
                std::this_thread::yield();
            m_nCounter = nValue + 1;
            Unlock();
        }
        return 0;
    }

private:
    long& m_nCounter;
};

TEST(KoThread, ThreadsOfOneNameShareOneSection)
{
    long nCounter = 0;
    CountingThread first("Shared", nCounter);
    CountingThread second("Shared", nCounter);
    first.Start();
    second.Start();
    int nExitCode = 0;
    first.Stop(&nExitCode, -1);
    second.Stop(&nExitCode, -1);
    EXPECT_EQ(nCounter, 40000);
}

}  // namespace

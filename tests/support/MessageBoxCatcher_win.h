// Answers the message boxes that the test's own process shows while it lives: a thread of its own
// looks for them, keeps their texts and presses their OK (or closes them), so that code showing a
// message box can be tested without a person. Windows build only.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class MessageBoxCatcher {
public:
    MessageBoxCatcher() : m_thread([this] { Watch(); }) {}
    ~MessageBoxCatcher()
    {
        m_bStop = true;
        m_thread.join();
    }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    // The texts of the message boxes answered so far, in the order they showed.
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }

private:
    static BOOL CALLBACK VisitWindow(HWND hWnd, LPARAM lParam)
    {
        auto* pCatcher = reinterpret_cast<MessageBoxCatcher*>(lParam);
        DWORD nProcess = 0;
        char szClass[16] = "";
        ::GetWindowThreadProcessId(hWnd, &nProcess);
        if (nProcess != ::GetCurrentProcessId() || !::IsWindowVisible(hWnd) ||
            ::GetClassNameA(hWnd, szClass, sizeof szClass) == 0 || std::string(szClass) != "#32770")
            return TRUE;
        // A message box's text is its static control 0xFFFF; other dialogs have none.
        HWND hText = ::GetDlgItem(hWnd, 0xFFFF);
        if (hText == nullptr)
            return TRUE;
        if (!pCatcher->m_answered.insert(hWnd).second)
            return TRUE;  // answered already, still going
        char szText[1024] = "";
        ::GetWindowTextA(hText, szText, sizeof szText);
        {
            std::lock_guard<std::mutex> lock(pCatcher->m_mutex);
            pCatcher->m_texts.push_back(szText);
        }
        ::PostMessageA(hWnd, WM_COMMAND, ::GetDlgItem(hWnd, IDOK) != nullptr ? IDOK : IDCANCEL, 0);
        return TRUE;
    }

    void Watch()
    {
        while (!m_bStop) {
            ::EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(this));
            ::Sleep(20);
        }
    }

    std::mutex m_mutex;
    std::vector<std::string> m_texts;
    std::set<HWND> m_answered;  // the watching thread's own
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;  // last: started once the rest exists
};

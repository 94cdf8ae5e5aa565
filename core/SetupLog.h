// CSetupLog: the debug window's copy of its text in a file. The file is opened for each write and
// closed again, so other programs can read it while the player runs; text that cannot be written
// waits for the next write that can.
#pragma once

#include "platform/classlib/text.h"

class CSetupLog {
public:
    // Prepares the file: creates its missing folders, makes an existing file writable, creates it
    // when missing and, with bOverwrite, empties it. nError receives the class library's file
    // error cause (0 on success). The file is not held open.
    bool Open(const char* pszPath, bool bOverwrite, int& nError);
    // Adds the text to the file when logging is on.
    void Write(const char* pszText);
    // Writes the pending text at the end of the file; false when the file cannot be opened (the
    // text then stays pending).
    bool Flush();

    void SetEnabled(bool bEnabled) { m_bLogEnabled = bEnabled; }
    bool IsFileReady() const { return m_bFileReady; }
    const CString& GetPendingText() const { return m_strPendingText; }

private:
    bool m_bLogEnabled = false;
    bool m_bFileReady = false;
    CString m_strLogPath;
    CString m_strPendingText;
};

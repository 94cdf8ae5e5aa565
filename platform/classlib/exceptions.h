// The class library's exceptions: thrown by value, caught by reference.
//
// The file and archive classes throw them; the readers above catch them and report a clear
// error. They must never escape into Lua, a window procedure or a plug-in: whoever calls this
// layer from such an edge catches them there (catching std::exception catches them all).
#pragma once

#include <exception>

#include "platform/classlib/text.h"
#include "platform/classlib/types.h"

class CException : public std::exception {
public:
    // Copies the message into lpszError (at most nMaxError characters with the NUL); FALSE
    // when there is no room for it.
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    CString GetErrorMessage() const { return m_strMessage; }
    const char* what() const noexcept override { return m_strMessage; }

protected:
    explicit CException(const CString& strMessage) : m_strMessage(strMessage) {}

private:
    CString m_strMessage;
};

class CFileException : public CException {
public:
    // The causes, numbered as the library numbers them (scripts see these numbers).
    enum {
        none = 0,
        genericException = 1,
        generic = genericException,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, const char* lpszFileName = nullptr);

    // The cause for a C runtime errno value.
    static int ErrnoToCause(int nErrno);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        generic = genericException,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    // lpszArchiveName names the archive's file; lpszDetail says what failed, e.g. the class name.
    explicit CArchiveException(int cause = none, const char* lpszArchiveName = nullptr, const char* lpszDetail = nullptr);

    int m_cause;
    CString m_strFileName;
    CString m_strDetail;
};

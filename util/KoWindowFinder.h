// The titled top-level windows of the system, each with its handle and the file of the process
// that owns it. CKoWindowFinder lists them (Windows only, KoWindowFinder_win.cpp); the records, the
// rule of which windows are listed and the tables the script functions make of a list build
// everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

// One listed window.
class CWindowInfo : public CObject {
public:
    CWindowInfo(const CString& strTitle, const CString& strProcessFile, const CString& strHandle);
    ~CWindowInfo() override;

    CString m_strTitle;
    CString m_strProcessFile;  // full path of the owning process's image; empty when not found
    CString m_strHandle;       // the handle as signed decimal text
};

// The listed windows in the system's order (top of the z-order first); the list owns its records.
class CWindowInfoList : public CTypedPtrList<CObList, CWindowInfo*> {
public:
    CWindowInfoList();
    CWindowInfoList(const CWindowInfoList&) = delete;
    CWindowInfoList& operator=(const CWindowInfoList&) = delete;
    ~CWindowInfoList();
};

// The most characters of a title that are listed.
inline constexpr int kWindowTitleLimit = 500;

// A window handle's value as signed decimal text ("%d"), the form scripts get and give back.
CString FormatWindowHandle(std::int32_t nHandle);
// The handle value a script number names: truncated toward zero, its low 32 bits read as signed
// (handles are 32-bit values, so the unsigned and the signed text of one handle name the same
// window); 0 for a value that is no number or beyond 64 bits.
std::int32_t WindowHandleFromNumber(double dValue);

// Whether a window is listed: never without title text; with bVisibleOnly also not when it has
// an owner or lacks the visible style.
bool IsListedWindow(bool bVisibleOnly, bool bOwned, bool bVisibleStyle, const CString& strTitle);

// What the enumeration functions enter into their tables, keyed by handle text.
enum class WindowTableColumn { Title, ProcessFile };
using WindowTableEntries = std::vector<std::pair<CString, CString>>;

// The table entries of a list, one per handle text in the order the handles first appear: for
// titles a later record of the same handle replaces the value (as setting a table key again
// does), for process files the first record of a handle is kept.
WindowTableEntries MakeWindowTable(const CWindowInfoList& list, WindowTableColumn column);

class CKoWindowFinder {
public:
    CKoWindowFinder() = default;
    CKoWindowFinder(const CKoWindowFinder&) = delete;
    CKoWindowFinder& operator=(const CKoWindowFinder&) = delete;
    virtual ~CKoWindowFinder() = default;

    // The titled top-level windows (with bVisibleOnly only the visible, unowned ones); null when
    // the list could not be made (no memory).
    std::unique_ptr<CWindowInfoList> EnumerateWindows(bool bVisibleOnly) const;
};

// A text split at a literal delimiter of any length into a list of items.
#pragma once

#include "platform/classlib/collections.h"

class CKoDelimitedString {
public:
    // Null texts count as empty; a given text is split at once.
    CKoDelimitedString(const char* pszText = nullptr, const char* pszDelimiter = nullptr, BOOL bKeepEmpty = FALSE,
                       BOOL bTrim = FALSE);
    virtual ~CKoDelimitedString() = default;

    // Replaces text and delimiter, empties the trim set, clears the trim flag and splits.
    void SetString(const char* pszText, const char* pszDelimiter, BOOL bKeepEmpty = FALSE);
    void Split();

    int GetCount() const { return static_cast<int>(m_list.GetCount()); }
    // Empty outside the list.
    CString GetItem(int nIndex) const;
    const CStringList& GetList() const { return m_list; }
    // The first item that equals the text (or contains it, with bSubstring), with or without case;
    // NULL when none does.
    POSITION FindItem(const char* pszText, BOOL bSubstring, BOOL bCase) const;
    // Empties the target, appends every such item in order and returns their number.
    int FindAllItems(CStringList& target, const char* pszText, BOOL bSubstring, BOOL bCase) const;

protected:
    // Asked before each item; true ends the split.
    virtual BOOL ShouldStopSplit() { return FALSE; }
    // Sees each item that is kept, before it is appended.
    virtual void OnSplitItem(const CString& /*strItem*/) {}

    CString m_strText;
    CString m_strDelimiter;
    CString m_strTrimSet;  // empty: trimming removes white space
    CStringList m_list{10};
    BYTE m_bKeepEmpty = 0;
    BYTE m_bTrim = 0;

private:
    bool Matches(const CString& strItem, const char* pszText, BOOL bSubstring, BOOL bCase) const;
};

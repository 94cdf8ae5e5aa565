// The dotted node index of a tree node: 1-based positions joined by "." ("1", "1.2", "1.2.3"),
// with the arithmetic the tree walks need. Portable.
#pragma once

#include <vector>

#include "platform/classlib/text.h"

class CQelTreeNodeIndex {
public:
    CQelTreeNodeIndex() = default;
    explicit CQelTreeNodeIndex(const CString& strPath) : m_strPath(strPath) {}

    const CString& GetIndex() const { return m_strPath; }
    bool IsEmpty() const { return m_strPath.IsEmpty(); }
    // atoi of the text after the last "." (of the whole text without one); -1 for an empty path.
    int GetLastComponent() const;
    // The text before the last "."; empty without one.
    CString GetParent() const;
    // "1.2" gives "1.2.1"; empty for an empty path.
    CString GetFirstChild() const;
    // "1.2" gives "1.3", "4" gives "5"; empty for an empty path.
    CString GetNextSibling() const;
    // Every component as atoi reads it; empty pieces between dots are no components.
    std::vector<int> GetComponents() const;
    // The components joined again ("01..2" gives "1.2").
    CString GetCanonical() const;

    // The index of the child at the 1-based position under the parent path (empty: top level).
    static CString ChildOf(const CString& strParent, int nPosition);

private:
    CString m_strPath;
};

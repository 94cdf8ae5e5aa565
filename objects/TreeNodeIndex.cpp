/*
 * Does path arithmetic on dotted node indexes held as text, reading components with atoi and
 * building new paths with Format. The parent, first child and next sibling come from cutting or
 * extending the text at its last dot. GetComponents and GetCanonical parse the whole path and join
 * it again in normal form.
 */
#include "objects/TreeNodeIndex.h"

#include <cstdlib>
#include <string>

int CQelTreeNodeIndex::GetLastComponent() const
{
    if (m_strPath.IsEmpty())
        return -1;
    const int nDot = m_strPath.ReverseFind('.');
    // Without a dot ReverseFind gives -1, so reading starts at the first character: "7" gives 7
    // and "1.12" gives 12.
    return std::atoi(m_strPath.GetString() + nDot + 1);
}

CString CQelTreeNodeIndex::GetParent() const
{
    const int nDot = m_strPath.ReverseFind('.');
    return nDot < 0 ? CString() : m_strPath.Left(nDot);
}

CString CQelTreeNodeIndex::GetFirstChild() const
{
    return m_strPath.IsEmpty() ? CString() : m_strPath + ".1";
}

CString CQelTreeNodeIndex::GetNextSibling() const
{
    // A top-level path has an empty parent, so ChildOf gives a bare number: "4" gives "5".
    return m_strPath.IsEmpty() ? CString() : ChildOf(GetParent(), GetLastComponent() + 1);
}

std::vector<int> CQelTreeNodeIndex::GetComponents() const
{
    std::vector<int> components;
    const char* pszPath = m_strPath.GetString();
    const char* pszPiece = pszPath;
    for (const char* p = pszPath;; ++p) {
        if (*p != '.' && *p != '\0')
            continue;
        // atoi stops at the dot, so the piece needs no copy.
        if (p > pszPiece)
            components.push_back(std::atoi(pszPiece));
        if (*p == '\0')
            break;
        pszPiece = p + 1;
    }
    return components;
}

CString CQelTreeNodeIndex::GetCanonical() const
{
    std::string index;
    for (const int nComponent : GetComponents()) {
        if (!index.empty())
            index += '.';
        index += std::to_string(nComponent);
    }
    return CString(index.c_str());
}

CString CQelTreeNodeIndex::ChildOf(const CString& strParent, int nPosition)
{
    CString strIndex;
    if (strParent.IsEmpty())
        strIndex.Format("%d", nPosition);
    else
        strIndex.Format("%s.%d", strParent.GetString(), nPosition);
    return strIndex;
}

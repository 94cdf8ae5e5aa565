// The DLL caller's argument text and result text.
#include "util/DynamicDLLCaller.h"

#include <climits>
#include <cstdlib>

void CDynamicDLLCaller::SplitArguments(const CString& strText, CStringList& list)
{
    CString strRest = strText;
    // Only trailing commas go; an inner empty piece, such as the middle of a,,b, stays as an empty
    // piece.
    strRest.TrimRight(',');
    CString strPiece;
    bool bQuoted = false;
    for (int i = 0; i < strRest.GetLength(); ++i) {
        const char ch = strRest[i];
        if (ch == ',' && !bQuoted) {
            list.AddTail(strPiece);
            strPiece.Empty();
            continue;
        }
        // The quote stays in the piece so that Parse can tell a text argument by its first and
        // last characters: a,"x,y" gives a and "x,y".
        if (ch == '"')
            bQuoted = !bQuoted;
        strPiece += ch;
    }
    list.AddTail(strPiece);
}

int CDynamicDLLCaller::CArguments::ReadDecimal(const CString& strPiece)
{
    // strtoll saturates at the 64-bit limits, and the int clamp then turns 99999999999 into
    // INT_MAX.
    const long long n = std::strtoll(strPiece, nullptr, 10);
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

bool CDynamicDLLCaller::CArguments::Parse(const CString& strText)
{
    m_nCount = 0;
    if (strText.IsEmpty())
        return true;
    CStringList pieces;
    SplitArguments(strText, pieces);
    // The count is checked before any slot is written, so the fixed arrays are never overrun, and
    // a refused text leaves no arguments.
    if (pieces.GetCount() > kMaxArguments)
        return false;
    for (POSITION pos = pieces.GetHeadPosition(); pos;) {
        const CString& strPiece = pieces.GetNext(pos);
        const int nLength = strPiece.GetLength();
        const int n = m_nCount++;
        // A lone quote is too short to be a text and becomes the integer 0; two quotes give an
        // empty text.
        m_isText[n] = nLength >= 2 && strPiece[0] == '"' && strPiece[nLength - 1] == '"';
        if (m_isText[n]) {
            m_texts[n] = strPiece.Mid(1, nLength - 2);
            // The slot holds the address of the copy kept in m_texts, so it stays valid while this
            // object and that copy are left alone.
            m_slots[n] = reinterpret_cast<std::intptr_t>(m_texts[n].GetString());
        } else {
            // The int widens to the pointer-sized slot with its sign, so -1 fills every bit.
            m_slots[n] = ReadDecimal(strPiece);
        }
    }
    return true;
}

const char* CDynamicDLLCaller::CArguments::GetText(int n) const
{
    return n >= 0 && n < m_nCount && m_isText[n] ? m_texts[n].GetString() : nullptr;
}

void CDynamicDLLCaller::TakeResult(std::intptr_t nResult)
{
    if (m_nReturnType == 0 || m_nReturnType == 1) {
        // Only the low 32 bits count, read as signed: 0xFFFFFFFF gives -1.
        m_strResult.Format("%d", static_cast<std::int32_t>(static_cast<std::uint32_t>(nResult)));
    } else if (m_nReturnType == 2) {
        const auto* pszText = reinterpret_cast<const char*>(nResult);
        m_strResult = pszText;  // a null address gives ""
    }
}

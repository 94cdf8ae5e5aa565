#include "objects/TextLayoutCache_win.h"

#include <cstring>

#include "platform/classlib/wintypes.h"

namespace {

// Texts are compared whole: a text may hold zero bytes.
bool IsSameText(const CString& a, const CString& b)
{
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), a.GetLength()) == 0;
}

// More layouts than a paint asks for: the box or the format keeps changing, and the old ones go.
constexpr size_t kMaxEntries = 16;

}  // namespace

HFONT CTextLayoutCache::GetFont(const CKoFont& font)
{
    const BYTE nQuality = CKoFont::GetQuality(font);
    if (!m_bFontMade || nQuality != m_nQualityMade || !font.IsSameFont(m_fontMade)) {
        CKoFont::CreateCFont(&m_font, font, nQuality);
        m_fontMade = font;
        m_nQualityMade = nQuality;
        m_bFontMade = true;
        m_bPrepared = false;  // the layouts were measured in the old font
    }
    return static_cast<HFONT>(m_font);
}

void CTextLayoutCache::Prepare(HDC hDC, const CString& strText)
{
    const int nResolutionX = ::GetDeviceCaps(hDC, LOGPIXELSX);
    const int nResolutionY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    const int nMapMode = ::GetMapMode(hDC);
    if (m_bPrepared && nResolutionX == m_nResolutionX && nResolutionY == m_nResolutionY && nMapMode == m_nMapMode &&
        IsSameText(strText, m_strText))
        return;
    m_entries.clear();
    m_strText = strText;
    m_nResolutionX = nResolutionX;
    m_nResolutionY = nResolutionY;
    m_nMapMode = nMapMode;
    m_bPrepared = true;
}

void CTextLayoutCache::Clear()
{
    m_font.DeleteObject();
    m_bFontMade = false;
    m_bPrepared = false;
    m_strText.Empty();
    m_entries.clear();
}

CTextLayoutCache::Layout CTextLayoutCache::Measure(HDC hDC, CSize box, UINT nFormat)
{
    return Remember(0, 0, box, nFormat, [&] {
        RECT rc{0, 0, box.cx, box.cy};
        Layout layout;
        layout.nHeight = ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rc, nFormat | DT_CALCRECT);
        layout.rect = FromRECT(rc);
        return layout;
    });
}

const CTextLayoutCache::Layout* CTextLayoutCache::Find(int nTag, int nIndex, CSize box, UINT nFormat) const
{
    for (const Entry& entry : m_entries) {
        if (entry.nTag == nTag && entry.nIndex == nIndex && entry.box == box && entry.nFormat == nFormat)
            return &entry.layout;
    }
    return nullptr;
}

void CTextLayoutCache::Keep(int nTag, int nIndex, CSize box, UINT nFormat, const Layout& layout)
{
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    m_entries.push_back(Entry{nTag, nIndex, box, nFormat, layout});
}

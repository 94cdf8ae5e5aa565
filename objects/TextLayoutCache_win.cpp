#include "objects/TextLayoutCache_win.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/classlib/wintypes.h"
#include "util/KoFontMeasure.h"

namespace {

// Texts are compared whole: a text may hold zero bytes.
bool IsSameText(const CString& a, const CString& b)
{
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), a.GetLength()) == 0;
}

// More layouts than a paint asks for: the box or the format keeps changing, and the old ones go.
constexpr size_t kMaxEntries = 16;
// Line layouts can be large (a line record per line of a long text): a paint asks for two.
constexpr size_t kMaxLineEntries = 4;
// Descriptions kept beyond this many have the ones whose fonts went swept out.
constexpr size_t kSweepFonts = 64;

// The fonts that text objects draw in, shared by description: objects of one font hold one GDI
// font, which goes with the last of them. User-interface thread only.
std::shared_ptr<CFont> SharedFont(const CKoFont& font, BYTE nQuality)
{
    static std::unordered_map<std::string, std::weak_ptr<CFont>> fonts;
    std::string key = std::to_string(font.m_nHeight) + ',' + std::to_string(font.m_nWeight) + ',' +
                      std::to_string(font.m_bItalic) + ',' + std::to_string(font.m_bUnderline) + ',' +
                      std::to_string(font.m_bStrikeOut) + ',' + std::to_string(font.m_nCharSet) + ',' +
                      std::to_string(nQuality) + ',' + std::to_string(font.m_nEscapement) + ',';
    key += font.m_strFaceName.GetString();  // as the system reads it: up to its first zero byte
    std::weak_ptr<CFont>& pKept = fonts[key];
    if (std::shared_ptr<CFont> pFont = pKept.lock())
        return pFont;
    auto pFont = std::make_shared<CFont>();
    if (!CKoFont::CreateCFont(pFont.get(), font, nQuality))
        return nullptr;  // tried again at the next paint
    pKept = pFont;
    if (fonts.size() > kSweepFonts)
        std::erase_if(fonts, [](const auto& entry) { return entry.second.expired(); });
    return pFont;
}

}  // namespace

HFONT CTextLayoutCache::GetFont(const CKoFont& font)
{
    const BYTE nQuality = CKoFont::GetQuality(font);
    if (m_pFont == nullptr || nQuality != m_nQualityMade || !font.IsSameFont(m_fontMade)) {
        m_pFont = SharedFont(font, nQuality);
        m_fontMade = font;
        m_nQualityMade = nQuality;
        m_bPrepared = false;  // the layouts were measured in the old font
        m_pChars.reset();
    }
    return m_pFont != nullptr ? static_cast<HFONT>(*m_pFont) : nullptr;
}

void CTextLayoutCache::Prepare(HDC hDC, const CString& strText)
{
    const int nResolutionX = ::GetDeviceCaps(hDC, LOGPIXELSX);
    const int nResolutionY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    const int nMapMode = ::GetMapMode(hDC);
    if (m_bPrepared && nResolutionX == m_nResolutionX && nResolutionY == m_nResolutionY && nMapMode == m_nMapMode &&
        IsSameText(strText, m_strText))
        return;
    if (nResolutionX != m_nResolutionX || nResolutionY != m_nResolutionY || nMapMode != m_nMapMode)
        m_pChars.reset();
    m_entries.clear();
    m_lineEntries.clear();
    m_bTextPairsMeasured = false;
    m_strText = strText;
    m_nResolutionX = nResolutionX;
    m_nResolutionY = nResolutionY;
    m_nMapMode = nMapMode;
    m_bPrepared = true;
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

const CTextCharTable& CTextLayoutCache::GetCharTable(HDC hDC)
{
    if (m_pChars == nullptr) {
        m_pChars = std::make_unique<CTextCharTable>();
        MeasureFontCharacters(hDC, *m_pChars);
        m_bTextPairsMeasured = false;
    }
    if (!m_bTextPairsMeasured) {
        MeasureFontPairs(hDC, m_strText, *m_pChars);
        m_bTextPairsMeasured = true;
    }
    return *m_pChars;
}

std::shared_ptr<const TextLineLayout> CTextLayoutCache::BreakLines(HDC hDC, const TextLineFormat& format,
                                                                   bool bKeepLines)
{
    TextLineFormat key = format;
    if (!key.bWordBreak)
        key = TextLineFormat{};  // lines that end only at line ends fit any width
    for (const LineEntry& entry : m_lineEntries) {
        if (entry.format == key && (entry.bKeepLines || !bKeepLines))
            return entry.pLayout;
    }
    const CTextCharTable& chars = GetCharTable(hDC);
    auto pLayout = std::make_shared<const TextLineLayout>(
        BreakTextLines(m_strText.GetString(), m_strText.GetLength(), chars, key, bKeepLines));
    if (m_lineEntries.size() >= kMaxLineEntries)
        m_lineEntries.erase(m_lineEntries.begin());
    m_lineEntries.push_back(LineEntry{key, bKeepLines, pLayout});
    return pLayout;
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

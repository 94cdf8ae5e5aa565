/*
 * Stores the menu records and the manager's settings through the record visitor, frees the
 * sub-item lists and icons they own, and matches a typed character against the mnemonics of menu
 * texts. MatchMenuMnemonic uses MenuMnemonic on each text in order.
 */
#include "controls/KoMenuManager.h"

#include "platform/classlib/archive.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CKoMenuItem, CKoRecord, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKoMenuManager, CKoRecord, VERSIONABLE_SCHEMA | 1)

CKoMenuItem::~CKoMenuItem()
{
    DeleteListObjects(m_SubItems);
#ifdef _WIN32
    DestroyIcon();
#endif
}

void CKoMenuItem::Exchange(CRecordVisitor& visitor)
{
    // The version comes first, then each field under its name, sub-items as a list of CKoMenuItem
    // records.
    visitor.Version();
    visitor.Int("ID", m_nID);
    visitor.Int("Enabled", m_nEnabled);
    visitor.Int("Checked", m_nChecked);
    visitor.Text("Text", m_strText);
    visitor.Int("IconID", m_nIconID);
    visitor.List("SubItems", m_SubItems, RUNTIME_CLASS(CKoMenuItem));
}

CKoMenuManager::~CKoMenuManager()
{
    DeleteListObjects(m_Items);
#ifdef _WIN32
    DeleteListObjects(m_CreatedMenus);
    DeleteIcons();
#endif
}

void CKoMenuManager::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Int("ShowMenuBar", m_nShowMenuBar);
    visitor.Int("UseIcons", m_nUseIcons);
    visitor.Text("IconFile", m_strIconFile);
    visitor.DWord("IconMaskColor", m_IconMaskColor);
    visitor.List("Items", m_Items, RUNTIME_CLASS(CKoMenuItem));
}

void CKoMenuManager::Reset()
{
    DeleteListObjects(m_Items);
#ifdef _WIN32
    DeleteIcons();
#endif
    m_nBuilt = 0;
    m_nShowMenuBar = 0;
    m_nUseIcons = 0;
    m_IconMaskColor = 0xFFFFFF;
    m_strIconFile.Empty();
}

char MenuMnemonic(const char* pszText)
{
    for (const char* p = pszText; p != nullptr && *p != '\0'; ++p) {
        if (*p != '&')
            continue;
        // For example, "Save && &Quit" skips the "&&" and gives 'Q'. A trailing "&" gives the
        // terminating 0.
        if (p[1] != '&')
            return p[1];
        ++p;  // "&&" is an "&" of the text
    }
    return 0;
}

namespace {

unsigned char FoldCase(unsigned char ch)
{
    // Only ASCII letters are folded.
    return ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 'a' + 'A') : ch;
}

}  // namespace

int MatchMenuMnemonic(const std::vector<CString>& texts, unsigned char ch, int nHighlighted, bool& bUnique)
{
    bUnique = false;
    const int nCount = static_cast<int>(texts.size());
    if (ch == 0 || nCount == 0)
        return -1;
    int nFirst = -1;
    int nAfterHighlight = -1;
    int nMatches = 0;
    for (int i = 0; i < nCount; ++i) {
        const auto mnemonic = static_cast<unsigned char>(MenuMnemonic(texts[static_cast<size_t>(i)]));
        if (mnemonic == 0 || FoldCase(mnemonic) != FoldCase(ch))
            continue;
        ++nMatches;
        if (nFirst < 0)
            nFirst = i;
        if (nAfterHighlight < 0 && i > nHighlighted)
            nAfterHighlight = i;
    }
    bUnique = nMatches == 1;
    // For example, texts "&Open", "&Options" and "&Close" with 'o' and item 0 highlighted give 1,
    // with bUnique false. With item 1 highlighted no later match exists, so it wraps to 0.
    return nAfterHighlight >= 0 ? nAfterHighlight : nFirst;
}

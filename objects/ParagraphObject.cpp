/*
 * Builds a new Paragraph with its default box, font height and placeholder text, and passes its
 * stored settings through the record visitor. It also reads and sets its scroll positions and
 * loads its scroll-bar skin. The scroll fields read and written here belong to m_scrollBars, which
 * each Windows paint lays out again and clamps. The skin loader records that it has tried, so a
 * later paint does not try again on its own.
 */
#include "objects/ParagraphObject.h"

#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"
#include "util/KoFlashFileInfo.h"

IMPLEMENT_SERIAL(CKivoraParagraphObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

const char CKivoraParagraphObject::s_szPlaceholderText[] =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Curabitur vel nibh quis magna tempor "
    "faucibus sed at lorem. Integer pretium, arcu non commodo luctus, tellus metus porta urna, a viverra "
    "justo augue vitae massa. Vivamus sagittis lectus at ante ultrices, eget pulvinar nisl dictum. Nam "
    "feugiat neque in risus vehicula, id placerat mi volutpat. Donec aliquet ligula et tortor gravida, "
    "sit amet efficitur diam hendrerit. Praesent tincidunt eros vel felis malesuada, nec fermentum libero "
    "congue. Aenean consequat velit ut orci semper, quis rhoncus purus sollicitudin. Suspendisse potenti. "
    "Etiam euismod tellus sed ligula imperdiet, vitae condimentum erat aliquam. Fusce mollis ex nec quam "
    "lacinia maximus.";
// sizeof counts the terminating null, so the text itself is the 708 characters the header gives.
static_assert(sizeof CKivoraParagraphObject::s_szPlaceholderText == 708 + 1);

CKivoraParagraphObject::CKivoraParagraphObject()
    : CKivoraBaseObject(kKindParagraph, kClickObjectEvents, kClickObjectEventCount)
{
    // The default box is 350 by 175 at the origin, and the layout rectangle starts out equal to
    // it.
    m_rect = CRect(0, 0, 350, 175);
    m_LayoutRect = m_rect;
    m_font.m_nHeight = -13;
}

CKivoraParagraphObject::~CKivoraParagraphObject()
{
#ifdef _WIN32
    // A capture the host still holds for this object ends before the object goes, and only that
    // capture ends.
    EndScrollCapture();
#endif
}

void CKivoraParagraphObject::Exchange(CRecordVisitor& visitor)
{
    // The base object's record comes before the Paragraph's version mark and its own fields.
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.DWord("ColorNormal", m_crColorNormal);
    visitor.DWord("ColorHighlight", m_crColorHighlight);
    visitor.DWord("ColorDown", m_crColorDown);
    visitor.DWord("ColorDisabled", m_crColorDisabled);
    visitor.DWord("BorderColor", m_crBorderColor);
    visitor.DWord("BGColor", m_crBGColor);
    visitor.Record("Font", m_font);
    visitor.Int("Alignment", m_nAlignment);
    visitor.Int("BGStyle", m_nBGStyle);
    visitor.Int("ScrollVertical", m_nScrollVertical);
    visitor.Int("ScrollHorizontal", m_nScrollHorizontal);
    visitor.Int("ScrollStyle", m_nScrollStyle);
    visitor.Text("SkinFile", m_strSkinFile);
    visitor.Int("BorderStyle", m_nBorderStyle);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
}

int CKivoraParagraphObject::GetScrollPos(bool bVertical) const
{
    return bVertical ? m_scrollBars.m_nVScrollPos : m_scrollBars.m_nHScrollPos;
}

void CKivoraParagraphObject::GetScrollRange(bool bVertical, int& nMin, int& nMax) const
{
    // Min and range are the values the last paint's Layout set; the range counts lines or columns,
    // not pixels, and Layout keeps the position between 0 and range less the page size.
    nMin = bVertical ? m_scrollBars.m_nVScrollMin : m_scrollBars.m_nHScrollMin;
    nMax = bVertical ? m_scrollBars.m_nVScrollRange : m_scrollBars.m_nHScrollRange;
}

void CKivoraParagraphObject::SetScrollPos(bool bVertical, int nPos)
{
    (bVertical ? m_scrollBars.m_nVScrollPos : m_scrollBars.m_nHScrollPos) = nPos;
}

void CKivoraParagraphObject::LoadScrollBarSkinFrom(const CString& strPlugInsFolder)
{
    // The old skin is freed first, so the standard look or a missing file leaves the bars with no
    // skin; m_bSkinTried is set in every case, so Draw does not load again on each paint.
    m_scrollBars.FreeSkin();
    m_bSkinTried = true;
    if (m_nScrollStyle == 0 || m_strSkinFile.IsEmpty())
        return;
    CString strPath = m_strSkinFile;
    // A SkinFile that is not itself an existing path is taken as a name: "Windows7" with the
    // folder Plugins gives Plugins\sb_Windows7.png, and with an empty folder gives
    // \sb_Windows7.png.
    if (!FileExists(strPath))
        strPath = strPlugInsFolder + "\\sb_" + m_strSkinFile + ".png";
    if (FileExists(strPath))
        m_scrollBars.LoadSkin(strPath);
}

/*
 * Holds the SlideShow object's saved settings and image list and passes each setter on to its
 * CKoSlideShowCtrl engine, which does the work. After each slide edit, SyncImageList copies the
 * engine's slide list back into m_ImageFiles, so the saved list matches what the engine holds.
 * Exchange reads or writes every field by name.
 */
#include "objects/SlideShowObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraSlideShowObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
// The object's events; only On Slide Changed takes parameters, the new index and the picture's
// path.
constexpr KoDefaultEvent kDefaultEvents[] = {
    {"On Click", ""}, {"On Right-Click", ""}, {"On Enter", ""}, {"On Leave", ""},
    {"On Play", ""}, {"On Pause", ""}, {"On Finished", ""},
    {"On Slide Changed", "number e_Index, string e_FilePath"}};
}

CKivoraSlideShowObject::CKivoraSlideShowObject()
    : CKivoraBaseObject(kKindSlideShow, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 350, 262);
    // Uses Create's defaults: the steady clock, a 10 ms timer resolution and a running worker.
    m_pControl = CKoSlideShowCtrl::Create();
}

void CKivoraSlideShowObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.TextList("ImageFiles", m_ImageFiles);
    visitor.Int("BackgroundStyle", m_nBackgroundStyle);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Int("BorderStyle", m_nBorderStyle);
    visitor.DWord("BorderColor", m_crBorderColor);
    visitor.Int("ResizeMode", m_nResizeMode);
    visitor.Int("Interval", m_nInterval);
    visitor.Int("AutoStart", m_nAutoStart);
    visitor.Int("Loop", m_nLoop);
    visitor.Int("Shuffle", m_nShuffle);
    visitor.Int("Transitions", m_nTransitions);
    visitor.Int("NoEnlarge", m_nNoEnlarge);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Int("ClickSound", m_nClickSound);
}

CKivoraSlideShowObject::~CKivoraSlideShowObject()
{
    // The worker holds the engine while it runs; stopping it lets both go.
    m_pControl->Stop();
}

// The engine decides where a slide goes: -1 or a position past the end appends, and a position
// below -1 is refused. Copying its list back keeps m_ImageFiles in step with it.
void CKivoraSlideShowObject::SyncImageList()
{
    m_ImageFiles.RemoveAll();
    for (const CString& strPath : m_pControl->GetSlides())
        m_ImageFiles.AddTail(strPath);
}

int CKivoraSlideShowObject::AddSlide(int nIndex, const CString& strPath)
{
    const int nResult = m_pControl->AddSlide(nIndex, strPath);
    SyncImageList();
    return nResult;
}

void CKivoraSlideShowObject::DeleteSlide(int nIndex)
{
    // -1 empties the show. Any other out-of-range index makes the engine's DeleteSlide return
    // false, which is ignored, so the list is unchanged.
    if (nIndex == -1)
        m_pControl->ClearSlides();
    else
        m_pControl->DeleteSlide(nIndex);
    SyncImageList();
}

void CKivoraSlideShowObject::FillFromFolder(const CString& strFolder, bool bClear, bool bRecurse,
                                            const CKoSlideShowCtrl::FolderLister& lister)
{
    m_pControl->FillFromFolder(strFolder, bClear, bRecurse, lister);
    SyncImageList();
}

void CKivoraSlideShowObject::SetImageFiles(const std::vector<CString>& paths)
{
    m_ImageFiles.RemoveAll();
    for (const CString& strPath : paths)
        m_ImageFiles.AddTail(strPath);
    // The engine appends the paths as given, so the list filled above already matches it and no
    // sync is needed.
    m_pControl->ReplaceSlides(paths);
}

void CKivoraSlideShowObject::SetBackgroundStyle(int nStyle)
{
    m_nBackgroundStyle = nStyle;
    // The background is drawn only for style 0, while the border is on for any nonzero style.
    m_pControl->SetDrawBackground(nStyle == 0);
}

void CKivoraSlideShowObject::SetBackgroundColor(DWORD crColor)
{
    m_crBackgroundColor = crColor;
    m_pControl->SetBackgroundColor(crColor);
}

void CKivoraSlideShowObject::SetBorderStyle(int nStyle)
{
    m_nBorderStyle = nStyle;
    m_pControl->SetBorder(nStyle != 0);
}

void CKivoraSlideShowObject::SetBorderColor(DWORD crColor)
{
    m_crBorderColor = crColor;
    m_pControl->SetBorderColor(crColor);
}

void CKivoraSlideShowObject::SetInterval(int nMs)
{
    m_nInterval = nMs;
    m_pControl->SetInterval(nMs);
}

void CKivoraSlideShowObject::SetResizeMode(int nMode)
{
    // The same rule the engine applies: 1 and 2 stay and any other value becomes 0 (Fit), so the
    // saved value matches the engine's.
    m_nResizeMode = (nMode == kSlideStretch || nMode == kSlideNatural) ? nMode : kSlideFit;
    m_pControl->SetResizeMode(m_nResizeMode);
}

void CKivoraSlideShowObject::SetLoop(int nLoop)
{
    m_nLoop = nLoop;
    // Any nonzero value turns the option on, here and in the setters below.
    m_pControl->SetLoop(nLoop != 0);
}

void CKivoraSlideShowObject::SetShuffle(int nShuffle)
{
    m_nShuffle = nShuffle;
    m_pControl->SetShuffle(nShuffle != 0);
}

void CKivoraSlideShowObject::SetTransitions(int nTransitions)
{
    m_nTransitions = nTransitions;
    m_pControl->SetTransitions(nTransitions != 0);
}

void CKivoraSlideShowObject::SetNoEnlarge(int nNoEnlarge)
{
    m_nNoEnlarge = nNoEnlarge;
    m_pControl->SetNoEnlarge(nNoEnlarge != 0);
}

/*
 * Holds a page's stored part together with its owned object and event lists. The constructor adds
 * the default page events unless the object is made for loading. Exchange writes or reads the
 * fields and both lists in a fixed order, and AfterLoad then makes the page the container of every
 * loaded object. Event lookup by name, stopping slide shows, moving objects by the page offset and
 * testing for objects of given kinds each walk the lists from the head.
 */
#include "objects/MenuPage.h"

#include <iterator>

#include "objects/BaseObject.h"
#include "objects/EventDefaults.h"
#include "objects/SlideShowObject.h"
#include "platform/classlib/archive.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CKivoraMenuPage, CKoRecord, VERSIONABLE_SCHEMA | 1)

namespace {

// Compared with a dialog, the page adds "On Menu". "On Size", "On Menu", "On Mouse Wheel" and "On
// Timer" also rewrite the description of an existing record.
const KoCompletedEvent kPageEvents[] = {
    {"On Preload", "", false},
    {"On Show", "", false},
    {"On Close", "", false},
    {"On Timer", "number e_ID", true},
    {"On Audio", "number e_Channel, string e_State", false},
    {"On Size", "number e_WindowWidth, number e_WindowHeight, number e_PageWidth, number e_PageHeight, number e_Type", true},
    {"On Menu", "number e_ID, table e_ItemInfo", true},
    {"On Key", "number e_Key, table e_Modifiers", false},
    {"On Mouse Button", "number e_Type, number e_X, number e_Y", false},
    {"On Mouse Move", "number e_X, number e_Y", false},
    {"On Mouse Wheel", "table e_Flags, number e_Delta, number e_X, number e_Y", true},
};

}  // namespace

CKivoraMenuPage::CKivoraMenuPage()
{
    // A constructor's call reaches this class's own defaults; a dialog definition completes its
    // events in its own constructor. The loaded event list replaces them.
    if (!IsMadeForLoading())
        CKivoraMenuPage::AddDefaultEvents();
}

// Both lists own their records, so everything in them is deleted with the page.
CKivoraMenuPage::~CKivoraMenuPage()
{
    DeleteListObjects(m_ObjectList);
    DeleteListObjects(m_EventList);
}

void CKivoraMenuPage::Exchange(CRecordVisitor& visitor)
{
    // The fields are passed in stored order; reading depends on that order staying the same.
    visitor.Version();
    visitor.Text("PageName", m_strPageName);
    visitor.Int("BackgroundType", m_nBackgroundType);
    visitor.Int("ImageStretchMode", m_nImageStretchMode);
    visitor.Text("ImageFilename", m_strImageFilename);
    visitor.DWord("GradientColorTop", m_GradientColorTop);
    visitor.DWord("BackgroundColor", m_BackgroundColor);
    visitor.Bool("UseCustomSettings", m_bUseCustomSettings);
    visitor.Text("TransitionName", m_strTransitionName);
    visitor.Text("TransitionSettings", m_strTransitionSettings);
    visitor.Text("Description", m_strDescription);
    visitor.Text("Keywords", m_strKeywords);
    // The stored events replace the defaults entirely.
    visitor.List("EventList", m_EventList, RUNTIME_CLASS(CKoEvent));
    // The loaded objects have no container yet; AfterLoad sets it.
    visitor.List("ObjectList", m_ObjectList, RUNTIME_CLASS(CKivoraBaseObject));
}

void CKivoraMenuPage::AfterLoad()
{
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        // dynamic_cast passes over null entries and entries that are not base objects.
        if (auto* pObject = dynamic_cast<CKivoraBaseObject*>(m_ObjectList.GetNext(pos)))
            pObject->SetContainer(this);
    }
}

// pObject must not be null. The tail is the front because the list is drawn from head to tail.
void CKivoraMenuPage::AddObject(CKivoraBaseObject* pObject)
{
    pObject->SetContainer(this);
    m_ObjectList.AddTail(pObject);
}

void CKivoraMenuPage::AddDefaultEvents()
{
    CompleteEvents(m_EventList, kPageEvents, static_cast<int>(std::size(kPageEvents)));
}

// An empty string when no event of that name exists.
CString CKivoraMenuPage::GetEventScript(const char* pszEventName) const
{
    const CKoEvent* pEvent = FindEvent(pszEventName);
    return pEvent ? pEvent->m_strScript : CString();
}

CKoEvent* CKivoraMenuPage::FindEvent(const char* pszEventName) const
{
    return ::FindEvent(m_EventList, pszEventName);
}

void CKivoraMenuPage::StopSlideShows()
{
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        // The kind is checked before the static cast to the slide show type.
        if (pObject && pObject->m_nKind == kKindSlideShow)
            static_cast<CKivoraSlideShowObject*>(pObject)->StopShow();
    }
}

void CKivoraMenuPage::OffsetObjectRects(CPoint offset)
{
    // A zero offset leaves every rectangle as it is, even one that differs from its layout
    // rectangle.
    if (offset.x == 0 && offset.y == 0)
        return;
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        if (pObject == nullptr)
            continue;
        // Starting again from the layout rectangle keeps repeated calls from adding up: an offset
        // of (10, 5) applied twice gives the layout rectangle moved by (10, 5), not by (20, 10).
        pObject->m_rect = pObject->m_LayoutRect;
        pObject->m_rect.OffsetRect(offset.x, offset.y);
    }
}

// Stops at the first match; false for an empty list.
bool CKivoraMenuPage::HasObjectOfKinds(const KindList& kinds) const
{
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos != nullptr;) {
        const auto* pObject = static_cast<const CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        if (pObject != nullptr && kinds.Contains(pObject->m_nKind))
            return true;
    }
    return false;
}

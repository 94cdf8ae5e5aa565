/*
 * Defines the dialog container. Its constructor bypasses the page's default events and adds the
 * dialog's own, unless the object is made for loading. Exchange passes the page part first and
 * then the dialog's fields through the visitor, in a fixed order. After loading, AfterLoad
 * normalises the frame style, completes the events and gives every object the dialog's client size
 * as its layout page size.
 */
#include "objects/MenuDialog.h"

#include <iterator>

#include "objects/BaseObject.h"
#include "objects/EventDefaults.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraMenuDialog, CKivoraMenuPage, VERSIONABLE_SCHEMA | 1)

namespace {

// Each entry is a name, an argument description and whether an existing record of that name also
// gets the description; here only "On Timer" does. Unlike a page, there is no "On Menu", and "On
// Size" reports dialog sizes.
const KoCompletedEvent kDialogEvents[] = {
    {"On Preload", "", false},
    {"On Show", "", false},
    {"On Close", "", false},
    {"On Timer", "number e_ID", true},
    {"On Audio", "number e_Channel, string e_State", false},
    {"On Size", "number e_WindowWidth, number e_WindowHeight, number e_DialogWidth, number e_DialogHeight, number e_Type", false},
    {"On Key", "number e_Key, table e_Modifiers", false},
    {"On Mouse Button", "number e_Type, number e_X, number e_Y", false},
    {"On Mouse Move", "number e_X, number e_Y", false},
    {"On Mouse Wheel", "table e_Flags, number e_Delta, number e_X, number e_Y", false},
};

}  // namespace

// The NoDefaultEvents base constructor adds no page events, so only the dialog's defaults go in.
CKivoraMenuDialog::CKivoraMenuDialog() : CKivoraMenuPage(NoDefaultEvents{})
{
    m_strPageName = "Dialog";
    if (!IsMadeForLoading())  // loading completes the loaded list instead
        CKivoraMenuDialog::AddDefaultEvents();
}

void CKivoraMenuDialog::Exchange(CRecordVisitor& visitor)
{
    CKivoraMenuPage::Exchange(visitor);
    // The dialog part carries its own version after the page part; the fields must stay in this
    // order for stored dialogs to read back.
    visitor.Version();
    visitor.Int("Width", m_nWidth);
    visitor.Int("Height", m_nHeight);
    visitor.Text("DialogTitle", m_strDialogTitle);
    visitor.Int("DialogStyle", m_nDialogStyle);
    visitor.Int("Movable", m_nMovable);
    visitor.Int("UseCustomIcon", m_nUseCustomIcon);
    visitor.Text("CustomIcon", m_strCustomIcon);
    visitor.Int("AlwaysOnTop", m_nAlwaysOnTop);
    visitor.Int("Resizable", m_nResizable);
    visitor.Int("MinWidth", m_nMinWidth);
    visitor.Int("MinHeight", m_nMinHeight);
    visitor.Text("CustomMask", m_strCustomMask);
    visitor.Int("FitCustomMaskToWindow", m_nFitCustomMaskToWindow);
}

void CKivoraMenuDialog::AddDefaultEvents()
{
    CompleteEvents(m_EventList, kDialogEvents, static_cast<int>(std::size(kDialogEvents)));
}

void CKivoraMenuDialog::AfterLoad()
{
    CKivoraMenuPage::AfterLoad();
    // A stored style outside 1 to 3, for example 7, becomes 0, the standard frame.
    m_nDialogStyle = NormalizeDialogStyle(m_nDialogStyle);
    AddDefaultEvents();
    // Anchors are measured against the stored client size, 480 by 300 unless changed.
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;)
        static_cast<CKivoraBaseObject*>(m_ObjectList.GetNext(pos))->m_LayoutPageSize = CSize(m_nWidth, m_nHeight);
}

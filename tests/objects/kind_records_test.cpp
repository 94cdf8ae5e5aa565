// The records of the Button, Hotspot, Image, CheckBox, ComboBox, ListBox, Grid, Input and Flash
// kinds and of the list items: every field through the archive, the defaults and default events
// of each kind, the stored order where it is easy to get wrong, and a broken item list failing
// the load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/DataGridObject.h"
#include "objects/EditFieldObject.h"
#include "objects/FlashObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "objects/ListBoxObject.h"
#include "objects/SystemColors.h"
#include "platform/classlib/archive.h"
#include "tests/objects/KindDefaults.h"
#include "tests/support/RecordTestSupport.h"

namespace {

using namespace kindtest;

TEST(KindRecords, KeepEveryFieldThroughTheArchive)
{
    // Each listed class, the list item included, goes through the shared check that storing and
    // loading keeps every field.
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CKivoraButtonObject), RUNTIME_CLASS(CKivoraHotspotObject), RUNTIME_CLASS(CKivoraImageObject),
          RUNTIME_CLASS(CKivoraCheckBoxObject), RUNTIME_CLASS(CKivoraComboBoxObject), RUNTIME_CLASS(CListBoxItem),
          RUNTIME_CLASS(CKivoraListBoxObject), RUNTIME_CLASS(CKivoraDataGridObject),
          RUNTIME_CLASS(CKivoraEditFieldObject), RUNTIME_CLASS(CKivoraFlashObject)})
        recordtest::ExpectRoundTripKeepsEveryField(pClass);
}

// The text before the bar is the event's name and the text after it its parameter list, which is
// empty for these four.
const char* kClickEvents[] = {"On Click|", "On Right-Click|", "On Enter|", "On Leave|"};
// Shared by the Button, Hotspot, Image and CheckBox kinds, which all default to these same four
// events.
const Lines kClick(std::begin(kClickEvents), std::end(kClickEvents));

// Each entry gives the class, its name, the common fields, the default events and the kind's own
// fields. The Grid's colours are read from the system colours at run time, so the expectations
// follow the machine's colour scheme.
const KindDefaults kKinds[] = {
    {RUNTIME_CLASS(CKivoraButtonObject), "CKivoraButtonObject",
     {F("Kind", 0), "Rect=0,0,175,50", F("Cursor", 1), F("Reserved4", 0)}, kClick,
     {T("ButtonFile", ""), F("Style", 0), F("ToggleState", 0), T("Text", ""), F("Alignment", 1),
      F("ColorNormal", 0), F("ColorDown", 0), F("ColorHighlight", 0), F("ColorDisabled", 0), F("Font.Height", -16),
      F("XOffset", 0), F("YOffset", 0), F("LeftMargin", 0), F("RightMargin", 0), F("HighlightSound", 1),
      T("HighlightSoundFile", ""), F("ClickSound", 1), T("ClickSoundFile", "")}},
    {RUNTIME_CLASS(CKivoraHotspotObject), "CKivoraHotspotObject",
     {F("Kind", 8), "Rect=0,0,200,100", F("Cursor", 1), F("Reserved4", 0)}, kClick,
     {T("HighlightSoundFile", ""), F("HighlightSound", 0), T("ClickSoundFile", ""), F("ClickSound", 0)}},
    {RUNTIME_CLASS(CKivoraImageObject), "CKivoraImageObject",
     {F("Kind", 3), "Rect=0,0,200,150", F("Cursor", 0), F("Reserved4", 1)}, kClick,
     {T("ImageFile", ""), F("UseTransColor", 0), F("TransparentColor", 0xFFFFFF), F("Tolerance", 10),
      F("Opacity", 100), F("HitTest", 0), F("HighlightSound", 0), T("HighlightSoundFile", ""), F("ClickSound", 0),
      T("ClickSoundFile", "")}},
    {RUNTIME_CLASS(CKivoraCheckBoxObject), "CKivoraCheckBoxObject",
     {F("Kind", 15), "Rect=0,0,200,17", F("Cursor", 0), F("Reserved4", 0)}, kClick,
     {T("Text", "CheckBox"), F("ColorNormal", 0), F("ColorHighlight", 0), F("ColorDown", 0),
      F("ColorDisabled", 0xC0C0C0), F("TextAlignment", 0), F("ButtonAlignment", 0), F("ReadOrder", 0),
      F("Checked", 0), T("HighlightSoundFile", ""), T("ClickSoundFile", ""), F("HighlightSound", 0),
      F("ClickSound", 0), F("Font.Height", -13)}},
    {RUNTIME_CLASS(CKivoraComboBoxObject), "CKivoraComboBoxObject",
     {F("Kind", 10), "Rect=0,0,200,150", F("Cursor", 0), F("Reserved4", 0)},
     {"On Select|number e_Selection", "On Key|number e_Key, table e_Modifiers", "On Focus|"},
     {F("Sort", 0), F("LinesToDisplay", 4), F("ComboStyle", 0), F("TextColor", 0), F("BackgroundColor", 0xFFFFFF),
      F("ReadOrder", 0), T("Text", ""), F("Font.Height", -16), F("ItemList.count", 0)}},
    {RUNTIME_CLASS(CKivoraListBoxObject), "CKivoraListBoxObject",
     {F("Kind", 9), "Rect=0,0,275,69", F("Cursor", 0), F("Reserved4", 0)},
     {"On Select|", "On Double-Click|", "On Key|number e_Key, table e_Modifiers", "On Focus|", "On Check|"},
     {F("TextColor", 0), F("BackgroundColor", 0xFFFFFF), F("Font.Height", -16), F("Border", 2), F("VScrollbar", 1),
      F("HScrollbar", 0), F("Sort", 0), F("MultipleSelection", 0), F("Reserved6", 1), F("ReadOrder", 0),
      F("ListBoxType", 0), F("ItemList.count", 0)}},
    {RUNTIME_CLASS(CKivoraDataGridObject), "CKivoraDataGridObject",
     {F("Kind", 17), "Rect=0,0,400,250", F("Cursor", 0), F("Reserved4", 0)},
     {"On Cell Changed|number e_Row, number e_Column, string e_OldText, string e_NewText",
      "On Selection Changed|number e_Row, number e_Column"},
     {F("Rows", 10), F("Columns", 10), F("FixedRows", 1), F("FixedColumns", 1), F("CustomColors", 0),
      F("TextColor", GetSystemColor(KoSysColor::WindowText)),
      F("TextBackgroundColor", GetSystemColor(KoSysColor::Window)),
      F("FixedTextColor", GetSystemColor(KoSysColor::WindowText)),
      F("FixedBackgroundColor", GetSystemColor(KoSysColor::ButtonFace)), F("GridBackgroundColor", 0xC0C0C0),
      F("GridLineColor", GetSystemColor(KoSysColor::ButtonShadow)),
      F("TitleTipBackgroundColor", GetSystemColor(KoSysColor::InfoBackground)),
      F("TitleTipTextColor", GetSystemColor(KoSysColor::InfoText)), F("Editable", 1), F("Selectable", 1),
      F("CellDragAndDrop", 0), F("ResizableRows", 1), F("ResizableColumns", 1), F("GridLines", 3),
      T("DataFile", ""), F("DataFileTiming", 0), T("Delimiter", ","), "AutoSize=true", F("Font.Height", -11)}},
    {RUNTIME_CLASS(CKivoraEditFieldObject), "CKivoraEditFieldObject",
     {F("Kind", 7), "Rect=0,0,200,23", F("Cursor", 0), F("Reserved4", 0)},
     {"On Key|number e_Key, table e_Modifiers", "On Focus|", "On Char|number e_Char, table e_Modifiers"},
     {T("Text", ""), F("FontColor", 0), F("BackgroundColor", 0xFFFFFF), F("Font.Height", -16), F("Alignment", 0),
      F("Border", 2), F("VScrollbar", 1), F("HScrollbar", 0), F("ReadOrder", 0), F("Multiline", 0),
      F("InputStyle", 0), T("MaskText", ""), T("Placeholder", " "), F("MaskReturnMode", 0), F("ReadOnly", 0)}},
    {RUNTIME_CLASS(CKivoraFlashObject), "CKivoraFlashObject",
     {F("Kind", 4), "Rect=0,0,200,150", F("Cursor", 0), F("Reserved4", 0)},
     {"On FSCommand|string e_FSCommand, string e_FSArgs", "On FlashCall|string e_FlashCall"},
     {T("FlashFile", ""), F("AutoStart", 1), F("Loop", 1), F("Menu", 1), F("DeviceFont", 0),
      F("OverrideBackground", 0), F("BGOverrideColor", 0xFFFFFF), F("Alignment", 0), F("Quality", 3),
      F("ScalingMode", 0), F("Reserved6", 0), F("Reserved7", 1), T("Reserved8", "")}},
};

TEST(KindRecords, HaveTheirDefaultsAndDefaultEvents)
{
    for (const KindDefaults& kind : kKinds)
        ExpectKindDefaults(kind);
}

TEST(KindRecords, HotspotStoresEachSoundFileBeforeItsKind)
{
    // The fields get distinct values and lengths, so the stored tail shows which field is written
    // first.
    CKivoraHotspotObject hotspot;
    hotspot.m_strHighlightSoundFile = "h";
    hotspot.m_nHighlightSound = 2;
    hotspot.m_strClickSoundFile = "cc";
    hotspot.m_nClickSound = 1;
    // Only the last expected.size() bytes of the stored object are compared, so fields stored
    // earlier do not affect the result.
    const std::vector<BYTE> expected = {1, 0, 0, 0, 1, 'h', 2, 0, 0, 0, 2, 'c', 'c', 1, 0, 0, 0};
    EXPECT_EQ(Tail(recordtest::StoreObject(hotspot), expected.size()), expected);
}

TEST(KindRecords, ListBoxStoresSortAfterTheScrollBarsAndItemsWithoutSelection)
{
    // Every setting differs from its default, so each stored value can be told apart.
    CKivoraListBoxObject listBox;
    listBox.m_nBorder = 1;
    listBox.m_nVScrollbar = 0;
    listBox.m_nHScrollbar = 1;
    listBox.m_nSort = 1;
    listBox.m_nMultipleSelection = 1;
    listBox.m_nReserved6 = 0;
    listBox.m_nReadOrder = 1;
    listBox.m_nListBoxType = 3;
    // The item is added checked and then selected, but the selection is not part of what is
    // stored.
    listBox.m_ItemList.AddItem("t", "d", 1, false);
    listBox.m_ItemList.SelectItem(1);
    const std::vector<BYTE> expected = {
        1, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,  3, 0, 0, 0,
        1, 0,  0xFF, 0xFF, 1, 0, 12, 0, 'C', 'L', 'i', 's', 't', 'B', 'o', 'x', 'I', 't', 'e', 'm',
        1, 0, 0, 0,  1, 't',  1, 'd',  1, 0, 0, 0};
    EXPECT_EQ(Tail(recordtest::StoreObject(listBox), expected.size()), expected);

    // Loading the stored list box brings the item back checked but not selected.
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(listBox));
    const auto& items = static_cast<CKivoraListBoxObject*>(pLoaded.get())->m_ItemList;
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_EQ(items.IsItemSelected(1), 0);
    EXPECT_EQ(items.GetItemCheck(1), 1);
}

// A stored item list whose second element is not an item, and the same data cut inside the list.
template <class T>
void ExpectBrokenItemListFailsTheLoad()
{
    // Works for either kind that holds an item list, since both store and load it the same way.
    T object;
    object.m_ItemList.AddItem("first", "", 0, false);
    // An event object stored in the item list has another class, and the load must reject it with
    // CArchiveException.
    object.m_ItemList.AddTail(new CKoEvent("", "On Click", ""));
    const std::vector<BYTE> wrongClass = recordtest::StoreObject(object);
    // The delete frees the object should the load return one instead of throwing.
    EXPECT_THROW(delete recordtest::LoadObject(wrongClass), CArchiveException);

    // Removes the event again, leaving only items before the second store.
    object.m_ItemList.DeleteItem(2);
    object.m_ItemList.AddItem("second", "data", 1, false);
    std::vector<BYTE> cut = recordtest::StoreObject(object);
    // Dropping the last three bytes cuts the stored data short, which must also end in
    // CArchiveException rather than a partly loaded object.
    cut.resize(cut.size() - 3);
    EXPECT_THROW(delete recordtest::LoadObject(cut), CArchiveException);
}

TEST(KindRecords, ABrokenItemListFailsTheLoad)
{
    // The same checks run for both kinds that hold item lists.
    ExpectBrokenItemListFailsTheLoad<CKivoraComboBoxObject>();
    ExpectBrokenItemListFailsTheLoad<CKivoraListBoxObject>();
}

}  // namespace

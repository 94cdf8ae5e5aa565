/*
 * Registers the Grid object for serialization, gives it its two grid events, a 400 by 250 default
 * rectangle and an 8-point font, and exchanges its settings with a record visitor. The visitor
 * gets the base object's fields first, then a version mark, then the grid's own named fields.
 */
#include "objects/DataGridObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

// Schema 1, marked versionable, so the stored object carries its schema number with it.
IMPLEMENT_SERIAL(CKivoraDataGridObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Each entry names an event and the e_ locals its script receives. The constructor takes the count
// from the array's size, so adding an entry needs no other change.
constexpr KoDefaultEvent kGridEvents[] = {
    {"On Cell Changed", "number e_Row, number e_Column, string e_OldText, string e_NewText"},
    {"On Selection Changed", "number e_Row, number e_Column"},
};
}  // namespace

CKivoraDataGridObject::CKivoraDataGridObject()
    : CKivoraBaseObject(kKindGrid, kGridEvents, static_cast<int>(std::size(kGridEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 400, 250);
    m_font.m_nHeight = -11;  // 8 points at 96 pixels per inch
}

CKivoraDataGridObject::~CKivoraDataGridObject()
{
#ifdef _WIN32
    // Only the Windows build holds a control to release.
    ReleaseWindow();
#endif
}

void CKivoraDataGridObject::Exchange(CRecordVisitor& visitor)
{
    // The base object's fields come before the version mark and this class's fields.
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Int("Rows", m_nRows);
    visitor.Int("Columns", m_nColumns);
    visitor.Int("FixedRows", m_nFixedRows);
    visitor.Int("FixedColumns", m_nFixedColumns);
    visitor.Int("CustomColors", m_nCustomColors);
    visitor.DWord("TextColor", m_crTextColor);
    visitor.DWord("TextBackgroundColor", m_crTextBackgroundColor);
    visitor.DWord("FixedTextColor", m_crFixedTextColor);
    visitor.DWord("FixedBackgroundColor", m_crFixedBackgroundColor);
    visitor.DWord("GridBackgroundColor", m_crGridBackgroundColor);
    visitor.DWord("GridLineColor", m_crGridLineColor);
    visitor.DWord("TitleTipBackgroundColor", m_crTitleTipBackgroundColor);
    visitor.DWord("TitleTipTextColor", m_crTitleTipTextColor);
    visitor.Int("Editable", m_nEditable);
    visitor.Int("Selectable", m_nSelectable);
    visitor.Int("CellDragAndDrop", m_nCellDragAndDrop);
    visitor.Int("ResizableRows", m_nResizableRows);
    visitor.Int("ResizableColumns", m_nResizableColumns);
    visitor.Int("GridLines", m_nGridLines);
    visitor.Text("DataFile", m_strDataFile);
    visitor.Int("DataFileTiming", m_nDataFileTiming);
    visitor.Text("Delimiter", m_strDelimiter);
    visitor.Bool("AutoSize", m_bAutoSize);
    // The font is exchanged as a nested record of its own, not as flat fields.
    visitor.Record("Font", m_font);
}

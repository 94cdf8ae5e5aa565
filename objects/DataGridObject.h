// The Grid object's settings: row and column counts, colours, editing and resizing flags, grid
// lines, font and an optional delimited data file that fills the grid when its control is made.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

class CKivoraDataGridObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraDataGridObject)
public:
    CKivoraDataGridObject();

    void Exchange(CRecordVisitor& visitor) override;

    // Timing 1 loads the data file before the row and column counts are applied; any other
    // stored value loads it after all settings.
    bool LoadsDataFileFirst() const { return m_nDataFileTiming == 1; }

    int m_nRows = 10;
    int m_nColumns = 10;
    int m_nFixedRows = 1;
    int m_nFixedColumns = 1;
    CKoFont m_font;
    int m_nCustomColors = 0;  // the colours reach the control only when set
    // 0x00BBGGRR; the defaults are the standard system colours of their roles. For the two title
    // tip colours 0xFF000000 means the system's tool tip colour.
    DWORD m_crTextColor = 0x000000;
    DWORD m_crTextBackgroundColor = 0xFFFFFF;
    DWORD m_crFixedTextColor = 0x000000;
    DWORD m_crFixedBackgroundColor = 0xF0F0F0;
    DWORD m_crGridBackgroundColor = 0xC0C0C0;
    DWORD m_crGridLineColor = 0xA0A0A0;
    DWORD m_crTitleTipBackgroundColor = 0xE1FFFF;
    DWORD m_crTitleTipTextColor = 0x000000;
    int m_nEditable = 1;
    int m_nSelectable = 1;
    int m_nCellDragAndDrop = 0;
    int m_nResizableRows = 1;
    int m_nResizableColumns = 1;
    int m_nGridLines = 3;     // 0 none, 1 horizontal, 2 vertical, 3 both
    CString m_strDataFile;
    int m_nDataFileTiming = 0;
    CString m_strDelimiter = ",";  // its first character separates the fields
    bool m_bAutoSize = true;       // the columns fit the loaded data
};

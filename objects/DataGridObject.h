// The Grid object's settings: row and column counts, colours, editing and resizing flags, grid
// lines, font and an optional delimited data file that fills the grid when its control is made.
#pragma once

#include "objects/BaseObject.h"
#include "objects/SystemColors.h"
#include "util/KoFont.h"

class CKivoraDataGridObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraDataGridObject)
public:
    CKivoraDataGridObject();

    void Exchange(CRecordVisitor& visitor) override;

    // When the grid's control is made, timing 1 loads the data file before the row and column
    // counts are applied; any other stored value loads it after all settings.
    bool LoadsDataFileFirst() const { return m_nDataFileTiming == 1; }

    int m_nRows = 10;
    int m_nColumns = 10;
    int m_nFixedRows = 1;
    int m_nFixedColumns = 1;
    CKoFont m_font;
    int m_nCustomColors = 0;  // the colours reach the control only when set
    // 0x00BBGGRR; the defaults, but the grid background's, are the system colours of their roles
    // when the object is made. For the two title tip colours 0xFF000000 means the system's tool
    // tip colour.
    DWORD m_crTextColor = GetSystemColor(KoSysColor::WindowText);
    DWORD m_crTextBackgroundColor = GetSystemColor(KoSysColor::Window);
    DWORD m_crFixedTextColor = GetSystemColor(KoSysColor::WindowText);
    DWORD m_crFixedBackgroundColor = GetSystemColor(KoSysColor::ButtonFace);
    DWORD m_crGridBackgroundColor = 0xC0C0C0;
    DWORD m_crGridLineColor = GetSystemColor(KoSysColor::ButtonShadow);
    DWORD m_crTitleTipBackgroundColor = GetSystemColor(KoSysColor::InfoBackground);
    DWORD m_crTitleTipTextColor = GetSystemColor(KoSysColor::InfoText);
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

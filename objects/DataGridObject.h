// The Grid object's settings: row and column counts, colours, editing and resizing flags, grid
// lines, font and an optional delimited data file that fills the grid when its control is made.
#pragma once

#include "objects/BaseObject.h"
#include "objects/SystemColors.h"
#include "util/KoFont.h"

class CQelGridCtrl;

class CKivoraDataGridObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraDataGridObject)
public:
    CKivoraDataGridObject();
    ~CKivoraDataGridObject() override;  // the control and its ID go

    void Exchange(CRecordVisitor& visitor) override;

    // When the grid's control is made, timing 1 loads the data file before the row and column
    // counts are applied; any other stored value loads it after all settings.
    bool LoadsDataFileFirst() const { return m_nDataFileTiming == 1; }

#ifdef _WIN32
    // The first draw creates the control from the settings (and loads the data file); later ones
    // move it to the rectangle.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The control goes with its ID and every cell (one that is running its own event goes once
    // the event is over); the settings stay.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The control while the object has one (its window may be gone); null otherwise.
    CQelGridCtrl* GetControl() const { return m_pControl; }
    // The control while its window exists; null otherwise.
    CQelGridCtrl* GetLiveControl() const;

    // The settings. Each setter stores the value and applies it to the control when there is one;
    // each getter answers the control's value while there is a control, else the stored one.
    // The count setters take a negative count as 0 and refuse (false, nothing stored) a count
    // above the grid's limit; otherwise they answer the control's success, true without one.
    bool SetRowCount(int nRows);
    bool SetColumnCount(int nColumns);
    bool SetFixedRowCount(int nRows);
    bool SetFixedColumnCount(int nColumns);
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const;
    int GetFixedColumnCount() const;
    void SetTextColor(DWORD crColor);
    void SetTextBackgroundColor(DWORD crColor);
    void SetFixedTextColor(DWORD crColor);
    void SetFixedTextBackgroundColor(DWORD crColor);
    void SetGridBackgroundColor(DWORD crColor);
    void SetGridLinesColor(DWORD crColor);
    void SetTooltipBackgroundColor(DWORD crColor);
    void SetTooltipTextColor(DWORD crColor);
    DWORD GetTextColor() const;
    DWORD GetTextBackgroundColor() const;
    DWORD GetFixedTextColor() const;
    DWORD GetFixedTextBackgroundColor() const;
    DWORD GetGridBackgroundColor() const;
    DWORD GetGridLinesColor() const;
    // With a control, 0xFF000000 (the system's tool-tip colour) reads as that colour.
    DWORD GetTooltipBackgroundColor() const;
    DWORD GetTooltipTextColor() const;
    void SetEditable(bool bOn);
    void SetSelectable(bool bOn);  // the control keeps its selection and redraws it
    void SetDragAndDrop(bool bOn);
    void SetRowResize(bool bOn);
    void SetColumnResize(bool bOn);
    bool GetEditable() const;
    bool GetSelectable() const;
    bool GetDragAndDrop() const;
    bool GetRowResize() const;
    bool GetColumnResize() const;
    // Modes 0 to 3; another value changes nothing.
    void SetGridLines(int nMode);
    int GetGridLines() const;

    // Runs the object's script for the event with the prefix of its e_ locals (this is added);
    // nothing without a document and a current page.
    void FireGridEvent(const char* pszEventName, const CEventPrefix& locals);
    // Whether the object has a script for the event (the control builds the locals only then).
    bool HasEventScript(const char* pszEventName) const;
    // Whether the project reads right to left.
    bool IsRightToLeft() const;
#endif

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

#ifdef _WIN32
private:
    // Loads the data file into the control when the file exists; false when the control went
    // meanwhile (a script of its "On Cell Changed" released it).
    bool LoadDataFile();

    CQelGridCtrl* m_pControl = nullptr;
#endif
};

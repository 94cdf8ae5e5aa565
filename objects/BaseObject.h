// The base of every object that a page or a project dialog holds: what all kinds share, and the
// shared part of their records.
#pragma once

#include "core/KoEvent.h"
#include "util/RecordVisitor.h"

// Object kind codes, stored in every object's record.
enum KivoraObjectKind : int {
    kKindButton = 0,
    kKindLabel = 1,
    kKindParagraph = 2,
    kKindImage = 3,
    kKindFlash = 4,
    kKindVideo = 5,
    kKindWeb = 6,
    kKindInput = 7,
    kKindHotspot = 8,
    kKindListBox = 9,
    kKindComboBox = 10,
    kKindProgress = 11,
    kKindTree = 12,
    kKindRadioButton = 13,
    kKindRichText = 14,
    kKindCheckBox = 15,
    kKindSlideShow = 16,
    kKindGrid = 17,
    kKindPDF = 18,
    kKindQuickTime = 19,
    kKindxButton = 20,
    kKindPlugin = 40,
};

// Resize anchor bits of ResizeFlags.
enum : int { kResizeLeft = 1, kResizeTop = 2, kResizeRight = 4, kResizeBottom = 8 };

class CKivoraBaseObject : public CKoRecord {
    DECLARE_DYNAMIC(CKivoraBaseObject)
public:
    ~CKivoraBaseObject() override;

    // The shared part: a kind's Exchange calls this first, then lists its own part, which opens
    // with its own version.
    void Exchange(CRecordVisitor& visitor) override;

    // The script of the first event whose name equals the name without regard to case; empty
    // when there is none.
    CString GetEventScript(const char* pszEventName) const;
    CKoEvent* FindEvent(const char* pszEventName) const;

    int m_nKind;
    CString m_strObjectName = "Object1";
    CRect m_rect{0, 0, 200, 150};
    CString m_strTooltipText;
    int m_nCursor = 0;
    int m_nReserved1 = 1;
    int m_nVisible = 1;
    int m_nReserved2 = 0;
    CObList m_EventList;
    int m_nReserved3 = 0;
    int m_nEnabled = 1;
    int m_nReserved4 = 0;  // the Image kind sets it to 1
    int m_nReserved5 = 0;
    int m_nTabOrder = -1;
    int m_nResizeFlags = 0;

    // Run-time state, not stored.
    CSize m_LayoutPageSize;
    int m_nTooltipID = -1;
    int m_nDrawState = 0;
    CRect m_LayoutRect{0, 0, 200, 150};
    bool m_bMoved = false;

protected:
    // Each kind's constructor gives its kind code and fills in its default events.
    CKivoraBaseObject(int nKind, const KoDefaultEvent* pDefaultEvents, int nDefaultEvents);
    void AfterLoad() override;
};

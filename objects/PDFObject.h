// The PDF object: a rectangle in which the PDF reader control shows a PDF file with the stored
// view settings.
#pragma once

#include "objects/BaseObject.h"

class CKivoraPDFObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraPDFObject)
public:
    CKivoraPDFObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strFile;
    bool m_bShowScrollbars = true;
    bool m_bShowToolbar = true;
    bool m_bShowBorder = true;  // a one-pixel frame, the control one pixel inside it
    // Handed to the control unchanged: the page layout, the page mode (side pane) and the view
    // with its scroll offset.
    CString m_strLayout = "SinglePage";
    CString m_strPage = "none";
    CString m_strView = "FitH";
    int m_nViewOffset = 0;
};

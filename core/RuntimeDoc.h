// CRuntimeDoc: the player's one document, the loaded project and its run-time state. Reached
// everywhere through g_pRuntimeDoc while it exists.
#pragma once

#include "platform/classlib/document.h"

class CRuntimeDoc : public CDocument {
    DECLARE_DYNCREATE(CRuntimeDoc)

public:
    CRuntimeDoc();
    ~CRuntimeDoc() override;
};

extern CRuntimeDoc* g_pRuntimeDoc;

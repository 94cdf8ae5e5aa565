#include "core/RuntimeDoc.h"

IMPLEMENT_DYNCREATE(CRuntimeDoc, CDocument)

CRuntimeDoc* g_pRuntimeDoc = nullptr;

CRuntimeDoc::CRuntimeDoc()
{
    g_pRuntimeDoc = this;
}

CRuntimeDoc::~CRuntimeDoc()
{
    if (g_pRuntimeDoc == this)
        g_pRuntimeDoc = nullptr;
}

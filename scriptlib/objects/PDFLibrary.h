// The PDF script library: PDF objects by name (loading, pages, zoom, named destinations, printing,
// their property tables), and the property applier that run-time object creation shares.
// Windows build only.
#pragma once

struct lua_State;
struct luaL_Reg;
class CKivoraPDFObject;

// What applying a property table changed.
struct PDFPropertyChanges {
    bool bRedraw = false;
    bool bMoved = false;
    bool bResized = false;
    bool bLayout = false;
};

// Applies the property table at the stack index to the object, key by key in a fixed order
// whatever the table's order; missing keys and values of the wrong type are skipped. From a script
// (bSharedOperations) Enabled and Visible go through the common setters; otherwise they are
// stored. With bApply the values reach the control. The status is the first failure of a key
// (8000 without a control, 1115 refused by it, a common setter's), else 0; 1126 without object,
// state or table.
int ApplyPDFProperties(CKivoraPDFObject* pPDF, lua_State* L, int nIndex, bool bSharedOperations,
                       PDFPropertyChanges& changes, bool bApply);

extern const luaL_Reg g_PDFLibrary[];

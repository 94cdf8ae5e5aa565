// The QuickTime script library: QuickTime objects by name (loading, playing, seeking, volume,
// full screen, their property tables), and the property applier that run-time object creation
// shares. Windows build only.
#pragma once

struct lua_State;
struct luaL_Reg;
class CKivoraQuickTimeObject;

// What applying a property table changed.
struct QuickTimePropertyChanges {
    bool bRedraw = false;
    bool bMoved = false;
    bool bResized = false;
    bool bLayout = false;
    bool bResumePlay = false;  // a new movie was opened while Autostart is on
};

// Applies the property table at the stack index to the object, key by key in a fixed order
// whatever the table's order; missing keys and values of the wrong type or range are skipped. From
// a script (bSharedOperations) Enabled and Visible go through the common setters; otherwise they
// are stored. The status is the first failure of a key (1115 refused by the control, a common
// setter's), else 0; 1126 without object, state or table.
int ApplyQuickTimeProperties(CKivoraQuickTimeObject* pMovie, lua_State* L, int nIndex, bool bSharedOperations,
                             QuickTimePropertyChanges& changes);

extern const luaL_Reg g_QuickTimeLibrary[];

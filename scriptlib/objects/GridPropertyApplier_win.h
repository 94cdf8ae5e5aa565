// The grid property applier: a property table's keys given to a grid object, each looked up by
// name in a fixed order and taken only when its value has the key's type. Grid.SetProperties uses
// it on a found grid; the run-time object creation uses it on a new grid that has no control yet.
// Windows build only.
#pragma once

struct lua_State;
class CKivoraDataGridObject;

// What the applier tells its caller to do afterwards.
struct GridPropertyChanges {
    bool bRedraw = false;   // the object's rectangle needs repainting
    bool bMoved = false;    // the rectangle moved: its old place needs repainting too
    bool bResized = false;  // the rectangle's size changed
    bool bLayout = false;   // the object records its layout again (its resize anchors)
};

// Applies the table at the stack index (an argument error unless it is a table). With the shared
// object operations on, Enabled and Visible go through them by the object's name (their status is
// the result); off, the fields are set directly. A font change releases the control, which the
// next paint makes again from the stored settings. The status: 0, a shared operation's status,
// or 1126 without a grid or an interpreter state.
int ApplyGridProperties(CKivoraDataGridObject* pGrid, lua_State* L, int nTable, bool bSharedOperations,
                        GridPropertyChanges& changes);

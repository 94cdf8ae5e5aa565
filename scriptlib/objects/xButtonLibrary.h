// The xButton script library: xButton objects by name (caption, image, toggle state, property
// tables), and the property applier that run-time object creation shares.
#pragma once

struct lua_State;
struct luaL_Reg;
class CKivoraxButtonObject;

// The applier was given no object or no interpreter state.
inline constexpr int kStatusxButtonNoObjectOrState = 1126;

// What applying a property table changed.
struct xButtonApplyResult {
    bool bAppearanceChanged = false;
    bool bMoved = false;
    bool bResized = false;
    bool bGeometryChanged = false;
};

// Applies the property table at the stack index to the object, key by key in a fixed order
// whatever the table's order; missing keys and values of the wrong type are skipped. From a script,
// Enabled and Visible go through the common setters (whose status is the result); for an object
// that is not on a page yet (bFromScript false) they are stored. The font keys change a copy of the
// font that becomes the object's at the end, and every setting then goes to the window when it
// exists. 1126 without object or state; a value at the index that is not a table raises the table
// argument error.
int ApplyxButtonProperties(CKivoraxButtonObject* pButton, lua_State* L, int nIndex, bool bFromScript,
                           xButtonApplyResult& result);

extern const luaL_Reg g_xButtonLibrary[];

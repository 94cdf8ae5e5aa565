// The SlideShow script library: slide-show objects by name (slides, folders, navigation, playing,
// their property tables), and the property applier that run-time object creation shares.
#pragma once

struct lua_State;
struct luaL_Reg;
class CKivoraSlideShowObject;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusSlideShowNoObjectOrState = 1126;
inline constexpr int kStatusSlideShowAddFailed = 4400;

// What applying a property table changed.
struct SlideShowApplyResult {
    bool bAppearanceChanged = false;
    bool bMoved = false;
    bool bResized = false;
    bool bGeometryChanged = false;
    bool bSlidesReplaced = false;
};

// Applies the property table at the stack index to the object, key by key in a fixed order
// whatever the table's order; missing keys and values of the wrong type are skipped. From a script,
// Enabled and Visible go through the common setters (whose status is the result); for an object
// that is not on a page yet (bFromScript false) they are stored. 1126 without object or state; a
// value at the index that is not a table raises the table argument error.
int ApplySlideShowProperties(CKivoraSlideShowObject* pShow, lua_State* L, int nIndex, bool bFromScript,
                             SlideShowApplyResult& result);

extern const luaL_Reg g_SlideShowLibrary[];

// Objects made while the project runs: Page.CreateObject and DialogEx.CreateObject build an object
// of a kind (0 to 20) with its constructor's defaults and the entries of a property table, and add
// it to the current page or the open dialog as its frontmost object. From then on it lives like an
// object loaded from the project: its container owns it, every library finds it by name, it makes
// its control window at its first paint, and it gives window and control ID back when its page is
// left or it is deleted.
#pragma once

#include <memory>

#include "platform/classlib/geometry.h"
#include "services/RuntimeObjectKeys.h"

struct lua_State;
class CKivoraBaseObject;
class CKivoraMenuPage;

inline constexpr int kStatusObjectNameInUse = 1120;
inline constexpr int kStatusUnknownObjectKind = 1123;
inline constexpr int kStatusObjectNotMade = 1126;

// The property applier of kinds 16 to 20 (their object library's, storing only): 0 or the status
// that ends the creation.
using RuntimeKindApplier = int (*)(CKivoraBaseObject& object, lua_State* L, int nTable);

// The steps that need no window, in order: the name must be free in the container (byte for byte,
// with case; 1120), the kind 0 to 20 (1123), the object is made (1126 when that fails) and named,
// and the table at the index is read into it: kinds 0 to 15 by their key readers, kinds 16 to 20
// by the applier, whose failure ends the creation. On 0 the new object is in pObject, not yet in
// the container.
int BuildRuntimeObject(const CKivoraMenuPage& container, const char* pszName, int nKind, lua_State* L, int nTable,
                       const RuntimeKeyContext& context, RuntimeKindApplier pfnApplier,
                       std::unique_ptr<CKivoraBaseObject>& pObject);

#ifdef _WIN32
class CObjectToolTips;
class CScriptArgs;
class CWnd;

// Where a new object goes and what shows it.
struct RuntimeObjectTarget {
    CKivoraMenuPage* pContainer = nullptr;
    bool bRedraw = false;                  // paint it now
    CObjectToolTips* pToolTips = nullptr;  // the tool tips of the window that shows the container
    CWnd* pWnd = nullptr;                  // that window: its tool's owner, where it is painted
    CPoint pageOffset;
};

// Builds the object (above) from the table at stack index 3, records its layout, appends it to
// the container, registers its tool tip and, while drawing is on, paints its rectangle (which
// makes a windowed kind's control). 0 or the status of the first failing step.
int CreateRuntimeObject(lua_State* L, const RuntimeObjectTarget& target, const char* pszName, int nKind);

// The body (core/LibraryCall.h) of CreateObject (kind, name, properties) of the Page and DialogEx
// libraries: reads its arguments, asks the finder for the target (false: the library's status for
// none) and returns the creation's status.
using RuntimeTargetFinder = bool (*)(lua_State* L, RuntimeObjectTarget& target);
int CreateObjectBinding(lua_State* L, CScriptArgs args, RuntimeTargetFinder pfnTarget, int nNoTarget);
#endif

// The plug-in objects as the interpreter meets them: the state handed to their plug-in objects, and
// the lookups of scripts, on the topmost open dialog first, then on the current page.
// Page.GetPluginObjectPtr finds one by name, Page.FireEvent by the address of its plug-in object,
// which the plug-in passes as its own key.
#pragma once

#include <cstdint>

struct lua_State;
class CKivoraMenuPage;
class CKoPlgObject;
class CKivoraPluginObject;
class CRuntimeDoc;

// Hands the state to the plug-in object. The stack is afterwards as it was: the object may be made
// inside a library call (a page change sent by Page.Jump), whose arguments are on the stack, and
// the plug-in may leave values there.
void HandLuaStateToPlugin(lua_State* L, CKoPlgObject& object);

// The plug-in object (kind 40) whose name equals the name exactly (with case); the container where
// it was found goes to *ppContainer. Null when there is none.
CKivoraPluginObject* FindActivePluginObjectByName(const CRuntimeDoc& doc, const char* pszName,
                                                  CKivoraMenuPage** ppContainer);
// The plug-in object whose plug-in object has exactly that address. Objects without a plug-in
// object have no key: 0 finds none.
CKivoraPluginObject* FindActivePluginObjectByKey(const CRuntimeDoc& doc, std::uintptr_t nKey,
                                                 CKivoraMenuPage** ppContainer);
// The key of a plug-in object: its plug-in object's address, 0 without one.
std::uintptr_t GetPluginObjectKey(const CKivoraPluginObject& object);

/*
 * Finds the plug-in objects that scripts name, looking first in the active definition of the
 * topmost page dialog canvas and then on the document's current page. One search template walks
 * the containers in that order and asks FindIn for the first plug-in object that a test accepts;
 * the lookups by name and by key differ only in that test. The key is the address of the object's
 * plug-in object.
 */
#include "core/ActivePluginObjects.h"

#include <lua.hpp>

#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "objects/MenuDialog.h"
#include "resources/sdk/KoPlgSDK.h"
#include "objects/MenuPage.h"
#include "objects/PluginObject.h"

namespace {

// The first plug-in object of the container, in list order, that the test accepts.
template <class Test>
CKivoraPluginObject* FindIn(CKivoraMenuPage* pContainer, Test test)
{
    if (pContainer == nullptr)
        return nullptr;
    for (POSITION pos = pContainer->m_ObjectList.GetHeadPosition(); pos != nullptr;) {
        // The kind is checked first, so dynamic_cast runs only on objects marked as plug-ins;
        // empty list entries are skipped.
        auto* pObject = static_cast<CKivoraBaseObject*>(pContainer->m_ObjectList.GetNext(pos));
        auto* pPlugin = pObject != nullptr && pObject->m_nKind == kKindPlugin
                            ? dynamic_cast<CKivoraPluginObject*>(pObject)
                            : nullptr;
        if (pPlugin != nullptr && test(*pPlugin))
            return pPlugin;
    }
    return nullptr;
}

template <class Test>
CKivoraPluginObject* FindActive(const CRuntimeDoc& doc, CKivoraMenuPage** ppContainer, Test test)
{
    // The dialog's slot comes first, so a match in an open dialog wins over the page; with no
    // dialog it stays null and FindIn finds nothing there.
    CKivoraMenuPage* containers[2] = {nullptr, doc.GetCurrentPage()};
    if (CPageDialogWnd* pCanvas = GetTopPageDialogWnd())
        containers[0] = pCanvas->GetActiveDefinition();
    for (CKivoraMenuPage* pContainer : containers) {
        if (CKivoraPluginObject* pPlugin = FindIn(pContainer, test)) {
            if (ppContainer != nullptr)
                *ppContainer = pContainer;
            return pPlugin;
        }
    }
    return nullptr;
}

}  // namespace

void HandLuaStateToPlugin(lua_State* L, CKoPlgObject& object)
{
    const int nTop = lua_gettop(L);
    object.SetLuaState(L);
    // The top is set back to what it was, which drops any values the plug-in left on the stack.
    lua_settop(L, nTop);
}

CKivoraPluginObject* FindActivePluginObjectByName(const CRuntimeDoc& doc, const char* pszName,
                                                  CKivoraMenuPage** ppContainer)
{
    if (pszName == nullptr)
        return nullptr;
    return FindActive(doc, ppContainer,
                      [pszName](const CKivoraPluginObject& object) { return object.m_strObjectName == pszName; });
}

CKivoraPluginObject* FindActivePluginObjectByKey(const CRuntimeDoc& doc, std::uintptr_t nKey,
                                                 CKivoraMenuPage** ppContainer)
{
    // 0 is refused because objects without a plug-in object also have key 0 and would otherwise
    // match.
    if (nKey == 0)
        return nullptr;
    return FindActive(doc, ppContainer,
                      [nKey](const CKivoraPluginObject& object) { return GetPluginObjectKey(object) == nKey; });
}

std::uintptr_t GetPluginObjectKey(const CKivoraPluginObject& object)
{
    return reinterpret_cast<std::uintptr_t>(object.GetPlgObject());
}

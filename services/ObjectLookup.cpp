// The lookup by name that the object operations and run-time creation share; portable.
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "services/ObjectOperations.h"

CKivoraBaseObject* FindObjectByExactName(const CKivoraMenuPage& container, const char* pszName)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject != nullptr && pObject->m_strObjectName.Compare(pszName) == 0)
            return pObject;
    }
    return nullptr;
}

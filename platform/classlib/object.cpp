/*
 * Holds the registry of run-time class records, which registration objects fill during static
 * initialisation. It answers lookup and creation by exact class name, and kind-of tests that walk
 * the base-class pointers. CObject's own record ends every chain with no base and no factory, and
 * carries the 0xFFFF schema that marks a class as not serializable.
 */
#include "platform/classlib/object.h"

#include <cstring>
#include <vector>

namespace {

// Made on first use, so registrations from any static initialiser find it ready.
std::vector<CRuntimeClass*>& Registry()
{
    static std::vector<CRuntimeClass*> classes;
    return classes;
}

}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // A class counts as derived from itself; the walk stops at the null base pointer of CObject's
    // record.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    // A linear search in registration order, so if two records share a name, the one registered
    // first is returned.
    for (CRuntimeClass* p : Registry()) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName)
{
    const CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

int CRuntimeClass::GetRegisteredCount()
{
    return static_cast<int>(Registry().size());
}

CRuntimeClass* CRuntimeClass::GetRegistered(int nIndex)
{
    const std::vector<CRuntimeClass*>& classes = Registry();
    // With three registered classes, for example, an index of -1 or 3 gives NULL.
    return (nIndex >= 0 && nIndex < static_cast<int>(classes.size())) ? classes[static_cast<size_t>(nIndex)] : nullptr;
}

KvClassRegistration::KvClassRegistration(CRuntimeClass* pClass)
{
    std::vector<CRuntimeClass*>& classes = Registry();
    // Duplicates are detected by record address, not by name, so the same record is stored only
    // once even if it registers more than once.
    for (const CRuntimeClass* p : classes) {
        if (p == pClass)
            return;
    }
    classes.push_back(pClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

CRuntimeClass* CObject::GetThisClass()
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    // 0xFFFF is the schema that IMPLEMENT_DYNAMIC and IMPLEMENT_DYNCREATE put in; any other value
    // means the class was declared with IMPLEMENT_SERIAL.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

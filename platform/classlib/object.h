// CObject and CRuntimeClass: the class library's run-time class information, creation by class
// name and persistence.
//
// A class declares itself with DECLARE_DYNAMIC (kind-of tests), DECLARE_DYNCREATE (also creation)
// or DECLARE_SERIAL (also reading from an archive) in its body, and defines the information with
// the matching IMPLEMENT_ macro in one source file. IMPLEMENT_SERIAL registers the class by name
// during static initialisation, so that an archive can create its objects from the class name;
// the registry keeps the registration order. The player registers every class of its data with
// schema VERSIONABLE_SCHEMA | 1.
//
// A class registered only in a static library is linked in (and so registered) only when some
// code of the program refers to its object file.
#pragma once

#include "platform/classlib/types.h"

class CArchive;
class CObject;

// Marks a schema whose older or newer stored versions the class reads itself.
#define VERSIONABLE_SCHEMA (0x80000000u)

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class, or NULL when the class cannot be created.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The registered class of that name (compared exactly), or NULL.
    static CRuntimeClass* FromName(const char* lpszClassName);
    static CObject* CreateObject(const char* lpszClassName);

    // The registered classes in registration order.
    static int GetRegisteredCount();
    static CRuntimeClass* GetRegistered(int nIndex);  // NULL when out of range
};

// Adds a class to the registry once; IMPLEMENT_SERIAL makes one of these per class.
struct KvClassRegistration {
    explicit KvClassRegistration(CRuntimeClass* pClass);
};

class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    // Reads or writes the object's own fields; the base has none.
    virtual void Serialize(CArchive& ar);

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// The object as a T when it is one (or derives from one), else NULL.
template <class T>
T* KvDynamicDownCast(CObject* pObject)
{
    return (pObject && pObject->IsKindOf(T::GetThisClass())) ? static_cast<T*>(pObject) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) (KvDynamicDownCast<class_name>(object))

#define DECLARE_DYNAMIC(class_name)                 \
public:                                             \
    static CRuntimeClass class##class_name;         \
    static CRuntimeClass* GetThisClass();           \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)  \
    DECLARE_DYNCREATE(class_name)   \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define KV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                       \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                   wSchema, pfnNew, RUNTIME_CLASS(base_class_name)};  \
    CRuntimeClass* class_name::GetThisClass() { return RUNTIME_CLASS(class_name); }                    \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    KV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                       \
    CObject* class_name::CreateObject() { return new class_name; }             \
    KV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The source file that uses this includes platform/classlib/archive.h.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    KV_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)      \
    static const KvClassRegistration kvRegister##class_name(RUNTIME_CLASS(class_name));            \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                           \
    {                                                                                              \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                  \
        return ar;                                                                                 \
    }

// Persistent classes for the class-library tests.
#pragma once

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

// One int; remembers the schema its last load saw.
class CTestLeaf : public CObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    explicit CTestLeaf(int value = 0) : m_value(value) {}
    void Serialize(CArchive& ar) override;

    int m_value;
    static UINT s_lastSchema;
};

class CTestSubLeaf : public CTestLeaf {
    DECLARE_SERIAL(CTestSubLeaf)
public:
    explicit CTestSubLeaf(int value = 0) : CTestLeaf(value) {}
};

// A name, an owned leaf (or none) and owned child nodes.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    explicit CTestNode(const char* name = "") : m_name(name) {}
    ~CTestNode() override;
    void Serialize(CArchive& ar) override;

    CString m_name;
    CTestLeaf* m_leaf = nullptr;
    CTypedPtrList<CObList, CTestNode*> m_children;
};

// Schema 2, not versionable.
class CTestFixed : public CObject {
    DECLARE_SERIAL(CTestFixed)
public:
    void Serialize(CArchive& ar) override;
    int m_value = 0;
};

// Kind-of tests only: not creatable, not registered by name.
class CTestDynamic : public CObject {
    DECLARE_DYNAMIC(CTestDynamic)
};

class CTestCreatable : public CTestDynamic {
    DECLARE_DYNCREATE(CTestCreatable)
};

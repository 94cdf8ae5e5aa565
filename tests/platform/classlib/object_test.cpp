/*
 * Checks the runtime class information that the IMPLEMENT macros in the test classes give: which
 * classes the registry lists and in what order, lookup and creation by name and by class, the
 * recorded name, size, schema and base class, and how IsKindOf and DYNAMIC_DOWNCAST walk the base
 * chain. Only the classes made with IMPLEMENT_SERIAL are looked for in the registry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classlib/object.h"
#include "tests/platform/classlib/test_classes.h"

namespace {

// Scans the registry from the start; -1 when the class is not listed.
int RegistrationIndex(const CRuntimeClass* pClass)
{
    for (int i = 0; i < CRuntimeClass::GetRegisteredCount(); ++i) {
        if (CRuntimeClass::GetRegistered(i) == pClass)
            return i;
    }
    return -1;
}

TEST(CRuntimeClass, SerialClassesAreRegisteredByNameInOrder)
{
    const int leaf = RegistrationIndex(RUNTIME_CLASS(CTestLeaf));
    const int node = RegistrationIndex(RUNTIME_CLASS(CTestNode));
    const int fixed = RegistrationIndex(RUNTIME_CLASS(CTestFixed));
    const int subLeaf = RegistrationIndex(RUNTIME_CLASS(CTestSubLeaf));
    ASSERT_GE(leaf, 0);
    // The expected order is the order of the IMPLEMENT_SERIAL lines in test_classes.cpp.
    EXPECT_LT(leaf, node);
    EXPECT_LT(node, fixed);
    EXPECT_LT(fixed, subLeaf);
    // Indexes outside 0 to count-1 give null rather than failing.
    EXPECT_EQ(CRuntimeClass::GetRegistered(-1), nullptr);
    EXPECT_EQ(CRuntimeClass::GetRegistered(CRuntimeClass::GetRegisteredCount()), nullptr);

    EXPECT_EQ(CRuntimeClass::FromName("CTestNode"), RUNTIME_CLASS(CTestNode));
    EXPECT_EQ(CRuntimeClass::FromName("ctestnode"), nullptr);  // names match exactly
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // Only serializable classes are registered by name.
    EXPECT_EQ(CRuntimeClass::FromName("CTestCreatable"), nullptr);
    // A dynamic-only class is not listed at all.
    EXPECT_EQ(RegistrationIndex(RUNTIME_CLASS(CTestDynamic)), -1);
}

TEST(CRuntimeClass, DescribesTheClass)
{
    const CRuntimeClass* p = RUNTIME_CLASS(CTestSubLeaf);
    EXPECT_STREQ(p->m_lpszClassName, "CTestSubLeaf");
    EXPECT_EQ(p->m_nObjectSize, static_cast<int>(sizeof(CTestSubLeaf)));
    EXPECT_EQ(p->m_wSchema, 0x80000001u);
    EXPECT_EQ(p->m_pBaseClass, RUNTIME_CLASS(CTestLeaf));
    // A schema without VERSIONABLE_SCHEMA is stored as written, 2.
    EXPECT_EQ(RUNTIME_CLASS(CTestFixed)->m_wSchema, 2u);
    EXPECT_EQ(CTestNode::GetThisClass(), RUNTIME_CLASS(CTestNode));
}

TEST(CRuntimeClass, CreatesByNameAndByClass)
{
    std::unique_ptr<CObject> node(CRuntimeClass::CreateObject("CTestNode"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetRuntimeClass(), RUNTIME_CLASS(CTestNode));
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);

    std::unique_ptr<CObject> creatable(RUNTIME_CLASS(CTestCreatable)->CreateObject());
    ASSERT_NE(creatable, nullptr);
    EXPECT_TRUE(creatable->IsKindOf(RUNTIME_CLASS(CTestDynamic)));
    // CTestDynamic is dynamic only, with no creation function, so CreateObject gives null; its
    // creatable subclass works.
    EXPECT_EQ(RUNTIME_CLASS(CTestDynamic)->CreateObject(), nullptr);  // not creatable
}

TEST(CObject, KindOfFollowsTheBaseChain)
{
    CTestSubLeaf sub;
    CTestLeaf leaf;
    CObject* p = &sub;
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestSubLeaf)));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(leaf.IsKindOf(RUNTIME_CLASS(CTestSubLeaf)));
    EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CTestNode)));
    // The macro gives the pointer when the object is of that kind and null otherwise, also for a
    // null pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestLeaf, p), &sub);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestNode, p), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestNode, nullptr), nullptr);
    EXPECT_TRUE(p->IsSerializable());
    CTestCreatable creatable;
    EXPECT_FALSE(creatable.IsSerializable());
}

}  // namespace

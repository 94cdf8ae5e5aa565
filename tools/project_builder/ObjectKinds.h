// The object kinds by the names scripts know them by ("Button", "Label", ...), for the `kind`
// key of a description's objects. The table names every kind's class, so every kind is linked
// into the builder and registered.
#pragma once

#include <span>
#include <string>

#include "platform/classlib/object.h"

namespace builder {

struct ObjectKind {
    const char* scriptName;
    CRuntimeClass* pClass;
};

std::span<const ObjectKind> ObjectKinds();

// The class of the kind with that script name; null for a name that is no kind.
CRuntimeClass* FindObjectKind(const std::string& scriptName);

}  // namespace builder

/*
 * Both overloads remove elements from the head and delete each one until the list is empty.
 */
#include "util/ListObjects.h"

#include "platform/classlib/object.h"

void DeleteListObjects(CPtrList& list)
{
    while (!list.IsEmpty())
        delete static_cast<CObject*>(list.RemoveHead());
}

void DeleteListObjects(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

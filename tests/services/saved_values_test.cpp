/*
 * Checks that KeyPath appends the application name to a fixed registry key path.
 */
#include "services/SavedValues.h"

#include <gtest/gtest.h>

namespace {

TEST(SavedValuesTest, KeyIsBelowTheProductKey)
{
    EXPECT_STREQ(CSavedValues::KeyPath("My App"), "Software\\Quorvane\\ACData\\My App");
}

}  // namespace

// The call log of the media test controls: each call a control was given is appended as one line
// "<control> <call>" to the file named by the environment variable KIVORA_TEST_CONTROL_LOG (no
// log without it), so that end-to-end checks read back what reached the control.
#pragma once

#include <string>
#include <vector>

#include "tests/activex/TestControlKit.h"

void AppendTestCallLog(const char* pszControl, const std::string& strCall);
// "name(a,b)" with the arguments as the log writes them: numbers as %g, texts in single quotes,
// booleans as true or false.
std::string DescribeTestCall(const char* pszName, const std::vector<TestVariant>& args);

// Expressions of the evaluator.
#include "tests/fuzz/FuzzInput.h"
#include "util/ExpressionEvaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CExpressionEvaluator evaluator;
    // The input up to its first zero byte is evaluated, and the result is discarded.
    evaluator.Evaluate(fuzz::Text(data, size).c_str());
    return 0;
}

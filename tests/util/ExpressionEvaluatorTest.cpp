// The expression evaluator: results by operand kind, precedence, and every syntax error.

#include "util/ExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// One case: the expression, the text Evaluate returns and the integer GetResult gives afterwards.
struct ResultCase {
    const char* pszExpression;
    const char* pszResult;
    int nResult;
};

class EvaluatorResult : public testing::TestWithParam<ResultCase> {};

// Success is judged on all three: the text, the integer and a clear error flag, whose message is
// printed if it is set.
TEST_P(EvaluatorResult, GivesTextAndIntegerWithoutError) {
    const ResultCase& c = GetParam();
    CExpressionEvaluator evaluator;
    EXPECT_STREQ(evaluator.Evaluate(c.pszExpression), c.pszResult) << c.pszExpression;
    EXPECT_EQ(evaluator.GetResult(), c.nResult) << c.pszExpression;
    EXPECT_FALSE(evaluator.IsError()) << c.pszExpression << ": " << evaluator.GetErrorMessage().GetString();
}

INSTANTIATE_TEST_SUITE_P(Cases, EvaluatorResult, testing::Values(
    // versions, and decimals that look like versions
    ResultCase{"10.0.45 >= 9.0.28", "1", 1}, ResultCase{"1.2.3 >= 1.2", "1", 1}, ResultCase{"1.9 >= 1.10", "1", 1},
    ResultCase{"V2 = 2.0.0", "1", 1}, ResultCase{"2.0.1 > V2", "1", 1}, ResultCase{"1.2.9 < 1.2.10", "1", 1},
    ResultCase{"1.2 + 0.0.5", "1.2.5", 0}, ResultCase{"1.2.3 - 1.5", "0.0.3", 0}, ResultCase{"1.2.3 * 4", "1.2.3", 0},
    ResultCase{"1.2.3 AND 1", "0", 0}, ResultCase{"1.2.3 OR 1", "1", 1}, ResultCase{"1.2.3 OR 0", "0", 0},
    // integers and decimals
    ResultCase{"3 / 0", "0", 0}, ResultCase{"7 MOD 2", "1", 1}, ResultCase{"7 mod 0", "0", 0},
    ResultCase{"1.50 + 2", "3.50", 3}, ResultCase{"5.0 / 2", "2.5", 2}, ResultCase{"7.5 MOD 2", "1.5", 1},
    ResultCase{"1.5 / 0", "0", 0}, ResultCase{"-7 / 2", "-3", -3}, ResultCase{"-1.50", "-1.50", -1},
    ResultCase{"-2 * 3", "-6", -6}, ResultCase{"2 * -3", "-6", -6}, ResultCase{"1 + 2 * 3", "7", 7},
    ResultCase{"(1 + 2) * 3", "9", 9}, ResultCase{"10 - 2 - 3", "5", 5}, ResultCase{"-(2 + 3) * 4", "-20", -20},
    ResultCase{"2 * 3 = 6", "1", 1}, ResultCase{"1 OR 0 AND 0", "1", 1}, ResultCase{"1 = 1 and 2 <> 3", "1", 1},
    ResultCase{"2 != 2", "0", 0}, ResultCase{"!0", "1", 1}, ResultCase{"!!5", "1", 1}, ResultCase{"+4", "4", 4},
    ResultCase{"9223372036854775807 + 1", "-9223372036854775808", -2147483647 - 1},
    ResultCase{"\"-9223372036854775808\" / -1", "-9223372036854775808", -2147483647 - 1},
    ResultCase{"\"-9223372036854775808\" MOD -1", "0", 0},
    // texts
    ResultCase{"\"abc\" = \"ABC\"", "1", 1}, ResultCase{"true = 5", "1", 1}, ResultCase{"FALSE <> 0", "0", 0},
    ResultCase{"!\"false\"", "1", 1}, ResultCase{"!True", "0", 0}, ResultCase{"abc < ABD", "1", 1},
    ResultCase{"ab + cd", "abcd", 0}, ResultCase{"banana - an", "ba", 0}, ResultCase{"x - \"\"", "x", 0},
    ResultCase{"\"ab\" * 3", "ababab", 0}, ResultCase{"2 * x", "xx", 0}, ResultCase{"x * y", "", 0},
    ResultCase{"x / 2", "x", 0}, ResultCase{"true AND 1", "1", 1}, ResultCase{"true OR abc", "1", 1},
    ResultCase{"\"a\\\"b\" + \"c\\\\d\"", "a\"bc\\d", 0}, ResultCase{"true", "true", 1}, ResultCase{"2.7", "2.7", 2},
    ResultCase{"", "0", 0}, ResultCase{" \t\r\n", "0", 0}));

// The message counts positions from 1 while start and end count from 0. So the ")" of "1 + 2)" is
// position 6 in the message and 5 in nStart and nEnd.
struct ErrorCase {
    const char* pszExpression;
    int nCode;
    const char* pszMessage;
    int nStart;
    int nEnd;
};

class EvaluatorError : public testing::TestWithParam<ErrorCase> {};

// Every failure makes Evaluate return "0" and GetResult 0, whatever the expression.
TEST_P(EvaluatorError, FailsWithMessageAndPositions) {
    const ErrorCase& c = GetParam();
    CExpressionEvaluator evaluator;
    EXPECT_STREQ(evaluator.Evaluate(c.pszExpression), "0") << c.pszExpression;
    EXPECT_TRUE(evaluator.IsError()) << c.pszExpression;
    EXPECT_EQ(evaluator.GetResult(), 0);
    EXPECT_EQ(evaluator.GetErrorCode(), c.nCode) << c.pszExpression;
    EXPECT_STREQ(evaluator.GetErrorMessage(), c.pszMessage) << c.pszExpression;
    EXPECT_EQ(evaluator.GetErrorStart(), c.nStart) << c.pszExpression;
    EXPECT_EQ(evaluator.GetErrorEnd(), c.nEnd) << c.pszExpression;
}

INSTANTIATE_TEST_SUITE_P(Cases, EvaluatorError, testing::Values(
    ErrorCase{"(1 + 2", 0, "Open parenthesis found with no matching closed parenthesis.\n\nThe open parenthesis at "
                           "position 1 does not have a matching closed parenthesis.", 0, 0},
    ErrorCase{"1 + 2)", 0, "Closed parenthesis found with no matching open parenthesis.\n\nThe closed parenthesis at "
                           "position 6 does not have a matching open parenthesis.", 5, 5},
    ErrorCase{"1 +", 0, "Illegal last token.", 2, 2},
    ErrorCase{"1 22", 0, "Values must be separated by operators.\n\nThere can't be two values in a row.", 0, 3},
    ErrorCase{"2 (3)", 2, "Missing operator before open parenthesis.\n\nThere is an operator missing before the open "
                          "parenthesis at position 3.", 2, 2},
    ErrorCase{"-\t-3", 1, "Missing value.\n\nA value was expected at position 3.", 2, 2},
    ErrorCase{"1 \\ 2", 3, "Invalid escape sequence.\n\nThe backslash (\\) at position 3 must be followed by another "
                           "backslash (\\) or a quote (\") to form a valid escape sequence.", 2, 2},
    ErrorCase{"1 + \"abc", 0, "Matching quotation mark not found.\n\nThe quotation mark at position 5 is missing a "
                              "match.", 4, 4},
    ErrorCase{"()", 0, "Missing value.\n\nThe operator at position 2 needs a value to the left of it.", 1, 1},
    ErrorCase{"ORANGE", 0, "Missing value.\n\nThe operator at position 1 needs a value to the left of it.", 0, 1},
    ErrorCase{"1 + ()", 0, "Missing value or sub-expression.\n\nThe closed parenthesis at position 6 needs something "
                           "else to the left of it.", 5, 5},
    ErrorCase{"(1)(2)", 0, "An open parenthesis can't follow a closed parenthesis.\n\nThe open parenthesis at "
                           "position 4 needs something else to the left of it.", 3, 3},
    ErrorCase{"(1 +)", 0, "Missing value.\n\nThe closed parenthesis at position 5 needs something else to the left "
                          "of it.", 4, 4},
    ErrorCase{"(1) 2", 0, "A value can't follow a closed parenthesis.\n\nThe value at position 5 needs something "
                          "else to the left of it.", 4, 4},
    ErrorCase{"1 + !", 0, "Missing value.\n\nThe operator at position 5 needs a value to the right of it.", 4, 4},
    ErrorCase{"1 >= >= 2", 0, "Operators must be separated by values.\n\nThere can't be two >= operators in a row.",
              2, 6},
    ErrorCase{"1 * / 2", 0, "Missing value.\n\nThe operator at position 5 needs a value to the left of it.", 4, 4},
    ErrorCase{"\"x\" * 99999999999", 0, "Text too long.\n\nRepeating the text would give more than 16777216 "
                                        "characters.", 0, 0}));

// A failed Evaluate leaves error state that the next call must clear: the code goes back to 0, the
// message is empty and the result is the new value.
TEST(Evaluator, ReuseClearsThePreviousError) {
    CExpressionEvaluator evaluator;
    evaluator.Evaluate("(1");
    ASSERT_TRUE(evaluator.IsError());
    EXPECT_STREQ(evaluator.Evaluate("2 + 2"), "4");
    EXPECT_FALSE(evaluator.IsError());
    EXPECT_EQ(evaluator.GetErrorCode(), 0);
    EXPECT_TRUE(evaluator.GetErrorMessage().IsEmpty());
    EXPECT_EQ(evaluator.GetResult(), 4);
}

TEST(Evaluator, HandlesManyTokens) {
    // "0" followed by 500 copies of " + 1" makes 1001 tokens in one expression.
    CString strExpression("0");
    for (int i = 0; i < 500; ++i)
        strExpression += " + 1";
    CExpressionEvaluator evaluator;
    EXPECT_STREQ(evaluator.Evaluate(strExpression), "500");
}

// A script may switch the C locale to one with a decimal comma; decimals stay with points.
TEST(Evaluator, DecimalsIgnoreTheCLocale) {
    // The old locale name is saved and restored before the checks, so no later test runs with a
    // decimal comma.
    const std::string strBefore = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "German"))
        GTEST_SKIP() << "no locale with a decimal comma";
    CExpressionEvaluator evaluator;
    const CString strSum = evaluator.Evaluate("1.25 + 2.5");
    const CString strLess = evaluator.Evaluate("1.5 < 1.25");
    std::setlocale(LC_NUMERIC, strBefore.c_str());
    // "3.75" written with a point shows that both reading and writing of decimals ignore the comma
    // locale.
    EXPECT_STREQ(strSum, "3.75");
    EXPECT_STREQ(strLess, "0");
}

TEST(Evaluator, DecimalsOutOfRange) {
    CExpressionEvaluator evaluator;
    // A 401-digit whole part is beyond the range of a double, and a value 400 zeros after the
    // point is below it. Both still compare: the huge one above 1.5, the tiny one equal to 0.0.
    const CString strHuge = "1" + CString('0', 400) + ".5";
    EXPECT_STREQ(evaluator.Evaluate(strHuge + " > 1.5"), "1");
    EXPECT_STREQ(evaluator.Evaluate("0." + CString('0', 400) + "1 = 0.0"), "1");
}

TEST(Evaluator, NamesTokenTypes) {
    EXPECT_STREQ(CExpressionEvaluator::GetTokenName(CExpressionEvaluator::TOKEN_NEGATE), "-");
    EXPECT_STREQ(CExpressionEvaluator::GetTokenName(CExpressionEvaluator::TOKEN_MOD), "MOD");
    // Token numbers outside the named ones, 0 and 20 here, give "UNKNOWN".
    EXPECT_STREQ(CExpressionEvaluator::GetTokenName(0), "UNKNOWN");
    EXPECT_STREQ(CExpressionEvaluator::GetTokenName(20), "UNKNOWN");
}

}  // namespace

// The general number format.
#include <gtest/gtest.h>

#include "common/numfmt.h"

using zevra::fmtG;

// Checks fmtG by exact text: at most 15 significant digits, no sign on negative zero, and an
// exponent of at least two digits from 1e15 up and at 0.00001.
TEST(NumFmt, GeneralForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},
        {-2, "-2"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.79e308, "1.79E+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmtG(c.value).toStdString(), c.text) << c.text;
}

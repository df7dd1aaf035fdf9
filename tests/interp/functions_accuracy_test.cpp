// The functions of the host interpreter against exact values: each row is a
// double argument (placed in N1), the command, and the exact value as
// hi + lo (from a 300-bit evaluation, scripts/accuracy/table_rows.py); for
// the logarithms, the inverse and the hyperbolic functions the exact value
// rounded to the 15 digits those commands keep. A result must lie within one
// unit in the last place of that value, and be it where it is representable;
// the 15-digit rounding is itself a double routine (scaling by an inexact
// power of ten) and may add one unit more. Arguments whose 15-digit value
// lies next to a halfway point are left out: either side is right there.
#include <gtest/gtest.h>

#include <cmath>

#include "interp/interp.h"
#include "support/run_program.h"

using zevra::test::runProgram;

namespace {

// The exact value is kept in two parts: hi is the nearest double and lo the remainder that hi
// cannot hold. The hexadecimal constants are a whole 53-bit number times a power of two, so they
// carry no decimal rounding: 0x16800000000000p-45 is 360 * 2^44 / 2^45, which is 180.
struct AccuracyCase {
    const char* name;
    double arg;
    const char* command;
    double hi, lo;
};

// The assertion on the report is fatal for this helper alone: it returns here, and the caller's
// loop goes on with the next row. Without a valid run the distance computed below would mean
// nothing.
void expectWithinUlp(const AccuracyCase& c) {
    // The argument reaches the program through memory N1, bit for bit. Written as decimal text in
    // the program, it would pass through the number reader first, and that conversion could add an
    // error of its own.
    const auto r = runProgram(QStringLiteral("N1 ") + QString::fromLatin1(c.command),
                              [&](zevra::Interp& in) { in.b.NMem[1] = c.arg; });
    ASSERT_TRUE(r.report.isEmpty()) << c.name << ": " << r.report.toStdString();
    // A zero lo marks a result that a double holds exactly, and it has to be met exactly. The
    // early return also keeps the rows with hi = 0 away from ilogb below, which has no usable
    // exponent for zero.
    if (c.lo == 0) {
        EXPECT_EQ(r.X, c.hi) << c.name;
        return;
    }
    const QString command = QString::fromLatin1(c.command);
    // These four commands return their result without the 15-digit rounding. Any other command,
    // the Q and q rows included, gets two units instead of one. A newly tested command that does
    // not round has to be added to this list, or it is held to the looser bound.
    const bool fifteenDigits = !(command == "sd" || command == "cd" || command == "td" || command == "t");
    // This is the gap between neighbouring doubles around hi: for hi = 0.5, ilogb gives -1 and the
    // gap is 2^-53. The formula holds for normal numbers; the smallest nonzero hi in the tables,
    // about 1.23E-300, is one.
    const double ulp = std::ldexp(1.0, std::ilogb(c.hi) - 52);
    // The order of the subtractions matters. r.X - c.hi is exact when the two are close, and lo is
    // then taken off a number of similar size. Adding hi and lo first would round back to hi and
    // lose lo.
    const double off = (r.X - c.hi) - c.lo;
    // Dividing by ulp turns the difference into signed units for the message: positive means that
    // the result lies above the exact value.
    EXPECT_LE(std::fabs(off), (fifteenDigits ? 2 : 1) * ulp) << c.name << ": " << off / ulp << " ulp";
}

// Several rows sit where a simple method loses its digits. Turning 180 degrees into radians first
// would give a sine near 1.2E-16 instead of 0, and one double above 180 the exact sine is about
// -5E-16, so an error of that size would swamp it. Others sit close to the edge of a domain or to
// a pole, such as acd near 1 or td near 90, where a small error in an intermediate step grows
// large in the result.
const AccuracyCase kFunctions[] = {
    {"sd: 180 is exactly 0", 0x16800000000000p-45, "sd", 0.0, 0.0},
    {"sd: -90 is exactly -1", -0x16800000000000p-46, "sd", -0x10000000000000p-52, 0.0},
    {"sd: 30 is exactly 1/2", 0x1e000000000000p-48, "sd", 0x10000000000000p-53, 0.0},
    {"sd: 1E20 reduced exactly", 0x15af1d78b58c40p+14, "sd", -0x1f838b8c811c17p-53, -0x1682ec6bde69d5p-107},
    {"sd: a small angle", 0x14484bfeebc2a0p-152, "sd", 0x16a7d9ec1cab42p-158, 0x1777e765b4499ap-212},
    {"sd: 0.1", 0x1999999999999ap-56, "sd", 0x1c98701025eb20p-62, -0x1d02da88ecb4acp-116},
    {"sd: just below 180", 0x16800000000000p-45, "sd", 0.0, 0.0},
    {"sd: just above 180", 0x16800000000001p-45, "sd", -0x11df46a2529d39p-103, -0x15c1d8becdd282p-159},
    {"sd: near 45", 0x167ffffffdda3fp-47, "sd", 0x16a09e667d8994p-53, 0x1d1d8dac575890p-111},
    {"sd: a large negative angle", -0x12d687e4189375p-32, "sd", -0x1940f79aa05f59p-53, 0x1ae634d6c8ed9dp-108},
    {"cd: 90 is exactly 0", 0x16800000000000p-46, "cd", 0.0, 0.0},
    {"cd: 360 is exactly 1", 0x16800000000000p-44, "cd", 0x10000000000000p-52, 0.0},
    {"cd: -540 is exactly -1", -0x10e00000000000p-43, "cd", -0x10000000000000p-52, 0.0},
    {"cd: 60 is exactly 1/2", 0x1e000000000000p-47, "cd", 0x10000000000000p-53, -0x10000000000000p-353},
    {"cd: just above 90", 0x16800000000001p-46, "cd", -0x11df46a2529d39p-104, -0x15c1d8becdd28dp-160},
    {"cd: 271.5", 0x10f80000000000p-44, "cd", 0x1ace214390ca91p-58, 0x1212206b3f7759p-116},
    {"td: 45 is exactly 1", 0x16800000000000p-47, "td", 0x10000000000000p-52, 0.0},
    {"td: 135 is exactly -1", 0x10e00000000000p-45, "td", -0x10000000000000p-52, 0.0},
    {"td: 180 is exactly 0", 0x16800000000000p-45, "td", 0.0, 0.0},
    {"td: near the pole at 90", 0x167fffffffe483p-46, "td", 0x10accac3ba7293p-13, 0x145d2d7a61dd4cp-67},
    {"td: 30", 0x1e000000000000p-48, "td", 0x1279a74590331cp-53, 0x134863e0792bedp-107},
    {"td: -1000.25", -0x1f420000000000p-43, "td", 0x161ecb4fa4879fp-50, -0x12b394e6c68932p-105},
    {"atd: 1 is exactly 45", 0x10000000000000p-52, "atd", 0x16800000000000p-47, 0.0},
    {"atd: a small value", 0x1203af9ee75616p-102, "atd", 0x10209894c84fe6p-96, -0x145b331c39fdedp-150},
    {"atd: 7", 0x1c000000000000p-50, "atd", 0x1477ac672cf11dp-46, -0x19e6d0658e83dcp-100},
    {"asd: 1/2 is exactly 30", 0x10000000000000p-53, "asd", 0x1e000000000000p-48, 0.0},
    {"asd: 1 is exactly 90", 0x10000000000000p-52, "asd", 0x16800000000000p-46, 0.0},
    // asd: near -1: left out, next to a 15-digit halfway point
    {"acd: -1 is exactly 180", -0x10000000000000p-52, "acd", 0x16800000000000p-45, 0.0},
    {"acd: 1/2 is exactly 60", 0x10000000000000p-53, "acd", 0x1e000000000000p-47, 0.0},
    {"acd: 0 is exactly 90", 0.0, "acd", 0x16800000000000p-46, 0.0},
    {"acd: 0.3", 0x13333333333333p-54, "acd", 0x1222b6a163443cp-46, -0x1889e097678d7dp-100},
    {"acd: near 1", 0x1fffffffffdcd1p-53, "acd", 0x153dab173ce31cp-66, 0x1b17815c60d53bp-120},
    {"acd: near -1", -0x1fffffffffdcd1p-53, "acd", 0x167fff5612a74dp-45, 0x13082ffea98ed7p-99},
    // as: 0.3: left out, next to a 15-digit halfway point
    {"as: near 1", 0x1ffffffff24190p-53, "as", 0x1921ec8003f9e2p-52, -0x13d0c0b369dbd3p-108},
    {"as: near -1", -0x1fffffffffffa6p-53, "as", -0x1921fb2e51a8c4p-52, 0x1addf885648c36p-107},
    {"as: 0.7", 0x16666666666666p-53, "as", 0x18d00e692afd95p-53, 0x12aca2c825d605p-107},
    {"ac: near 1", 0x1ffffffff24190p-53, "ac", 0x1da88066815aaap-69, 0x14da20e6db9ebep-123},
    {"ac: nearer 1", 0x1fffffffffffa6p-53, "ac", 0x12f9422c23c474p-75, 0x103240c7d9a12bp-131},
    {"ac: near -1", -0x1ffffffff24190p-53, "ac", 0x1921f3ea24136ep-51, 0x18d4e57b0bed3cp-106},
    {"ac: 0.2", 0x1999999999999ap-55, "ac", 0x15e9383efad0e3p-52, 0x1db1a06023f783p-106},
    {"ac: -0.6", -0x13333333333333p-53, "ac", 0x11b6e192ebbe42p-51, 0x143e5563ef0a2cp-106},
    {"hs: 2E-12", 0x119799812dea11p-91, "hs", 0x119799812dea11p-91, 0x197f27f0f6e886p-147},
    {"hs: 1E-5", 0x14f8b588e368f1p-69, "hs", 0x14f8b588e4e953p-69, -0x15ecef8a1ae1f8p-124},
    // hs: -0.5: left out, next to a 15-digit halfway point
    {"hs: 3", 0x18000000000000p-51, "hs", 0x140926e70949adp-49, -0x1d8eec822dee6ep-103},
    {"hc: 1E-4", 0x1a36e2eb1c432dp-66, "hc", 0x100000015798eep-52, 0x118461cefcfdc2p-107},
    {"hc: 20", 0x14000000000000p-48, "hc", 0x1ceb088b68e7ffp-25, 0x160e94ee392e1fp-79},
    {"ht: 3E-9", 0x19c511dc3a41dfp-81, "ht", 0x19c511dc3a41dfp-81, 0x18b28703f35d38p-138},
    {"ht: -0.25", -0x10000000000000p-54, "ht", -0x1f597ea69a1c81p-55, -0x12353e665a8144p-109},
    {"ht: 2", 0x10000000000000p-51, "ht", 0x1ed9505e1bc3d5p-53, -0x1094e55997a9dbp-108},
    {"has: 1E-8", 0x15798ee2308c3ap-79, "has", 0x15798ee2308c3ap-79, -0x103023df2d4c94p-134},
    // has: -0.1: left out, next to a 15-digit halfway point
    {"has: 5", 0x14000000000000p-50, "has", 0x127fdfac4e437ap-51, 0x1859b8edcc7069p-105},
    {"has: 1E200, whose square overflows a double", 0x14e718d7d7625ap+612, "has", 0x1cd35cd6cad20dp-44, 0x1123528785ecc9p-99},
    {"hac: just above 1", 0x1000000006df38p-52, "hac", 0x1da880667f3b2ep-69, -0x19635639fa219dp-123},
    {"hac: 1.5", 0x18000000000000p-52, "hac", 0x1ecc2caec5160bp-53, -0x1e4891ca88358ep-107},
    {"hac: 10", 0x14000000000000p-49, "hac", 0x17f21ed1ce05d2p-51, 0x1d15d9f0b3cf82p-106},
    {"hat: 1E-10", 0x1b7cdfd9d7bdbbp-86, "hat", 0x1b7cdfd9d7bdbbp-86, -0x120a5465df8d2cp-140},
    {"hat: -0.4", -0x1999999999999ap-54, "hat", -0x1b1d10670aae9dp-54, 0x1678c50492b295p-111},
    {"hat: 0.99", 0x1fae147ae147aep-53, "hat", 0x152c581997cd8fp-51, -0x1286bf64f5a3eap-105},
    {"la: 1000 is exactly 3", 0x1f400000000000p-43, "la", 0x18000000000000p-51, 0.0},
    {"la: 2", 0x10000000000000p-51, "la", 0x134413509f79fbp-54, 0x1bb38f361bda01p-108},
    {"la: 7", 0x1c000000000000p-50, "la", 0x1b0b0b0b78cc41p-53, -0x140e3eda8c00f1p-107},
    {"la: near 1", 0x1fffffff768fa1p-53, "la", -0x1dd830699b940dp-84, -0x1023e5b2b42dfap-138},
    {"t: 0.7", 0x16666666666666p-53, "t", 0x1af406c2fc78aep-53, -0x168e6608993265p-107},
};

// The decimal rounded to the digits asked for, then the nearest double.
const AccuracyCase kSignificantDigits[] = {
    {"Q1 of 6.99440736613792627556E-40", 0x1e77065ae3746fp-183, "Q1", 0x1e7d42c510d952p-183, -0x192a140c93e2c3p-237},
    {"Q1 of -5.43692630394415305758E-40", -0x17ae601ac359fap-183, "Q1", -0x15c72fb1552d83p-183, -0x1bbd5f64baf050p-237},
    {"q1 of 4.31524847936574417098E-38", 0x1d5e3922d9a78cp-177, "q1", 0x1b38fb9daa78e4p-177, 0x12acb73de9ac65p-231},
    {"Q9 of -1.48411696328440863729E-30", -0x1e19f9d10dcea0p-152, "Q9", -0x1e19f9cfefb1ddp-152, -0x1a4140d2527e27p-206},
    {"Q9 of 7.12800646395347960238E-34", 0x1d9bcbedc4e278p-163, "Q9", 0x1d9bcbed7e5a2bp-163, -0x1e47bef7b8f184p-217},
    {"q9 of -9.37424101150549380014E-32", -0x1e6bd0931e0000p-156, "q9", -0x1e6bd093090438p-156, 0x14f42fc14b5467p-210},
    {"q9 of -1.20024861337058339616E-32", -0x1f290531fc55dbp-159, "q9", -0x1f2905308480b6p-159, 0x13f64224587e58p-213},
    {"QE of 2.39876972229372620086E-35", 0x1fe29723ab10c3p-168, "QE", 0x1fe29723ab1061p-168, -0x1d4016137c24c0p-224},
    {"qE of -9.81567895837634281547E-29", -0x1f1b6cc2c3b1b4p-146, "qE", -0x1f1b6cc2c3b18ep-146, 0x184d325f6d86b4p-200},
    {"Q3 of 3.14159", 0x1921f9f01b866ep-51, "Q3", 0x191eb851eb851fp-51, -0x11eb851eb851ecp-105},
    {"Q1 of 2.5", 0x14000000000000p-51, "Q1", 0x10000000000000p-51, 0.0},
    {"q1 of 2.5", 0x14000000000000p-51, "q1", 0x18000000000000p-51, 0.0},
    {"q2 of 0.125", 0x10000000000000p-55, "q2", 0x10a3d70a3d70a4p-55, -0x147ae147ae147bp-110},
    {"Q2 of 0.125", 0x10000000000000p-55, "Q2", 0x1eb851eb851eb8p-56, 0x147ae147ae147bp-110},
    {"q5 of 1.23456789E-300", 0x1a74fe1c132c0ep-1049, "q5", 0x1a752b34dc3644p-1049, 0x116820d82971dcp-1103},
    {"QE of 9.87654321098765E250", 0x1b96d38b0e90cdp+781, "QE", 0x1b96d38b0e90f4p+781, 0x1b94867a5dfd2dp+725},
};

TEST(FunctionAccuracy, FunctionsWithinOneUlp) {
    // A failing row does not end the loop, so one run lists the rows that miss their bound.
    for (const AccuracyCase& c : kFunctions) expectWithinUlp(c);
}

TEST(FunctionAccuracy, SignificantDigitsGiveTheNearestDoubleToTheDecimal) {
    // The arguments run from about 1E-300 to 1E251, so scaling by powers of ten is tried far from
    // 1 as well. Where the rounded decimal has no exact double, lo holds the rest: Q3 of 3.14159
    // expects 3.14, with hi the nearest double and lo = 3.14 - hi.
    for (const AccuracyCase& c : kSignificantDigits) expectWithinUlp(c);
}

}  // namespace

// The functions of the engine against exact values: each row is an 80-bit
// argument, the command, and the exact value of the function at that
// argument as hi + lo (from a 300-bit evaluation, scripts/accuracy/table_rows.py).
// A result must lie within one unit in the last place of the exact value, and
// be that value where it is representable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kro_harness.h"

namespace {

// Runs single engine commands on exact 80-bit arguments and compares X with a reference held as
// two long doubles. A row goes through expectWithinUlp, which puts the argument into an X memory,
// runs a short program that recalls it and applies the command, then measures the distance from hi
// + lo. The last two tests use program text instead, for arguments outside a function's domain and
// for the poles of the tangent. Blocks are built anew for each program, so no register, memory or
// error number passes from one case to the next.
struct AccuracyCase {
    const char* name;
    // Written as a hex float in the tables so that the compiler stores the very bits meant. "acd:
    // 0.3" therefore has the 80-bit neighbour of 0.3 as its argument, and its reference belongs to
    // that neighbour and not to the decimal 0.3.
    long double arg;
    const char* command;
    // hi is the 80-bit value nearest to the reference and lo is what remains, at most half a unit
    // in the last place of hi. A lo of zero has a meaning of its own: it asks for equality with
    // hi, without tolerance.
    long double hi, lo;
};

void expectWithinUlp(const AccuracyCase& c) {
    kt::Blocks b;
    // The argument goes through memory 1 because run() calls prepare(), which clears DllReg and
    // with it X, but leaves DllXMem alone. Setting X directly would be lost, and a decimal number
    // in the text would depend on the engine's own number reading.
    b.setSlot(b.DllXMem, 1, c.arg);
    // The text is the recall followed by the command, such as "X1sd". A failed ASSERT leaves only
    // this helper, so the loop in the calling test goes on with the next row.
    ASSERT_EQ(b.run(std::string("X1") + c.command), kro::kRetTextEnd) << c.name << ": error " << b.err();
    const long double got = b.X();
    // Exact rows must leave here before the unit is computed: several have hi = 0, for which
    // ilogbl gives no usable exponent. The comparison treats -0 and 0 as equal, so a sine of 180
    // may come back as either zero.
    if (c.lo == 0) {
        EXPECT_EQ(got, c.hi) << c.name;
        return;
    }
    // An 80-bit value has 64 significant bits, so its last bit is worth 2^(e - 63) for a binary
    // exponent e. For "has: 5" hi is about 2.31, e is 1 and the unit is 2^-62, the same power that
    // stands after the p in the table, as the leading bit of hi is set.
    const long double ulp = ldexpl(1.0L, ilogbl(c.hi) - 63);
    // The order matters: hi + lo in one long double would round back to hi and lose lo, while got
    // - hi is exact for a result close to hi. With the small positive lo of "has: 5", hi itself
    // passes with |off| = lo and the next value up with ulp - lo, but the next value down fails
    // with ulp + lo.
    const long double off = (got - c.hi) - c.lo;
    // A NaN or infinite result also fails here, because neither compares as at most ulp. The cast
    // to double serves only the message.
    EXPECT_LE(fabsl(off), ulp) << c.name << ": " << static_cast<double>(off / ulp) << " ulp";
}

// The rows mix arguments with an exact answer, tiny and huge arguments, and points beside zeros,
// poles and domain ends. To read one: in "sd: 30" the argument is 15 * 2^60 * 2^-59 = 30 and hi is
// 2^63 * 2^-64 = 0.5. A new row needs hi rounded to nearest and lo as the signed remainder.
const AccuracyCase kFunctions[] = {
    {"sd: 180 is exactly 0", 0xb400000000000000p-56L, "sd", 0.0L, 0.0L},
    {"sd: -90 is exactly -1", -0xb400000000000000p-57L, "sd", -0x8000000000000000p-63L, 0.0L},
    {"sd: 30 is exactly 1/2", 0xf000000000000000p-59L, "sd", 0x8000000000000000p-64L, 0.0L},
    {"sd: 1E20 reduced exactly", 0xad78ebc5ac620000p+3L, "sd", -0xfc1c5c6408e0bad0p-64L, -0xbb1af79a755d813cp-129L},
    {"sd: a small angle", 0xa2425ff75e14fc32p-163L, "sd", 0xb53ecf60e55a0eafp-169L, 0xa01ba4820b47d6a8p-238L},
    {"sd: 0.1", 0xcccccccccccccccdp-67L, "sd", 0xe4c380812f58f8cdp-73L, -0xbf9586936626ba2ap-139L},
    {"sd: just below 180", 0xb3ffffffffffffffp-56L, "sd", 0x8efa351294e9c8aep-125L, 0xec5f66e9485c4d72p-193L},
    {"sd: just above 180", 0xb4000000000007e2p-56L, "sd", -0x8ce20acb8f3b5bfep-114L, 0xfbe2dfdb1531f0b9p-179L},
    {"sd: near 45", 0xb3ffffffeed1f418p-58L, "sd", 0xb504f333ec4c9d24p-64L, 0xc522b241134e4fdbp-129L},
    {"sd: a large negative angle", -0x96b43f20c49ba5e3p-43L, "sd", -0xca07bcd503b45828p-64L, -0x8a2f1468524ccf57p-130L},
    {"cd: 90 is exactly 0", 0xb400000000000000p-57L, "cd", 0.0L, 0.0L},
    {"cd: 360 is exactly 1", 0xb400000000000000p-55L, "cd", 0x8000000000000000p-63L, 0.0L},
    {"cd: -540 is exactly -1", -0x8700000000000000p-54L, "cd", -0x8000000000000000p-63L, 0.0L},
    {"cd: 60 is exactly 1/2", 0xf000000000000000p-58L, "cd", 0x8000000000000000p-64L, -0x8000000000000000p-364L},
    {"cd: just above 90", 0xb4000000000007fep-57L, "cd", -0x8ed6768550448e3cp-115L, 0xe5edd87839e80e9ap-182L},
    {"cd: 271.5", 0x87c0000000000000p-55L, "cd", 0xd6710a1c86548824p-69L, 0x910359fbbac50da4p-135L},
    {"td: 45 is exactly 1", 0xb400000000000000p-58L, "td", 0x8000000000000000p-63L, 0.0L},
    {"td: 135 is exactly -1", 0x8700000000000000p-56L, "td", -0x8000000000000000p-63L, 0.0L},
    {"td: 180 is exactly 0", 0xb400000000000000p-56L, "td", 0.0L, 0.0L},
    {"td: near the pole at 90", 0xb3ffffffff241901p-57L, "td", 0x8566f20559042bcbp-24L, 0xd6e0598081e06dadp-89L},
    {"td: 30", 0xf000000000000000p-59L, "td", 0x93cd3a2c8198e269p-64L, 0xc7c0f257d92be831p-132L},
    {"td: -1000.25", -0xfa10000000000000p-54L, "td", 0xb0f65a7d243cf6d5p-61L, -0xe539b1a24c8aeb06p-127L},
    {"atd: 1 is exactly 45", 0x8000000000000000p-63L, "atd", 0xb400000000000000p-58L, 0.0L},
    {"atd: a small value", 0x901d7cf73ab0acd9p-113L, "atd", 0x8104c4a6427f3ab0p-107L, -0xcbb4ddfdff918096p-182L},
    {"atd: 7", 0xe000000000000000p-61L, "atd", 0xa3bd63396788f0c0p-57L, 0xb27b26e182aa2c06p-122L},
    {"asd: 1/2 is exactly 30", 0x8000000000000000p-64L, "asd", 0xf000000000000000p-59L, 0x8000000000000000p-358L},
    {"asd: 1 is exactly 90", 0x8000000000000000p-63L, "asd", 0xb400000000000000p-57L, 0.0L},
    {"asd: near -1", -0xffffffff920c8099p-64L, "asd", -0xb3ff95cb5b8f3d7cp-57L, 0xfc89dbaa57144afep-122L},
    {"acd: -1 is exactly 180", -0x8000000000000000p-63L, "acd", 0xb400000000000000p-56L, 0.0L},
    {"acd: 1/2 is exactly 60", 0x8000000000000000p-64L, "acd", 0xf000000000000000p-58L, 0x8000000000000000p-357L},
    {"acd: 0 is exactly 90", 0.0L, "acd", 0xb400000000000000p-57L, 0.0L},
    {"acd: 0.3", 0x999999999999999ap-65L, "acd", 0x9115b50b1a21e146p-57L, -0xf187e72307170d07p-123L},
    {"acd: near 1", 0xfffffffffee68668p-64L, "acd", 0xa9edd3e22ed7d174p-77L, -0x879f208bc09f029ap-142L},
    {"acd: near -1", -0xfffffffffee68668p-64L, "acd", 0xb3fffab09160ee89p-56L, 0x82e8c43cf9045e05p-121L},
    {"as: 0.3", 0x999999999999999ap-65L, "as", 0x9c00acf0a7b7f5b8p-65L, 0xaf3becc84834ea25p-130L},
    {"as: near 1", 0xffffffff920c8099p-64L, "as", 0xc90f640020214721p-63L, 0xd432c8ecc0ab18ccp-129L},
    {"as: near -1", -0xfffffffffffd2f6dp-64L, "as", -0xc90fd9726e4a0f11p-63L, -0xbad3e395872251c5p-128L},
    {"as: 0.7", 0xb333333333333333p-64L, "as", 0xc680734957ecaeedp-64L, 0xcfb17e987d3e43eap-131L},
    {"ac: near 1", 0xffffffff920c8099p-64L, "ac", 0xed44028ef6271f73p-80L, 0xc14142c55a78794bp-145L},
    {"ac: nearer 1", 0xfffffffffffd2f6dp-64L, "ac", 0x97d98f5991b3ae38p-86L, 0xc0bd4af3ee87ff6ap-151L},
    {"ac: near -1", -0xffffffff920c8099p-64L, "ac", 0xc90f9f5120c504abp-62L, -0xc59d6729df239f7ap-132L},
    {"ac: 0.2", 0xcccccccccccccccdp-66L, "ac", 0xaf49c1f7d6868564p-63L, 0xd25bef43b530ab6ep-129L},
    {"ac: -0.6", -0x999999999999999ap-64L, "ac", 0x8db70c975df22364p-62L, -0xee655ddf5c650cdfp-127L},
    {"hs: 2E-12", 0x8cbccc096f5088ccp-102L, "hs", 0x8cbccc096f5088ccp-102L, 0xe2dadb773744c3c4p-183L},
    {"hs: 1E-5", 0xa7c5ac471b478423p-80L, "hs", 0xa7c5ac472749f938p-80L, -0xcb092c826b3545c6p-145L},
    {"hs: -0.5", -0x8000000000000000p-64L, "hs", -0x8566807f31dcb652p-64L, 0xa876a89e5199ddb6p-129L},
    {"hs: 3", 0xc000000000000000p-62L, "hs", 0xa04937384a4d6cdcp-60L, -0xfe616ae1d7c064d8p-125L},
    {"hc: 1E-4", 0xd1b71758e219652cp-77L, "hc", 0x8000000abcc7713fp-63L, -0x973f35a7bf278a03p-128L},
    {"hc: 20", 0xa000000000000000p-59L, "hc", 0xe758445b47402058p-36L, -0xd253d0ced2fd446fp-101L},
    {"ht: 3E-9", 0xce288ee1d20ef863p-92L, "ht", 0xce288ee1d20ef836p-92L, 0xde4a08bdf1b90e16p-157L},
    {"ht: -0.25", -0x8000000000000000p-65L, "ht", -0xfacbf534d0e42f8ap-66L, 0xa728e27b8d637f37p-131L},
    {"ht: 2", 0x8000000000000000p-62L, "ht", 0xf6ca82f0de1e9e9ap-64L, -0xef340f05f6a8dd2ap-131L},
    {"has: 1E-8", 0xabcc77118461cefdp-90L, "has", 0xabcc77118461ce2fp-90L, -0xa58cce0be343a2bcp-155L},
    {"has: -0.1", -0xcccccccccccccccdp-67L, "has", -0xcc75cf3f2fe1f09ap-67L, 0xb81da411521e6962p-135L},
    {"has: 5", 0xa000000000000000p-61L, "has", 0x93fefd62721c023fp-62L, 0x84167678c527fc94p-134L},
    {"has: 1E200, whose square overflows a double", 0xa738c6bebb12d16dp+601L, "has", 0xe69ae6b6569074a1p-55L, -0xb772a487a851ca0ep-120L},
    {"hac: just above 1", 0x8000000036f9bfb4p-63L, "hac", 0xed44028ff961dc98p-80L, 0x933f3c9697f0af93p-148L},
    {"hac: 1.5", 0xc000000000000000p-63L, "hac", 0xf661657628b04ca6p-64L, -0xfdefdab4b9c7ef96p-132L},
    {"hac: 10", 0xa000000000000000p-60L, "hac", 0xbf90f68e702ea1fep-62L, 0x8395f787b48c6617p-127L},
    {"hat: 1E-10", 0xdbe6fecebdedd5bfp-97L, "hat", 0xdbe6fecebdedd5bfp-97L, 0xd8587ff47d715043p-165L},
    {"hat: -0.4", -0xcccccccccccccccdp-65L, "hat", -0xd8e883385574cbd1p-65L, 0xe1224e91d6a0bef7p-130L},
    {"hat: 0.99", 0xfd70a3d70a3d70a4p-64L, "hat", 0xa962c0ccbe6c3132p-62L, 0xb46a287b1c1598f5p-128L},
    {"la: 1000 is exactly 3", 0xfa00000000000000p-54L, "la", 0xc000000000000000p-62L, 0.0L},
    {"la: 2", 0x8000000000000000p-62L, "la", 0x9a209a84fbcff799p-65L, -0xe0ed4ca7e906dd10p-130L},
    {"la: 7", 0xe000000000000000p-61L, "la", 0xd858585bc661f94bp-64L, 0xd25ff1500bfb45b4p-129L},
    {"la: near 1", 0xfffffffbb47d05f6p-64L, "la", -0xeec183be36728a2ep-95L, 0xe93d5c8ef9fd9a5ap-160L},
    {"t: 0.7", 0xb333333333333333p-64L, "t", 0xd7a03617e3c572a6p-64L, 0xf53e7e3231927a53p-130L},
    {"t: near pi/2", 0xc90fdaa22168c183p-63L, "t", 0xb854579eb3551760p-8L, 0xa144fa1e893204c7p-75L},
    {"t: 100", 0xc800000000000000p-57L, "t", -0x9653a6b15ae9bd7dp-64L, 0xf32ed4437b855007p-129L},
    {"t: -3", -0xc000000000000000p-62L, "t", 0x91f7b892a5c37866p-66L, 0xb0b27dff8542a94fp-131L},
    {"hs: 11000, from e^x", 0xabe0000000000000p-50L, "hs", 0xc838961a26b2addap+15805L, 0xc68a4e0ad480e983p+15740L},
    {"hc: -9000", -0x8ca0000000000000p-50L, "hc", 0x98c93388338521c5p+12920L, 0x832035b2b5bb4bffp+12855L},
    {"has: -1E2000", -0xe7b64e4de2fc4251p+6580L, "has", -0x8feee81b3867468ap-51L, -0xb8d22905cfcd634fp-117L},
    {"hac: 1E3000, whose square overflows", 0xdc724cd44411af53p+9902L, "hac", 0xd7e3966074bba291p-51L, 0xbd42fad0ccb5649cp-116L},
    {"s: 1E22, reduced in binary128", 0x878678326eac9000p+10L, "s", -0xda29d5bb5f9cb87dp-64L, -0xa6f20ee4c8f6f048p-131L},
    {"c: 355, next to a multiple of pi", 0xb180000000000000p-55L, "c", -0xfffffffe0c725f3dp-64L, 0x8994059a671a82bdp-131L},
    {"t: 1E30", 0xc9f2c9cd04674edfp+36L, "t", 0x8a5320487e1a815ap-64L, 0xbd41fc4c34effc97p-129L},
    {"s: 700000.5", 0xaae6080000000000p-44L, "s", -0xfd0c8da970abcefcp-66L, 0xa7a48d999d98fc0ap-133L},
    {"sd: 1E4000", 0xd1ba8323fe558c61p+13224L, "sd", -0xd4e6cd6212c7ae6cp-66L, -0xdd3dbf097afc6b78p-133L},
    {"ac: 1E-4000", 0x9c3d73864f3805c0p-13351L, "ac", 0xc90fdaa22168c235p-63L, -0xece675d1fc8f8cbbp-129L},
    {"atd: 1E4000", 0xd1ba8323fe558c61p+13224L, "atd", 0xb400000000000000p-57L, 0.0L},
    {"la: 1E-4900", 0xbbb4df56baf62972p-16341L, "la", -0x9920000000000000p-51L, -0xf92991820165def9p-130L},
    {"lb: 1E4900", 0xae9204275937a4c1p+16214L, "lb", 0xfe55ca68ae1e3307p-50L, -0x99e88b6a5523e847p-115L},
    {"le: just above 1", 0x8000000000000002p-63L, "le", 0xfffffffffffffffep-126L, 0xaaaaaaaaaaaaaaa9p-251L},
};

// The decimal rounded to the digits asked for, then the nearest 80-bit value.
const AccuracyCase kSignificantDigits[] = {
    {"Q1 of 6.99440736613792627556E-40", 0xf3b832d71ba37617p-194L, "Q1", 0xf3ea162886ca8cdbp-194L, -0x850324f8b0a84fb6p-259L},
    {"Q1 of -5.43692630394415305758E-40", -0xbd7300d61acfd26fp-194L, "Q1", -0xae397d8aa96c1b78p-194L, 0xa826d143ebe5efcbp-259L},
    {"q1 of 4.31524847936574417098E-38", 0xeaf1c916cd3c6180p-188L, "q1", 0xd9c7dced53c72256p-188L, -0xd2308594e6df6bbep-253L},
    {"Q9 of -1.48411696328440863729E-30", -0xf0cfce886e750011p-163L, "Q9", -0xf0cfce7f7d8eeb48p-163L, -0xa069293f136074f6p-229L},
    {"Q9 of 7.12800646395347960238E-34", 0xecde5f6e2713c074p-174L, "Q9", 0xecde5f6bf2d15437p-174L, 0x82108e1cf8abd5ddp-242L},
    {"q9 of -9.37424101150549380014E-32", -0xf35e8498effffda6p-167L, "q9", -0xf35e84984821bd61p-167L, -0xf40fad2ae63abd5cp-232L},
    {"q9 of -1.20024861337058339616E-32", -0xf948298fe2aedb98p-170L, "q9", -0xf94829842405ad81p-170L, -0xdeedd3c0d3d8f966p-236L},
    {"QE of 2.39876972229372620086E-35", 0xff14b91d58861752p-179L, "QE", 0xff14b91d58830716p-179L, -0xb09be12600fdbc22p-251L},
    {"qE of -9.81567895837634281547E-29", -0xf8db66161d8d9e81p-157L, "qE", -0xf8db66161d8c6cf6p-157L, -0xb368249e531b8d57p-222L},
    {"QI of -1544015377208.07179503", -0xb3bf3e799c093094p-23L, "QI", -0xb3bf3e799c09306ap-23L, -0xac5c13fd0d0678c0p-89L},
    {"QI of 2.64921665122266547504E-22", 0xa022a45e721481a4p-135L, "QI", 0xa022a45e7214818ep-135L, 0x965787382cb4b383p-200L},
    {"qI of -2.64610030199539971484E-23", -0xffea452e31807697p-139L, "qI", -0xffea452e31807675p-139L, -0xebae7145dc5c35f7p-205L},
    {"qI of 4.73441139095620136501E-24", 0xb72756e208bf9826p-141L, "qI", 0xb72756e208bf9818p-141L, 0xeec7f3d04296e0fdp-208L},
    {"Q3 of 3.14159", 0xc90fcf80dc33721dp-62L, "Q3", 0xc8f5c28f5c28f5c3p-62L, -0xe147ae147ae147aep-127L},
    {"Q1 of 2.5", 0xa000000000000000p-62L, "Q1", 0x8000000000000000p-62L, 0.0L},
    {"q1 of 2.5", 0xa000000000000000p-62L, "q1", 0xc000000000000000p-62L, 0.0L},
    {"q2 of 0.125", 0x8000000000000000p-66L, "q2", 0x851eb851eb851eb8p-66L, 0xa3d70a3d70a3d70ap-131L},
    {"Q2 of 0.125", 0x8000000000000000p-66L, "Q2", 0xf5c28f5c28f5c28fp-67L, 0xb851eb851eb851ecp-132L},
    {"q5 of 1.23456789E-300", 0xd3a7f0e099606e40p-1060L, "q5", 0xd3a959a6e1b2222dp-1060L, 0x8360a5c7703ea85cp-1129L},
    {"QE of 9.87654321098765E250", 0xdcb69c587486665ap+770L, "QE", 0xdcb69c5874852bd8p+770L, -0x9f6245920959c31dp+703L},
    {"QI of 1.23456789012345678901E-4900", 0xe7bc88874b165f7cp-16341L, "QI", 0xe7bc88874b165f8ap-16341L, -0xc8c551b05df66734p-16406L},
    {"Q3 of 1.18E4932", 0xfde7f18a68067525p+16320L, "Q3", 0xfde7f18a68067525p+16320L, -0xa5d613d6266f6143p+16250L},
    {"q2 of -7.7777777E4000", -0xcbe71bcf01b64874p+13227L, "q2", -0xcc7c3fdcb19368dfp+13227L, 0xbf8b9adcad28a579p+13162L},
};

TEST(KroAccuracy, FunctionsWithinOneUlp) {
    for (const AccuracyCase& c : kFunctions) expectWithinUlp(c);
}

TEST(KroAccuracy, SignificantDigitsGiveTheNearestValueToTheDecimal) {
    // The reference is the rounded decimal, not the argument: "Q3 of 3.14159" expects 3.14, and lo
    // is the part of 3.14 that hi cannot hold. The ties tell the two letters apart: 2.5 to one
    // digit gives 2 with Q1 and 3 with q1, and 0.125 to two digits gives 0.12 with Q2 and 0.13
    // with q2.
    for (const AccuracyCase& c : kSignificantDigits) expectWithinUlp(c);
}

TEST(KroAccuracy, ArcsineAndArccosineOutsideTheUnitIntervalFail) {
    const struct {
        const char* text;
        long double x;
        // Counted from 1 over the whole text: in "1.0001as" the number takes 1 to 6, "a" is 7 and
        // "s" is 8. For "-1.5acd" it is 6, the "c", although a third letter follows.
        int pos1;  // of the second letter
    } cases[] = {{"1.0001as", 1.0001L, 8}, {"-1.0001as", -1.0001L, 9}, {"2ac", 2, 3}, {"-1.5acd", -1.5L, 6}};
    for (const auto& c : cases) {
        // prepare() does not reset the error number, so reusing the blocks would let the 56 of an
        // earlier row satisfy this one.
        kt::Blocks b;
        EXPECT_EQ(b.run(c.text), kro::kRetError) << c.text;
        EXPECT_EQ(b.err(), 56) << c.text;
        EXPECT_EQ(b.DllEr[kro::kErPosition], c.pos1) << c.text;
        // This is an exact comparison, so the engine must also read 1.0001 to the same 80-bit
        // value as the compiler does for the literal.
        EXPECT_EQ(b.X(), c.x) << c.text << ": X is left as it was";
    }
}

TEST(KroAccuracy, TangentInDegreesAtItsPolesIsInfinite) {
    // 270 and 450 lie whole half turns from 90, so they meet the same pole after reduction. Close
    // to the pole the result stays finite: the table's row just below 90 expects about 5.7E11.
    for (const char* text : {"90td", "-90td", "270td", "450td"}) {
        kt::Blocks b;
        EXPECT_EQ(b.run(text), kro::kRetTextEnd) << text;
        // Either sign of infinity is accepted.
        EXPECT_TRUE(std::isinf(b.X())) << text;
        // call() clears this flag before it enters the engine, so the 9 comes from the last call
        // of this run. The run still ends as a normal end of text, not as an error.
        EXPECT_EQ(b.DllEr[kro::kErRangeFlag], 9) << text << ": reported as too large at the hand-over";
    }
}

}  // namespace

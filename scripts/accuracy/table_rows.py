#!/usr/bin/env python3
"""Prints the rows of the accuracy tables of tests/engine/sbdl_accuracy_test.cpp
and tests/interp/functions_accuracy_test.cpp: each argument rounded to the
format (80-bit or double), the exact value of the function at that argument
from a 300-bit evaluation, written as hi + lo in the same format.
    scripts/accuracy/table_rows.py engine|host
"""
import math
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import decimal_round  # noqa: E402  (installs mpmath when missing)
from mpmath import mp, mpf, frexp, ldexp, nint, pi, mpmathify  # noqa: E402
import mpmath  # noqa: E402

mp.prec = 300
D = pi / 180


def rnd(x, bits):
    if x == 0:
        return mpf(0)
    m, e = frexp(x)
    return ldexp(nint(ldexp(m, bits)), e - bits)


def hexlit(x, bits, suffix):
    if x == 0:
        return "0.0" + suffix
    s = "-" if x < 0 else ""
    m, e = frexp(abs(x))
    M = int(ldexp(m, bits))
    return "%s0x%xp%+d%s" % (s, M, e - bits, suffix)


def sig15(v):
    """v rounded to 15 significant digits, halves away from zero."""
    if v == 0:
        return mpf(0)
    e = int(mpmath.floor(mpmath.log10(abs(v))))
    u = mpf(10) ** (e - 14)
    q = abs(v) / u
    w = mpmath.floor(q)
    if q - w >= 0.5:
        w += 1
    return mpmath.sign(v) * w * u


def mod360(a):
    """a modulo 360, exactly (a is a binary fraction of at most 64 bits)."""
    sign, man, exp, _ = a._mpf_  # man is unsigned
    f = Fraction(-man if sign else man) * (Fraction(2) ** exp)
    r = f - 360 * math.floor(f / 360)
    return mpf(r.numerator) / r.denominator


def sind(a): return mpmath.sinpi(mod360(a) / 180)
def cosd(a): return mpmath.cospi(mod360(a) / 180)
def tand(a): return mpmath.sinpi(mod360(a) / 180) / mpmath.cospi(mod360(a) / 180)
def deg(f): return lambda a: f(a) / D


# name, argument (decimal text), command, reference, host rounds to 15 digits
COMMON = [
    ("sd: 180 is exactly 0", "180", "sd", sind),
    ("sd: -90 is exactly -1", "-90", "sd", sind),
    ("sd: 30 is exactly 1/2", "30", "sd", sind),
    ("sd: 1E20 reduced exactly", "1E20", "sd", sind),
    ("sd: a small angle", "1E-30", "sd", sind),
    ("sd: 0.1", "0.1", "sd", sind),
    ("sd: just below 180", "179.999999999999999986", "sd", sind),
    ("sd: just above 180", "180.000000000000028", "sd", sind),
    ("sd: near 45", "44.999999999", "sd", sind),
    ("sd: a large negative angle", "-1234567.891", "sd", sind),
    ("cd: 90 is exactly 0", "90", "cd", cosd),
    ("cd: 360 is exactly 1", "360", "cd", cosd),
    ("cd: -540 is exactly -1", "-540", "cd", cosd),
    ("cd: 60 is exactly 1/2", "60", "cd", cosd),
    ("cd: just above 90", "90.0000000000000142", "cd", cosd),
    ("cd: 271.5", "271.5", "cd", cosd),
    ("td: 45 is exactly 1", "45", "td", tand),
    ("td: 135 is exactly -1", "135", "td", tand),
    ("td: 180 is exactly 0", "180", "td", tand),
    ("td: near the pole at 90", "89.9999999999", "td", tand),
    ("td: 30", "30", "td", tand),
    ("td: -1000.25", "-1000.25", "td", tand),
    ("atd: 1 is exactly 45", "1", "atd", deg(mpmath.atan)),
    ("atd: a small value", "1E-15", "atd", deg(mpmath.atan)),
    ("atd: 7", "7", "atd", deg(mpmath.atan)),
    ("asd: 1/2 is exactly 30", "0.5", "asd", deg(mpmath.asin)),
    ("asd: 1 is exactly 90", "1", "asd", deg(mpmath.asin)),
    ("asd: near -1", "-0.9999999999", "asd", deg(mpmath.asin)),
    ("acd: -1 is exactly 180", "-1", "acd", deg(mpmath.acos)),
    ("acd: 1/2 is exactly 60", "0.5", "acd", deg(mpmath.acos)),
    ("acd: 0 is exactly 90", "0", "acd", deg(mpmath.acos)),
    ("acd: 0.3", "0.3", "acd", deg(mpmath.acos)),
    ("acd: near 1", "0.999999999999", "acd", deg(mpmath.acos)),
    ("acd: near -1", "-0.999999999999", "acd", deg(mpmath.acos)),
    ("as: 0.3", "0.3", "as", mpmath.asin),
    ("as: near 1", "0.9999999999", "as", mpmath.asin),
    ("as: near -1", "-0.99999999999999", "as", mpmath.asin),
    ("as: 0.7", "0.7", "as", mpmath.asin),
    ("ac: near 1", "0.9999999999", "ac", mpmath.acos),
    ("ac: nearer 1", "0.99999999999999", "ac", mpmath.acos),
    ("ac: near -1", "-0.9999999999", "ac", mpmath.acos),
    ("ac: 0.2", "0.2", "ac", mpmath.acos),
    ("ac: -0.6", "-0.6", "ac", mpmath.acos),
    ("hs: 2E-12", "2E-12", "hs", mpmath.sinh),
    ("hs: 1E-5", "1E-5", "hs", mpmath.sinh),
    ("hs: -0.5", "-0.5", "hs", mpmath.sinh),
    ("hs: 3", "3", "hs", mpmath.sinh),
    ("hc: 1E-4", "1E-4", "hc", mpmath.cosh),
    ("hc: 20", "20", "hc", mpmath.cosh),
    ("ht: 3E-9", "3E-9", "ht", mpmath.tanh),
    ("ht: -0.25", "-0.25", "ht", mpmath.tanh),
    ("ht: 2", "2", "ht", mpmath.tanh),
    ("has: 1E-8", "1E-8", "has", mpmath.asinh),
    ("has: -0.1", "-0.1", "has", mpmath.asinh),
    ("has: 5", "5", "has", mpmath.asinh),
    ("has: 1E200, whose square overflows a double", "1E200", "has", mpmath.asinh),
    ("hac: just above 1", "1.0000000001", "hac", mpmath.acosh),
    ("hac: 1.5", "1.5", "hac", mpmath.acosh),
    ("hac: 10", "10", "hac", mpmath.acosh),
    ("hat: 1E-10", "1E-10", "hat", mpmath.atanh),
    ("hat: -0.4", "-0.4", "hat", mpmath.atanh),
    ("hat: 0.99", "0.99", "hat", mpmath.atanh),
    ("la: 1000 is exactly 3", "1000", "la", mpmath.log10),
    ("la: 2", "2", "la", mpmath.log10),
    ("la: 7", "7", "la", mpmath.log10),
    ("la: near 1", "0.999999999", "la", mpmath.log10),
]
ENGINE = [
    ("t: 0.7", "0.7", "t", mpmath.tan),
    ("t: near pi/2", "1.5707963267948966", "t", mpmath.tan),
    ("t: 100", "100", "t", mpmath.tan),
    ("t: -3", "-3", "t", mpmath.tan),
    ("hs: 11000, from e^x", "11000", "hs", mpmath.sinh),
    ("hc: -9000", "-9000", "hc", mpmath.cosh),
    ("has: -1E2000", "-1E2000", "has", mpmath.asinh),
    ("hac: 1E3000, whose square overflows", "1E3000", "hac", mpmath.acosh),
    ("s: 1E22, reduced in binary128", "1E22", "s", mpmath.sin),
    ("c: 355, next to a multiple of pi", "355", "c", mpmath.cos),
    ("t: 1E30", "1E30", "t", mpmath.tan),
    ("s: 700000.5", "700000.5", "s", mpmath.sin),
    ("sd: 1E4000", "1E4000", "sd", sind),
    ("ac: 1E-4000", "1E-4000", "ac", mpmath.acos),
    ("atd: 1E4000", "1E4000", "atd", deg(mpmath.atan)),
    ("la: 1E-4900", "1E-4900", "la", mpmath.log10),
    ("lb: 1E4900", "1E4900", "lb", lambda a: mpmath.log(a, 2)),
    ("le: just above 1", "1.0000000000000000002", "le", mpmath.ln),
]
HOST = [
    ("t: 0.7", "0.7", "t", mpmath.tan),
]
QROWS = [
    ("Q1", "6.99440736613792627556E-40", True, 1),
    ("Q1", "-5.43692630394415305758E-40", True, 1),
    ("q1", "4.31524847936574417098E-38", False, 1),
    ("Q9", "-1.48411696328440863729E-30", True, 9),
    ("Q9", "7.12800646395347960238E-34", True, 9),
    ("q9", "-9.37424101150549380014E-32", False, 9),
    ("q9", "-1.20024861337058339616E-32", False, 9),
    ("QE", "2.39876972229372620086E-35", True, 14),
    ("qE", "-9.81567895837634281547E-29", False, 14),
    ("QI", "-1544015377208.07179503", True, 18),
    ("QI", "2.64921665122266547504E-22", True, 18),
    ("qI", "-2.64610030199539971484E-23", False, 18),
    ("qI", "4.73441139095620136501E-24", False, 18),
    ("Q3", "3.14159", True, 3),
    ("Q1", "2.5", True, 1),
    ("q1", "2.5", False, 1),
    ("q2", "0.125", False, 2),
    ("Q2", "0.125", True, 2),
    ("q5", "1.23456789E-300", False, 5),
    ("QE", "9.87654321098765E250", True, 14),
    ("QI", "1.23456789012345678901E-4900", True, 18),
    ("Q3", "1.18E4932", True, 3),
    ("q2", "-7.7777777E4000", False, 2),
]


def main():
    target = sys.argv[1]
    bits, suffix = (64, "L") if target == "engine" else (53, "")
    rows = COMMON + (ENGINE if target == "engine" else HOST)
    for name, lit, cmd, f in rows:
        a = rnd(mpmathify(lit), bits)
        v = f(a)
        if target == "host" and cmd not in ("sd", "cd", "td", "t"):
            w = sig15(v)  # the host rounds these results to 15 digits
            e = int(mpmath.floor(mpmath.log10(abs(v)))) if v else 0
            # a value within a few units of a double from the middle between
            # two 15-digit decimals may round either way: not a row
            ulp = mpf(2) ** (int(mpmath.floor(mpmath.log(abs(v), 2))) - 52) if v else 0
            if v and abs(abs(v - w) - mpf(10) ** (e - 14) / 2) < 1.5 * ulp:
                print("    // %s: left out, next to a 15-digit halfway point" % name)
                continue
            v = w
        hi = rnd(v, bits)
        lo = rnd(v - hi, bits)
        print('    {"%s", %s, "%s", %s, %s},' % (name, hexlit(a, bits, suffix), cmd, hexlit(hi, bits, suffix),
                                             hexlit(lo, bits, suffix)))
    print()
    for cmd, lit, even, n in QROWS:
        if target == "host" and n > 14:
            continue
        a = rnd(mpmathify(lit), bits)
        if target == "host" and not mpf("1E-300") < abs(a) < mpf("1E300"):
            continue
        v = decimal_round(a, n, even)
        hi = rnd(v, bits)
        lo = rnd(v - hi, bits)
        print('    {"%s of %s", %s, "%s", %s, %s},' % (cmd, lit, hexlit(a, bits, suffix), cmd,
                                                     hexlit(hi, bits, suffix), hexlit(lo, bits, suffix)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Randomized comparison of the engine's functions with a 300-bit evaluation.

Each family draws arguments (uniform, log-uniform and the regions where a
plain formula loses digits), lets the engine parse the literal (so the
reference is computed from the very extended value the engine used), runs
the function and measures the error in units in the last place of the
80-bit result. Prints the worst case per family; exit status 1 when one
exceeds 1 ulp.
    scripts/accuracy/compare.py BINDIR [COUNT] [SEED]
Needs g++ and python3-mpmath (installed here when missing).
"""
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def ensure_mpmath():
    try:
        import mpmath  # noqa: F401
    except ImportError:
        subprocess.check_call(["apt-get", "install", "-y", "python3-mpmath"])


ensure_mpmath()
import mpmath  # noqa: E402
from mpmath import mp, mpf  # noqa: E402

mp.prec = 300


def build_eval(tmp):
    exe = os.path.join(tmp, "kro_eval")
    subprocess.check_call(["g++", "-O2", "-std=c++20", "-I" + os.path.join(ROOT, "engine", "include"),
                           os.path.join(HERE, "kro_eval.cpp"), "-o", exe, "-ldl"])
    return exe


HEX = re.compile(r"^(-?)0x([0-9a-f]+)(?:\.([0-9a-f]*))?p([+-]\d+)$")


def parse_hex(s):
    if s in ("inf", "-inf", "nan", "-nan"):
        return None
    m = HEX.match(s)
    if not m:
        raise ValueError(s)
    sign, ip, fp, ex = m.groups()
    fp = fp or ""
    v = mpf(int(ip + fp, 16)) * mpf(2) ** (int(ex) - 4 * len(fp))
    return -v if sign else v


def run(exe, bindir, programs):
    out = subprocess.run([exe, bindir], input="\n".join(programs) + "\n", capture_output=True, text=True,
                         check=True).stdout.split("\n")
    res = []
    for line in out[: len(programs)]:
        code, err, x = line.split()
        res.append((int(code), int(err), parse_hex(x)))
    return res


def ulp80(v):
    if v == 0:
        return mpf(2) ** -16445
    e = mpmath.floor(mpmath.log(abs(v), 2))
    # exact powers of two: the ulp below is half, take the larger
    return mpf(2) ** (max(int(e), -16382) - 63)


def literal(v):
    return mpmath.nstr(v, 21, min_fixed=-5, max_fixed=25, strip_zeros=False).replace("e", "E").replace("E+", "E")


def decimal_round(a, n, even):
    if a == 0:
        return mpf(0)
    e = int(mpmath.floor(mpmath.log10(abs(a))))
    if mpf(10) ** e > abs(a):
        e -= 1
    if mpf(10) ** (e + 1) <= abs(a):
        e += 1
    u = mpf(10) ** (e - n + 1)
    q = abs(a) / u
    w = mpmath.floor(q)
    f = q - w
    if f > 0.5 or (f == 0.5 and (not even or int(w) % 2 == 1)):
        w += 1
    return mpmath.sign(a) * w * u


D = mpmath.pi / 180


def families(rnd, count):
    def uni(lo, hi):
        return [mpf(rnd.uniform(lo, hi)) for _ in range(count)]

    def near(c, width):
        return [mpf(c) + mpf(rnd.uniform(-1, 1)) * mpf(10) ** rnd.uniform(-18, 0) * width for _ in range(count)]

    def logu(lo, hi):
        return [mpf(10) ** rnd.uniform(lo, hi) * rnd.choice([-1, 1]) for _ in range(count)]

    deg = uni(-720, 720) + [mpf(90 * rnd.randint(-8, 8)) + mpf(rnd.uniform(-1, 1)) * mpf(10) ** rnd.uniform(-17, 0)
                            for _ in range(count)]
    rad = logu(-10, 1) + uni(-100, 100) + logu(5, 30) + near(mpmath.pi / 2, 1) + near(mpmath.pi * 1000, 1)
    yield "s", rad, "s", mpmath.sin
    yield "c", rad, "c", mpmath.cos
    yield "t", rad, "t", mpmath.tan
    # sinpi and cospi: exact at the multiples of 90 degrees
    yield "sd", deg, "sd", lambda a: mpmath.sinpi(a / 180)
    yield "cd", deg, "cd", lambda a: mpmath.cospi(a / 180)
    yield "td", deg, "td", lambda a: None if mpmath.cospi(a / 180) == 0 else mpmath.sinpi(a / 180) / mpmath.cospi(a / 180)
    yield "at", logu(-10, 10), "at", mpmath.atan
    yield "atd", logu(-10, 10), "atd", lambda a: mpmath.atan(a) / D
    unit = uni(-1, 1) + near(1, 1) + near(-1, 1) + logu(-12, 0)
    unit = [a for a in unit if abs(a) <= 1]
    yield "as", unit, "as", mpmath.asin
    yield "ac", unit, "ac", mpmath.acos
    yield "asd", unit, "asd", lambda a: mpmath.asin(a) / D
    yield "acd", unit, "acd", lambda a: mpmath.acos(a) / D
    yield "hs", logu(-14, 4.055), "hs", mpmath.sinh
    yield "hc", logu(-14, 4.055), "hc", mpmath.cosh
    yield "ht", logu(-14, 1.5), "ht", mpmath.tanh
    yield "has", logu(-14, 30), "has", mpmath.asinh
    yield "hac", [abs(a) + 1 for a in logu(-17, 30)], "hac", mpmath.acosh
    yield "hat", [a for a in uni(-1, 1) + logu(-14, 0) + near(1, 1) if abs(a) < 1], "hat", mpmath.atanh
    pos = [abs(a) for a in logu(-300, 300) + logu(-4900, 4900)] + [abs(a) for a in near(1, 1)]
    yield "la", pos, "la", mpmath.log10
    yield "le", pos, "le", mpmath.ln
    yield "lb", pos, "lb", lambda a: mpmath.log(a, 2)
    for n, ch in ((1, "1"), (9, "9"), (14, "E"), (18, "I")):
        yield "Q" + ch, logu(-40, 40) + logu(-4900, 4900), "Q" + ch, lambda a, n=n: decimal_round(a, n, True)
        yield "q" + ch, logu(-40, 40) + logu(-4900, 4900), "q" + ch, lambda a, n=n: decimal_round(a, n, False)


def main():
    bindir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "bin")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    rnd = random.Random(seed)
    worst_all = 0
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_eval(tmp)
        for name, args, cmd, f in families(rnd, count):
            lits = [literal(a) for a in args]
            parsed = run(exe, bindir, lits)
            progs = [lit + cmd for lit in lits]
            got = run(exe, bindir, progs)
            worst, where = mpf(0), ""
            bad = 0
            for lit, (pc, _, a), (code, err, x) in zip(lits, parsed, got):
                if a is None or code == 900:
                    continue
                exact = f(a)
                if exact is None:  # a pole: an infinite X is right
                    if x is not None:
                        bad += 1
                        where = where or lit + " gives a finite X at a pole"
                    continue
                if x is None:
                    bad += 1
                    where = where or lit + " gives a non-finite X"
                    continue
                if exact != 0 and abs(exact) < mpf(2) ** -16382:
                    continue  # the engine makes such values 0
                e = abs(x - exact) / ulp80(exact)
                if e > worst:
                    worst, where = e, lit
            print("%-5s %5d args  worst %.3f ulp at %s%s" % (name, len(args), float(worst), where,
                                                            "  (%d non-finite)" % bad if bad else ""))
            worst_all = max(worst_all, float(worst) if not bad else 1e9)
    return 1 if worst_all > 1 else 0


if __name__ == "__main__":
    sys.exit(main())

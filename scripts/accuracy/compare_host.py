#!/usr/bin/env python3
"""Randomized comparison of the host interpreter's functions with a 300-bit
evaluation, through the batch runner: each case stores the argument and the
result in X memories and prints both as exact integers (scaled by a power of
two with the command B, split into two parts below 2^32), so that both are
known to the last bit. The reference is computed from the argument the host
really read; for the commands that round to 15 digits it is the host's own
15-digit rounding (a double routine, reproduced here step by step) of the
doubles within 1 ulp of the exact value. Prints the worst error per family in
units of the last place of a double; exit status 1 when one exceeds 1 ulp.
    scripts/accuracy/compare_host.py ZEVRAWQ [COUNT] [SEED]
"""
import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare as C  # noqa: E402  (installs mpmath when missing)
import mpmath  # noqa: E402
from mpmath import mpf  # noqa: E402

TWO32 = 4294967296


EXACT = [10.0 ** n for n in range(23)]  # 1e0..1e22 are exact doubles


def pow10i(n):
    if 0 <= n <= 22:
        return EXACT[n]
    if -22 <= n < 0:
        return 1.0 / EXACT[-n]
    return math.pow(10.0, n)  # the C library's pow, as the host's


def round15_host(v):
    """The host's own 15-digit rounding of a double, step for step in
    doubles: the reference for what those commands can give at best."""
    if v == 0 or not math.isfinite(v):
        return v
    k = math.floor(math.log10(abs(v)))
    shift = k - 15 + 1
    if shift >= -300:
        c = v / pow10i(shift) if shift >= 0 else v * pow10i(-shift)
        f = float(math.trunc(c))
        if abs(c - f) >= 0.5:
            f += -1 if c < 0 else 1
        return f * pow10i(shift) if shift >= 0 else f / pow10i(-shift)

    def times(x, n):
        if n > 300:
            x *= 1e300
            n -= 300
        elif n < -300:
            x /= 1e300
            n += 300
        return x * pow10i(n) if n >= 0 else x / pow10i(-n)

    c = times(v, -shift)
    f = float(math.trunc(c))
    if abs(c - f) >= 0.5:
        f += -1 if c < 0 else 1
    return times(f, shift)


def shift_for(v):
    if v == 0:
        return 0
    return 52 - int(mpmath.floor(mpmath.log(abs(v), 2))) + 2


def times_pow2(s):
    """Program text multiplying X by 2^s with B (|argument| <= 1023)."""
    parts = []
    while s != 0:
        step = max(-1000, min(1000, s))
        parts.append(" * %dB" % step)
        s -= step
    return "".join(parts)


def extract(mem, s):
    return ("X%d%s = x2 / %d = I x3 ' X2 - X3 * %d = ' " % (mem, times_pow2(s), TWO32, TWO32))


def ulp53(v):
    e = int(mpmath.floor(mpmath.log(abs(v), 2)))
    return mpf(2) ** (max(e, -1022) - 52)


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else os.path.join(C.ROOT, "build", "release", "bin", "zevrawq")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    rnd = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    worst_all = 0.0
    for name, args, cmd, f in C.families(rnd, count):
        if name[0] in "Qq" and name[1] in "FGHI":
            continue  # the host takes 1..14 digits
        if name in ("hs", "hc", "ht"):
            args = [a for a in args if abs(a) < 700]
        if name in ("la", "le", "lb"):
            args = [a for a in args if mpf("1E-300") < a < mpf("1E300")]
        if name[0] in "Qq":
            args = [a for a in args if mpf("1E-290") < abs(a) < mpf("1E290")]
        fifteen = cmd not in ("s", "c", "t", "sd", "cd", "td") and cmd[0] not in "Qq"
        cases = []
        for a in args:
            lit = mpmath.nstr(a, 17, min_fixed=-5, max_fixed=17).replace("e", "E").replace("E+", "E")
            v = f(mpf(float(lit)))
            if v is None or not mpmath.isfinite(v):
                continue
            cases.append((lit, shift_for(mpf(float(lit))), shift_for(v)))
        program = "".join("%s x4 %s x1 %s%s\r\n" % (lit, cmd, extract(4, sa), extract(1, sv))
                          for lit, sa, sv in cases)
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as fh:
            fh.write(program)
            path = fh.name
        out = subprocess.run([exe, "--batch", path], capture_output=True, text=True, env=env).stdout
        os.unlink(path)
        nums = [line[len("pict: "):] for line in out.splitlines() if line.startswith("pict: ")]
        worst, where = mpf(0), ""
        done = 0
        for i, (lit, sa, sv) in enumerate(cases):
            if 4 * i + 3 >= len(nums):
                where = where or "the run stopped at %s%s" % (lit, cmd)
                worst_all = 1e9
                break
            ah, al, vh, vl = (mpf(n) for n in nums[4 * i: 4 * i + 4])
            a = (ah * TWO32 + al) / mpf(2) ** sa
            got = (vh * TWO32 + vl) / mpf(2) ** sv
            exact = f(a)
            if exact is None:
                continue
            done += 1
            if exact == 0:
                e = mpf(0) if got == 0 else mpf(10) ** 9
            elif fifteen:
                # the host's 15-digit rounding applied to the doubles within
                # 1 ulp of the exact value: what a right function gives
                d = float(exact)
                u = math.ulp(d)
                e = min(abs(got - mpf(round15_host(w))) / ulp53(exact) for w in (d - u, d, d + u))
            else:
                e = abs(got - exact) / ulp53(exact)
            if e > worst:
                worst, where = e, lit
        allowed = 1
        print("%-5s %5d args  worst %.3f ulp at %s%s" % (name, done, float(worst), where,
                                                        "  (15 digits)" if fifteen else ""))
        worst_all = max(worst_all, float(worst) / allowed)
    return 1 if worst_all > 1 else 0


if __name__ == "__main__":
    sys.exit(main())

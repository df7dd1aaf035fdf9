M = [0] * 1100
N = [0.0] * 1100
for p in range(100, 1100):
    q = p + 37
    if q > 1099:
        q -= 1000
    M[p] = q
    N[p] = float(p - 600)
p = 100
s = 0.0
for k in range(10000000):
    p = M[p]
    s += N[p]
    N[p] += 1
print(repr(s))

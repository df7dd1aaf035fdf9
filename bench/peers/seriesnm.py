s = 0.0
for k in range(1, 10000001):
    s += 1.0 / (k * k)
print(repr(s))

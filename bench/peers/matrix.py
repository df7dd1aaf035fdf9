A = [n - 512.0 for n in range(1024)]
B = [300.0 - n for n in range(1024)]
C = [0.0] * 1024
t = 0.0
for rep in range(100):
    t = 0.0
    for i in range(32):
        for j in range(32):
            acc = 0.0
            for k in range(32):
                acc += A[i * 32 + k] * B[k * 32 + j]
            C[i * 32 + j] = acc
            t += acc
print(repr(t))

BEGIN {
    for (n = 0; n < 1024; n++) { A[n] = n - 512; B[n] = 300 - n }
    for (rep = 0; rep < 100; rep++) {
        t = 0
        for (i = 0; i < 32; i++)
            for (j = 0; j < 32; j++) {
                acc = 0
                for (k = 0; k < 32; k++) acc += A[i * 32 + k] * B[k * 32 + j]
                C[i * 32 + j] = acc
                t += acc
            }
    }
    printf "%.17g\n", t
}

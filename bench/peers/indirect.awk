BEGIN {
    for (p = 100; p <= 1099; p++) { q = p + 37; if (q > 1099) q -= 1000; M[p] = q; N[p] = p - 600 }
    p = 100; s = 0
    for (k = 0; k < 10000000; k++) { p = M[p]; s += N[p]; N[p] += 1 }
    printf "%.17g\n", s
}

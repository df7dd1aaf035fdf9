BEGIN {
    for (rep = 0; rep < 150; rep++) {
        for (i = 2; i < 20000; i++) a[i] = 1
        for (i = 2; i <= 141; i++) if (a[i]) for (j = i * i; j < 20000; j += i) a[j] = 0
        count = 0
        for (i = 2; i < 20000; i++) count += a[i]
    }
    print count
}

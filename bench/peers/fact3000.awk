BEGIN {
    n = 1; limb[0] = 1
    for (k = 2; k <= 3000; k++) {
        carry = 0
        for (i = 0; i < n; i++) { v = limb[i] * k + carry; limb[i] = v % 100000000; carry = int(v / 100000000) }
        while (carry) { limb[n++] = carry % 100000000; carry = int(carry / 100000000) }
    }
    print (n - 1) * 8 + length(limb[n - 1] "")
}

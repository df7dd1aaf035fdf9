/*
 * Multiplies an array of eight-digit limbs, lowest first, by 2 up to 3000 and prints the decimal
 * digit count of the product.
 */
#include <stdio.h>
/* 3000! in limbs of 10^8, like the engine's V* with a one-limb multiplier. */
int main(void) {
    static int limb[1150];
    int n = 1;
    limb[0] = 1;
    for (int k = 2; k <= 3000; ++k) {
        long long carry = 0;
        for (int i = 0; i < n; ++i) {
            long long v = (long long)limb[i] * k + carry;
            limb[i] = (int)(v % 100000000);
            carry = v / 100000000;
        }
        while (carry) { limb[n++] = (int)(carry % 100000000); carry /= 100000000; }
    }
    int top = limb[n - 1], d = 0;
    while (top) { ++d; top /= 10; }
    /* 3000! has 9131 digits: 1141 full limbs of 8 and 3 in the top one. */
    printf("%d\n", (n - 1) * 8 + d);
    return 0;
}

/*
 * Follows a chain of indices through M, summing and then raising each N cell it lands on.
 */
#include <stdio.h>
int main(void) {
    static int M[1100];
    static double N[1100];
    for (int p = 100; p <= 1099; ++p) {
        int q = p + 37;
        /* 1063 + 37 = 1100 wraps to 100, so p stays within 100..1099. */
        if (q > 1099) q -= 1000;
        M[p] = q;
        N[p] = p - 600;
    }
    int p = 100;
    double s = 0;
    for (int k = 0; k < 10000000; ++k) {
        p = M[p];
        s += N[p];
        N[p] += 1;
    }
    printf("%.17g\n", s);
    return 0;
}

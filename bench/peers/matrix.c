/*
 * Multiplies two 32 by 32 matrices 100 times over and prints the sum of the product's entries.
 */
#include <stdio.h>
int main(void) {
    static double A[1024], B[1024], C[1024];
    for (int n = 0; n < 1024; ++n) { A[n] = n - 512; B[n] = 300 - n; }
    double t = 0;
    for (int rep = 0; rep < 100; ++rep) {
        /* Reset each round, so the printed sum is that of one product. */
        t = 0;
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j) {
                double acc = 0;
                for (int k = 0; k < 32; ++k) acc += A[i * 32 + k] * B[k * 32 + j];
                C[i * 32 + j] = acc;
                t += acc;
            }
    }
    printf("%.17g\n", t);
    return 0;
}

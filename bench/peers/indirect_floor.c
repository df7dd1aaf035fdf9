#include <stdio.h>
/* The walk of indirect.kro as the engine program computes it, command by
 * command: the next cell loaded from a 32-bit M memory and stored back
 * through LX, the value widened from a double N memory into the 80-bit X,
 * the sum and the cell rounded back into double N memories. No
 * interpretation around it. */
typedef long double ld;
static int M[24000];
static double N[2051];
static int LX;
static ld X;
static void rclM(int a) { LX = M[a]; X = (ld)M[a]; }
static void eq(void) {  /* nearest, ties to even, in one fistp */
    if (X >= -2147483648.0L && X <= 2147483647.0L) __asm__("fistpl %0" : "=m"(LX) : "t"(X) : "st");
}
int main(void) {
    M[1] = 100;
    for (;;) {                                  /* :L1 */
        rclM(1); X = X + 37; eq(); M[2] = LX;
        if ((ld)M[2] > 1099) { rclM(2); X = X - 1000; eq(); M[2] = LX; }
        rclM(2); M[M[1]] = LX;
        rclM(1); X = X - 600; eq(); N[M[1]] = (double)X;
        ++M[1];
        if (!((ld)M[1] <= 1099)) break;
    }
    M[3] = 100; N[1] = 0; M[4] = 0; M[5] = 10000000;
    for (;;) {                                  /* :L2 M5 LM4I_ MM3 m3 NM3 ni1 NIM3 G2 _ */
        rclM(5);
        if ((double)(X - (ld)M[4]) == 0.0) break;
        ++M[4];
        rclM(M[3]); M[3] = LX;
        X = (ld)N[M[3]];
        N[1] = (double)((ld)N[1] + X);
        N[M[3]] = N[M[3]] + 1;
    }
    printf("%.17g\n", N[1]);
    return 0;
}

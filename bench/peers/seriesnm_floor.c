#include <stdio.h>
/* The series of seriesnm.kro as the engine program computes it, command by
 * command: the 32-bit M counter loaded into the 80-bit X, the sum kept in a
 * double N memory that every addition loads, widens, rounds and stores. No
 * interpretation around it. */
typedef long double ld;
static int M[24000];
static double N[2051];
static int LX;
static ld X;
static void rclM(int a) { LX = M[a]; X = (ld)M[a]; }
int main(void) {
    N[1] = 0; M[1] = 0; M[3] = 10000000;
    for (;;) {                                  /* :L1 M3 LM1I_ M1 D d ni1 G1 _ */
        rclM(3);
        if ((double)(X - (ld)M[1]) == 0.0) break;
        ++M[1];
        rclM(1);
        X = X * X;
        X = 1.0L / X;
        N[1] = (double)((ld)N[1] + X);
    }
    printf("%.17g\n", N[1]);
    return 0;
}

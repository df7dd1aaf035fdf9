#include <stdio.h>
/* The matrix product of matrix.kro as the engine program computes it,
 * command by command: double N memories widened into the 80-bit X, products
 * and sums rounded back into them, every index and address in a 32-bit M
 * memory, stores of M memories through the integer register LX. No
 * interpretation around it. */
typedef long double ld;
static int M[24000];
static double N[2051];
static unsigned char XM[10 * 1051];
static int LX;
static ld X, Y;
static void lit(int v) { Y = X; X = v; LX = v; }
static void rclM(int a) { LX = M[a]; Y = X; X = (ld)M[a]; }
static void rclN(int a) { Y = X; X = (ld)N[a]; }
static void eq(void) {  /* nearest, ties to even, in one fistp */
    if (X >= -2147483648.0L && X <= 2147483647.0L) __asm__("fistpl %0" : "=m"(LX) : "t"(X) : "st");
}
static void stoX(int a) {
    __asm__ volatile("fstpt %0" : "=m"(*(unsigned char (*)[10])(XM + 10 * a)) : "t"(X) : "st");
}
int main(void) {
    M[2] = 1; M[3] = 1025; M[1] = -1;
    for (;;) {                                  /* :L1 */
        if ((double)(1023 - (ld)M[1]) == 0.0) break;
        ++M[1];
        rclM(1); X = X - 512; eq(); N[M[2]] = (double)X;
        lit(300); rclM(1); X = Y - X; eq(); N[M[3]] = (double)X;
        ++M[2]; ++M[3];
    }
    M[18] = 32; M[17] = 100; M[16] = 0;
    do {                                        /* :L2 */
        N[2050] = 0; M[15] = 1; M[10] = 0;
        do {                                    /* :L3 */
            M[11] = 0;
            do {                                /* :L4 */
                rclM(10); X = X * 32 + 1; eq(); M[13] = LX;
                rclM(11); X = X + 1025; eq(); M[14] = LX;
                N[2049] = 0; M[12] = 0;
                do {                            /* :L5 */
                    rclN(M[13]); rclN(M[14]); X = Y * X; eq();
                    N[2049] = (double)((ld)N[2049] + X);
                    ++M[13];
                    rclM(14); X = X + 32; eq(); M[14] = LX;
                    ++M[12]; rclM(12);
                } while ((ld)M[18] > X);
                rclN(2049); stoX(M[15]);
                N[2050] = (double)((ld)N[2050] + X);
                ++M[15]; ++M[11]; rclM(11);
            } while ((ld)M[18] > X);
            ++M[10]; rclM(10);
        } while ((ld)M[18] > X);
        ++M[16]; rclM(16);
    } while ((ld)M[17] > X);
    printf("%.17g\n", N[2050]);
    return 0;
}

#include <stdio.h>
/* The sieve as the engine program computes it, command by command, with no
 * interpretation around it: 32-bit M memories, the 80-bit X register and the
 * integer register LX that memory stores take their value from, the
 * conversions between them. What no interpreter of the program can go below
 * on this machine. */
typedef long double ld;
static int M[24000];
static int LX;
static ld X;
static void lit(int v) { X = v; LX = v; }
static void rcl(int a) { LX = M[a]; X = (ld)M[a]; }
static void eq(void) {  /* nearest, ties to even, in one fistp */
    if (X >= -2147483648.0L && X <= 2147483647.0L) __asm__("fistpl %0" : "=m"(LX) : "t"(X) : "st");
}
int main(void) {
    M[2] = 150;
    M[1] = 0;
    for (;;) {                                            /* :L1 */
        M[3] = 21; M[7] = 20019;
        do { ++M[3]; lit(1); M[M[3]] = LX; rcl(3); } while ((ld)M[7] > X);  /* :L2 */
        M[3] = 21;
        do {                                              /* :L3 */
            ++M[3]; rcl(M[3]);
            if (X != 0) {
                rcl(3); X = (X - 20) * (X - 20) + 20; eq(); M[4] = LX;
                rcl(3); X = X - 20; eq(); M[5] = LX;
                do { lit(0); M[M[4]] = LX; rcl(4); X = X + M[5]; eq(); M[4] = LX; lit(20019); }
                while ((ld)M[4] <= X);                    /* :L4 */
            }
            lit(161);
        } while ((ld)M[3] < X);                           /* :L6 */
        M[6] = 0; M[3] = 21;
        do { ++M[3]; rcl(M[3]); M[6] += LX; lit(20019); } while ((ld)M[3] < X);  /* :L7 */
        ++M[1]; rcl(1);
        if (!((ld)M[2] > X)) break;
    }
    rcl(6);
    printf("%d\n", LX);
    return 0;
}

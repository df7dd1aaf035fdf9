#include <stdio.h>
#include <string.h>
/* The series as the engine program keeps it: the sum, the counter and the
 * limit in 80-bit slots of a memory block, loaded and stored by every command
 * that names them, with no interpretation around them. What no interpreter of
 * the program can go below on this machine. */
typedef long double ld;
static unsigned char xm[10 * 8];
static inline ld load(int k) {
    ld v;
    __asm__ volatile("fldt %1" : "=t"(v) : "m"(*(unsigned char (*)[10])(xm + 10 * k)));
    return v;
}
static inline void store(int k, ld v) {
    __asm__ volatile("fstpt %0" : "=m"(*(unsigned char (*)[10])(xm + 10 * k)) : "t"(v) : "st");
}
int main(void) {
    memset(xm, 0, sizeof xm);
    store(3, 10000000.0L);
    for (;;) {                        /* :L1 X3 LX1I_ X1 D d xi2 G1 _ */
        ld x = load(3);
        if (x == load(1)) break;
        store(1, load(1) + 1.0L);
        x = load(1);
        x = 1.0L / (x * x);
        store(2, load(2) + x);
    }
    printf("%.18Lg\n", load(2));
    return 0;
}

/*
 * Sums 1/k² in double; the cast keeps k * k from overflowing int.
 */
#include <stdio.h>
int main(void) {
    double s = 0;
    for (int k = 1; k <= 10000000; ++k) s += 1.0 / ((double)k * k);
    printf("%.17g\n", s);
    return 0;
}

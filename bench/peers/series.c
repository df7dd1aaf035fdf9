/*
 * Sums 1/k² for k up to ten million in long double.
 */
#include <stdio.h>
int main(void) {
    long double s = 0;
    for (long k = 1; k <= 10000000; ++k) {
        long double x = (long double)k;
        s += 1.0L / (x * x);
    }
    printf("%.18Lg\n", s);
    return 0;
}

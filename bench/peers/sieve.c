/*
 * Sieves the primes below 20000, 150 times over, and prints their count.
 */
#include <stdio.h>
int main(void) {
    static int a[20000];
    int count = 0;
    for (int rep = 0; rep < 150; ++rep) {
        for (int i = 2; i < 20000; ++i) a[i] = 1;
        /* 141 is enough: 142 * 142 = 20164 lies past the array. */
        for (int i = 2; i <= 141; ++i)
            if (a[i])
                for (int j = i * i; j < 20000; j += i) a[j] = 0;
        count = 0;
        for (int i = 2; i < 20000; ++i) count += a[i];
    }
    printf("%d\n", count);
    return 0;
}

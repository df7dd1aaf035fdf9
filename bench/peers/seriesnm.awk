BEGIN { s = 0; for (k = 1; k <= 10000000; k++) s += 1 / (k * k); printf "%.17g\n", s }

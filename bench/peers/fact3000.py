import sys
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)
f = 1
for k in range(2, 3001):
    f *= k
print(len(str(f)))

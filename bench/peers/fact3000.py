f = 1
for k in range(2, 3001):
    f *= k
print(len(str(f)))

a = [0] * 20000
count = 0
for rep in range(150):
    for i in range(2, 20000):
        a[i] = 1
    for i in range(2, 142):
        if a[i]:
            for j in range(i * i, 20000, i):
                a[j] = 0
    count = 0
    for i in range(2, 20000):
        count += a[i]
print(count)

local s = 0.0
for k = 1, 10000000 do s = s + 1.0 / (k * k) end
print(string.format("%.17g", s))

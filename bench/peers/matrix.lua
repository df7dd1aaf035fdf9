local A, B, C = {}, {}, {}
for n = 0, 1023 do A[n] = n - 512.0; B[n] = 300.0 - n end
local t = 0.0
for rep = 1, 100 do
    t = 0.0
    for i = 0, 31 do
        for j = 0, 31 do
            local acc = 0.0
            for k = 0, 31 do acc = acc + A[i * 32 + k] * B[k * 32 + j] end
            C[i * 32 + j] = acc
            t = t + acc
        end
    end
end
print(string.format("%.17g", t))

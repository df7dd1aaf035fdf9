local M, N = {}, {}
for p = 100, 1099 do
    local q = p + 37
    if q > 1099 then q = q - 1000 end
    M[p] = q
    N[p] = p - 600.0
end
local p, s = 100, 0.0
for k = 1, 10000000 do
    p = M[p]
    s = s + N[p]
    N[p] = N[p] + 1
end
print(string.format("%.17g", s))

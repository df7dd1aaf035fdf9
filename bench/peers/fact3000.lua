-- 3000! in limbs of 10^8, least significant first; the number of its digits
local L = {1}
local n = 1
for k = 2, 3000 do
    local carry = 0
    for i = 1, n do
        local v = L[i] * k + carry
        carry = v // 100000000
        L[i] = v % 100000000
    end
    while carry > 0 do
        n = n + 1
        L[n] = carry % 100000000
        carry = carry // 100000000
    end
end
print((n - 1) * 8 + #tostring(L[n]))

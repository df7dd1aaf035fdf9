local a = {}
for i = 0, 19999 do a[i] = 0 end
local count = 0
for rep = 1, 150 do
    for i = 2, 19999 do a[i] = 1 end
    for i = 2, 141 do
        if a[i] ~= 0 then
            for j = i * i, 19999, i do a[j] = 0 end
        end
    end
    count = 0
    for i = 2, 19999 do count = count + a[i] end
end
print(count)

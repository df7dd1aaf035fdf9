// A small sound file for the media tests.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace zevra::test {

// A mono 16-bit PCM WAV file of `ms` milliseconds of a quiet tone.
inline QByteArray wavFile(int ms) {
    const int rate = 8000;
    const int samples = rate * ms / 1000;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const qint16 s = static_cast<qint16>((i % 40 < 20) ? 500 : -500);
        data.append(reinterpret_cast<const char*>(&s), 2);
    }
    QByteArray w;
    auto u32 = [&](quint32 v) { v = qToLittleEndian(v); w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { v = qToLittleEndian(v); w.append(reinterpret_cast<const char*>(&v), 2); };
    w.append("RIFF");
    u32(36 + data.size());
    w.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w.append("data");
    u32(data.size());
    return w + data;
}

}  // namespace zevra::test

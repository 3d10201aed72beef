#!/usr/bin/env python3
"""Known sequences of the xorshift, SplitMix64 and xoroshiro128+ generators.

Written from the published algorithms, apart from the C++ code, so that the
values pasted into RandomTest.cpp check it independently. The xoroshiro128+
jump is checked here against the generator's own transition matrix raised to
the power 2^64 over GF(2), not against the jump polynomial.

Run: python3 common/testdata/random_sequences.py
"""

M32 = (1 << 32) - 1
M64 = (1 << 64) - 1


def xorshift32(y, count):
    out = []
    for _ in range(count):
        y ^= (y << 13) & M32
        y ^= y >> 17
        y ^= (y << 5) & M32
        out.append(y)
    return out


def splitmix64(x, count):
    out = []
    for _ in range(count):
        x = (x + 0x9E3779B97F4A7C15) & M64
        z = x
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M64
        out.append(z ^ (z >> 31))
    return out


def rotl(v, k):
    return ((v << k) | (v >> (64 - k))) & M64


def xoro_step(s0, s1):
    result = (s0 + s1) & M64
    s1 ^= s0
    s0 = rotl(s0, 55) ^ s1 ^ ((s1 << 14) & M64)
    s1 = rotl(s1, 36)
    return result, s0, s1


def xoro128(s0, s1, count):
    out = []
    for _ in range(count):
        r, s0, s1 = xoro_step(s0, s1)
        out.append(r)
    return out, (s0, s1)


# The state transition as a 128x128 matrix over GF(2): column j is the image of
# the state with only bit j set (bits 0-63 state0, 64-127 state1).
def transition_columns():
    cols = []
    for j in range(128):
        s0 = (1 << j) & M64 if j < 64 else 0
        s1 = (1 << (j - 64)) if j >= 64 else 0
        _, n0, n1 = xoro_step(s0, s1)
        cols.append(n0 | (n1 << 64))
    return cols


def apply(cols, v):
    r = 0
    j = 0
    while v:
        if v & 1:
            r ^= cols[j]
        v >>= 1
        j += 1
    return r


def square(cols):
    return [apply(cols, c) for c in cols]


def jump_by_matrix(s0, s1):
    cols = transition_columns()
    for _ in range(64):  # M^(2^64)
        cols = square(cols)
    v = apply(cols, s0 | (s1 << 64))
    return v & M64, v >> 64


JUMP = (0xBEAC0467EBA5FACB, 0xD86B048B86AA9922)


class Xorshift:
    def __init__(self, seed):
        self.y = seed

    def generate(self):
        self.y = xorshift32(self.y, 1)[0]
        return self.y


class Xoro:
    def __init__(self, seed32):
        self.s0, self.s1 = splitmix64(seed32, 2)

    def generate(self):
        r, self.s0, self.s1 = xoro_step(self.s0, self.s1)
        return r & M32


def bounded(gen, n):
    """Uniform 0..n-1: the draw times n, high half; redrawn while the low half
    falls below 2^32 mod n."""
    threshold = (1 << 32) % n
    while True:
        m = gen.generate() * n
        if (m & M32) >= threshold:
            return m >> 32


def shuffle(items, gen):
    items = list(items)
    n = len(items)
    while n > 1:
        k = bounded(gen, n)
        items[k], items[n - 1] = items[n - 1], items[k]
        n -= 1
    return items


def main():
    print("Xorshift default seed 2463534242:", xorshift32(2463534242, 5))
    print("Xorshift seed 1:", xorshift32(1, 5))
    print("Xorshift seed 12345:", xorshift32(12345, 5))
    print("Xorshift seed 0xFFFFFFFF:", xorshift32(0xFFFFFFFF, 5))
    print("SplitMix64 seed 0:", [hex(v) for v in splitmix64(0, 4)])
    print("SplitMix64 seed 1234567:", [hex(v) for v in splitmix64(1234567, 4)])
    print("SplitMix64 seed 0xFFFFFFFF:", [hex(v) for v in splitmix64(0xFFFFFFFF, 2)])
    seq, _ = xoro128(JUMP[0], JUMP[1], 4)
    print("Xoro128 new:", [hex(v) for v in seq])
    seeded = splitmix64(42, 2)
    print("Xoro128 Init(42) state:", [hex(v) for v in seeded])
    seq, _ = xoro128(seeded[0], seeded[1], 4)
    print("Xoro128 Init(42):", [hex(v) for v in seq])
    seq, _ = xoro128(1, 2, 4)
    print("Xoro128 Init(1, 2):", [hex(v) for v in seq])
    j0, j1 = jump_by_matrix(1, 2)
    print("Xoro128 Init(1, 2) after Jump state:", hex(j0), hex(j1))
    seq, _ = xoro128(j0, j1, 2)
    print("  then:", [hex(v) for v in seq])
    g = Xorshift(2463534242)
    print("Next(6), Next(1000), Next(2^31-1) on new Xorshift:", [bounded(g, 6), bounded(g, 1000), bounded(g, 2**31 - 1)])
    print("Shuffle of 0..9 on Xoro128 seeded 7:", shuffle(range(10), Xoro(7)))
    print("Shuffle of 0..9 on Xoro128 seeded 0xFFFFFFFF (-1):", shuffle(range(10), Xoro(0xFFFFFFFF)))
    print("Shuffle of 0..4 on new Xorshift:", shuffle(range(5), Xorshift(2463534242)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The seeded subtractive generator, written again from its description and
apart from the C++ code, to print the known answers its test checks."""

MBIG = 2147483647
MSEED = 161803398


def wrap32(value):
    return (value + 2**31) % 2**32 - 2**31


class Generator:
    def __init__(self, seed):
        subtraction = MBIG if seed == -2**31 else abs(seed)
        self.table = [0] * 56
        mj = MSEED - subtraction
        self.table[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            self.table[ii] = mk
            mk = wrap32(mj - mk)
            if mk < 0:
                mk += MBIG
            mj = self.table[ii]
        for _ in range(4):
            for i in range(1, 56):
                self.table[i] = wrap32(self.table[i] - self.table[1 + (i + 30) % 55])
                if self.table[i] < 0:
                    self.table[i] += MBIG
        self.i1, self.i2 = 0, 21

    def raw(self):
        self.i1 = 1 if self.i1 + 1 >= 56 else self.i1 + 1
        self.i2 = 1 if self.i2 + 1 >= 56 else self.i2 + 1
        r = wrap32(self.table[self.i1] - self.table[self.i2])
        if r == MBIG:
            r -= 1
        if r < 0:
            r += MBIG
        self.table[self.i1] = r
        return r

    def next_range(self, a, b):
        span = b - a
        if span <= MBIG:
            return a + int(self.raw() * (1.0 / MBIG) * span)
        r1 = self.raw()
        if self.raw() % 2 == 0:
            r1 = -r1
        return a + int((r1 + 2147483646.0) / 4294967293.0 * span)


if __name__ == "__main__":
    for seed in (0, 1, -1, -2**31, 2**31 - 1, 42):
        g = Generator(seed)
        print(seed, [g.raw() for _ in range(6)])
    g = Generator(7)
    print("wide", [g.next_range(-2**31, 2**31 - 1) for _ in range(4)])
    g = Generator(7)
    print("narrow", [g.next_range(-5, 5) for _ in range(6)])

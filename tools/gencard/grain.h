#pragma once

#include <cstdint>

// Minimal 32-bit xorshift generator; fixed seed, same sequence everywhere.
class Grain
{
public:
    explicit Grain(uint32_t seed) : FState(seed) {}
    uint32_t Next()
    {
        FState ^= FState << 13;
        FState ^= FState >> 17;
        FState ^= FState << 5;
        return FState;
    }
    int Below(int n) { return int(Next() % uint32_t(n)); }

private:
    uint32_t FState;
};

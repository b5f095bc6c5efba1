#include "platform/random.h"

#include <random>

namespace {

std::minstd_rand& Engine()
{
    static std::minstd_rand engine(1);
    return engine;
}

} // namespace

void SeedRandom(std::uint32_t seed)
{
    Engine().seed(seed == 0 ? 1 : seed);
}

int Random()
{
    return static_cast<int>((Engine()() >> 8) & 0x7fff);
}

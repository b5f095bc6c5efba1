#pragma once

#include <cstdint>

// The process's one random source: values 0..32767. Seeded once at start-up; tests seed it to repeat a run.
void SeedRandom(std::uint32_t seed);
int Random();

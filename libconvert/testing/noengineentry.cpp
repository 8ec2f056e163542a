// A library that loads but is no engine: it lacks the engine's entry point.

#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t NOT_AN_ENGINE() { return 0; }

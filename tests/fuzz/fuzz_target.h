#pragma once
// Every fuzzing target defines the libFuzzer entry point; built without libFuzzer, the same
// targets link with replay_main.cpp, which replays a corpus or runs a bounded mutation loop.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

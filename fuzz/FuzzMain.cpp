// The libFuzzer entry of one target, chosen when the fuzz build compiles it.
#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return RF_FUZZ_TARGET(data, size); }

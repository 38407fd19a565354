// libFuzzer entry: the text and number routines.
#include <cstddef>
#include <cstdint>

#include "fuzz/exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ExerciseRoutines(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

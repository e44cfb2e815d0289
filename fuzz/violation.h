// A broken invariant ends the run at once, naming the invariant, so the fuzzer keeps the input that broke it.
#pragma once

#include <string>
#include <string_view>

namespace qwfuzz {

[[noreturn]] void violation(std::string_view invariant, std::string_view detail);

// Bytes written so a person can read them: printable ASCII as is, everything else as \xNN.
std::string escaped(std::string_view bytes);

}  // namespace qwfuzz

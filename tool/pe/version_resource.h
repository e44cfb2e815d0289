// The strings of a PE file's version resource, which Explorer shows under Properties, Details.
#pragma once

#include <cstdint>
#include <optional>

#include "pe/pe_bytes.h"
#include "pe/pe_image.h"

namespace qwtool {

// The first string table of the first version resource under the resource directory at directoryRva; nothing when
// there is none, or when it breaks a bound.
std::optional<PeVersionStrings> readVersionStrings(const PeBytes& bytes, const PeLayout& layout,
                                                   std::uint32_t directoryRva);

}  // namespace qwtool

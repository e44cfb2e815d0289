// The name a tracked monster's reports go by: its display name read afresh from its path text.
#pragma once

#include "names_and_phrases/monster_names.h"
#include "tracking/tracking_state.h"

namespace quarrywatch {

// The display name that tracked's "Path" gives now, and the record kept under it (made if there is none). The
// game may rewrite the path text, so this can be another record than tracked's own.
KeyedRecord reportTargetOf(const MonsterNameTable& names, TrackingState& state, MonsterRecord& tracked);

}  // namespace quarrywatch

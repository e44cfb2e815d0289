// The plug-in's three hooks, installed together or not at all.
#pragma once

namespace quarrywatch {

// Creates the three hooks and switches them on together. On any refusal it logs the hook and the
// status, leaves none of the plug-in's hooks enabled and returns false. A repeated call finds
// everything done already and returns true.
bool installHooks();

}  // namespace quarrywatch

// The little the tool needs to know about its standard output, whatever the system.
#pragma once

#include "cli/arguments.h"

namespace qwtool {

// Whether to send colours: always or never as asked; for auto, on a terminal unless the NO_COLOR convention asks
// for none (noColour is that variable's value, null when it is not set; an empty one does not count).
bool coloursWanted(ColourMode mode, bool toTerminal, const char* noColour);

// Whether standard output is a terminal (colours are then worth sending).
bool standardOutputIsTerminal();

// Makes standard output and standard error pass bytes unchanged (Windows would otherwise turn "\n" into "\r\n").
void useBinaryStandardStreams();

}  // namespace qwtool

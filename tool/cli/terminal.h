// The little the tool needs to know about its standard output, whatever the system.
#pragma once

namespace qwtool {

// Whether standard output is a terminal (colours are then worth sending).
bool standardOutputIsTerminal();

// Makes standard output and standard error pass bytes unchanged (Windows would otherwise turn "\n" into "\r\n").
void useBinaryStandardStreams();

}  // namespace qwtool

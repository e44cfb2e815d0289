// The layout of the game's code that the simulator-driven tests play: QW_TEST_CODE_LAYOUT ("stubs" or
// "compiled"), which CTest sets when it runs a suite once per layout; otherwise the platform's own.
#pragma once

#include "game_code/code_layout.h"

namespace qwtest {

qwsim::CodeLayout codeLayoutUnderTest();

}  // namespace qwtest

// The UCRT header of terminate and set_terminate, which this build declares in eh.h.
#pragma once
#include <eh.h>

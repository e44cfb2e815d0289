// mingw-w64's <sal.h>, with the two source annotations the STL uses that it lacks.
#pragma once
#include_next <sal.h>
#ifndef _Check_return_opt_
#define _Check_return_opt_
#endif
#ifndef _Deref_post_opt_valid_
#define _Deref_post_opt_valid_
#endif

// Reading the layout under test from the environment.
#include "code_layout_under_test.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace qwtest {

qwsim::CodeLayout codeLayoutUnderTest() {
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)  // getenv: the tests start no thread that could change the environment
#endif
  const char* value = std::getenv("QW_TEST_CODE_LAYOUT");
  const std::string name = value != nullptr ? value : "";
  if (name.empty()) return qwsim::kDefaultCodeLayout;
  for (qwsim::CodeLayout layout : {qwsim::CodeLayout::Stubs, qwsim::CodeLayout::Compiled}) {
    if (name == qwsim::codeLayoutName(layout)) return layout;
  }
  throw std::invalid_argument("QW_TEST_CODE_LAYOUT must be stubs or compiled, not " + name);
}

}  // namespace qwtest

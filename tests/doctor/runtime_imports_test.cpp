// Which imported DLLs a plug-in may rely on: Windows' own and the Visual C++ 2015 runtime, and what the others need.
#include "doctor/runtime_imports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qwtest {
namespace {

using qwtool::ImportKind;

// A DLL name as a plug-in imports it, and the kind importKind must give it.
struct KindCase {
  const char* dll;
  ImportKind kind;
};

TEST(RuntimeImports, EachDllIsOfItsKindWhateverItsCase) {
  // The cases mix capitals freely; api-ms-win-core sets count as Windows' own while api-ms-win-crt
  // sets count as the Ucrt, and msvcp120 is no Visual C++ 2015 runtime DLL, so it falls under
  // Other.
  const std::vector<KindCase> cases{
      {"KERNEL32.dll", ImportKind::Windows},
      {"msvcrt.dll", ImportKind::Windows},
      {"api-ms-win-core-synch-l1-2-0.dll", ImportKind::Windows},
      {"MSVCP140.dll", ImportKind::VcRuntime},
      {"VCRUNTIME140.dll", ImportKind::VcRuntime},
      {"ucrtbase.dll", ImportKind::Ucrt},
      {"api-ms-win-crt-runtime-l1-1-0.dll", ImportKind::Ucrt},
      {"VCRUNTIME140_1.dll", ImportKind::NewerVcRuntime},
      {"msvcp140_1.dll", ImportKind::NewerVcRuntime},
      {"msvcp140_2.dll", ImportKind::NewerVcRuntime},
      {"msvcp140_atomic_wait.dll", ImportKind::NewerVcRuntime},
      {"msvcp140_codecvt_ids.dll", ImportKind::NewerVcRuntime},
      {"MSVCP140D.dll", ImportKind::DebugRuntime},
      {"ucrtbased.dll", ImportKind::DebugRuntime},
      {"libstdc++-6.dll", ImportKind::MingwRuntime},
      {"libwinpthread-1.dll", ImportKind::MingwRuntime},
      {"msvcp120.dll", ImportKind::Other},
      {"d3dx9_43.dll", ImportKind::Other},
  };
  // Each failure is labelled with the DLL name that gave it.
  for (const KindCase& c : cases) EXPECT_EQ(qwtool::importKind(c.dll), c.kind) << c.dll;
}

TEST(RuntimeImports, NamesTheFirstRuntimeThatHasEachNewerDll) {
  // Names are accepted whatever their case, and each newer DLL maps to either the 2019 or the 2017
  // runtime.
  EXPECT_EQ(qwtool::runtimeNeededFor("vcruntime140_1.dll"), "the Visual C++ 2019 runtime or later");
  EXPECT_EQ(qwtool::runtimeNeededFor("MSVCP140_ATOMIC_WAIT.dll"), "the Visual C++ 2019 runtime or later");
  EXPECT_EQ(qwtool::runtimeNeededFor("msvcp140_codecvt_ids.dll"), "the Visual C++ 2019 runtime or later");
  EXPECT_EQ(qwtool::runtimeNeededFor("msvcp140_1.dll"), "the Visual C++ 2017 runtime or later");
  EXPECT_EQ(qwtool::runtimeNeededFor("msvcp140_2.dll"), "the Visual C++ 2017 runtime or later");
}

TEST(RuntimeImports, TheSystemFolderMustHoldTheRuntimeDllsImported) {
  using Dlls = std::vector<std::string>;
  // Windows' own DLLs and an unknown one need nothing from the system folder.
  EXPECT_EQ(qwtool::systemRuntimeNeeded({"KERNEL32.dll", "msvcrt.dll", "loader.dll"}), Dlls{});
  // Here the names come back in small letters, with msvcp140 ahead of vcruntime140 although it was
  // imported after it, and the two api-ms-win-crt sets fold into a single ucrtbase.dll listed
  // last.
  EXPECT_EQ(qwtool::systemRuntimeNeeded({"api-ms-win-crt-heap-l1-1-0.dll", "VCRUNTIME140.dll", "MSVCP140.dll",
                                         "api-ms-win-crt-string-l1-1-0.dll"}),
            (Dlls{"msvcp140.dll", "vcruntime140.dll", "ucrtbase.dll"}));
  EXPECT_EQ(qwtool::systemRuntimeNeeded({"ucrtbase.dll"}), Dlls{"ucrtbase.dll"});
}

}  // namespace
}  // namespace qwtest

// How the engine treats page protection: writable only for the write, restored after, refusals when it cannot.
#include "hook_test_support.h"

namespace qw::test {
namespace {

// Each host function's result is easy to tell from its detour's: a detour adds 1000 or 2000, so
// hooked hostTriple(1) gives 3 + 1000 = 1003, while unhooked it gives 3.
int hostTriple(int value) { return 3 * value; }
int hostNegate(int value) { return -value; }

// MH_CreateHook fills these as trampolines, and each detour calls through one, so a detour must
// not run before its hook is created. They are shared by every test in this file.
IntFunction tripleOriginal = nullptr;
IntFunction negateOriginal = nullptr;
int tripleDetour(int value) { return tripleOriginal(value) + 1000; }
int negateDetour(int value) { return negateOriginal(value) + 2000; }

// MH_CreateHook's out-parameter is a void**, so the storage of the typed function pointer is
// passed, and the call writes straight into tripleOriginal or negateOriginal.
void** trampoline(IntFunction& pointer) { return reinterpret_cast<void**>(&pointer); }

// access is what the page is set to; reported is the three-letter string accessOf must read back,
// before and after every write the engine makes.
struct ProtectionCase {
  const char* name;
  Access access;
  const char* reported;
};

const ProtectionCase kProtectionCases[] = {
    {"ReadExecute", Access::readExecute, "r-x"},
    {"ReadWriteExecute", Access::readWriteExecute, "rwx"},
};

class KeptProtection : public HookEngineTest, public testing::WithParamInterface<ProtectionCase> {
 protected:
  // The order matters: the stub is written while the page is still read-write, and only then is
  // the page switched to the case's protection.
  KeptProtection() {
    // Offset 3 keeps the stub off the page start, so the hooked address is not page aligned.
    placeStub(pages.bytes() + 3, hostTriple);
    pages.protect(GetParam().access);
  }

  TestPages pages{1, Access::readWrite};
  void* const stub = pages.bytes() + 3;
};

TEST_P(KeptProtection, PageHasItsProtectionBackAfterEveryWrite) {
  ASSERT_EQ(pages.accessOf(0), GetParam().reported);
  ASSERT_EQ(MH_CreateHook(stub, codeAddress(tripleDetour), trampoline(tripleOriginal)), MH_OK);

  // Enabling rewrites the stub's 8-byte destination slot to the detour, and the call then runs
  // detour then original: 3 * 1 + 1000 = 1003.
  ASSERT_EQ(MH_EnableHook(stub), MH_OK);
  EXPECT_EQ(pages.accessOf(0), GetParam().reported);
  EXPECT_EQ(stubDestination(stub), addressOf(codeAddress(tripleDetour)));
  EXPECT_EQ(asFunction(stub)(1), 1003);

  // Disabling writes hostTriple's address back into the slot, and the protection is again the
  // case's own, not left writable.
  ASSERT_EQ(MH_DisableHook(stub), MH_OK);
  EXPECT_EQ(pages.accessOf(0), GetParam().reported);
  EXPECT_EQ(stubDestination(stub), addressOf(codeAddress(hostTriple)));
}

// CaseName takes each instance's name from the case, for example KeptProtection.ReadExecute.
INSTANTIATE_TEST_SUITE_P(Pages, KeptProtection, testing::ValuesIn(kProtectionCases), CaseName{});

// A stub whose destination straddles two pages, each with a protection of its own.
struct StraddlingCase {
  const char* name;
  Access first;
  Access second;
  const char* firstReported;
  const char* secondReported;
};

const StraddlingCase kStraddlingCases[] = {
    {"BothReadExecute", Access::readExecute, Access::readExecute, "r-x", "r-x"},
    {"SecondWritable", Access::readExecute, Access::readWriteExecute, "r-x", "rwx"},
    {"FirstWritable", Access::readWriteExecute, Access::readExecute, "rwx", "r-x"},
};

// The stub starts 10 bytes before page 0 ends, so its destination slot at offset 6 covers page 0's
// last 4 bytes and page 1's first 4, and both pages must be made writable for a single write.
class StraddlingStub : public HookEngineTest, public testing::WithParamInterface<StraddlingCase> {
 protected:
  StraddlingStub() {
    // Written while both pages are still read-write; each page then gets its own protection.
    placeStub(stub, hostTriple);
    pages.protectPage(0, GetParam().first);
    pages.protectPage(1, GetParam().second);
  }

  void expectProtectionKept() const {
    EXPECT_EQ(pages.accessOf(0), GetParam().firstReported);
    EXPECT_EQ(pages.accessOf(1), GetParam().secondReported);
  }

  TestPages pages{2, Access::readWrite};
  unsigned char* const stub = pages.bytes() + TestPages::pageSize() - 10;
};

TEST_P(StraddlingStub, IsRewrittenWholeAndBothPagesKeepTheirProtection) {
  // Both whole pages are copied, so after disabling every byte of both is compared, not just the
  // stub.
  const std::vector<unsigned char> before = snapshot(pages);
  ASSERT_EQ(MH_CreateHook(stub, codeAddress(tripleDetour), trampoline(tripleOriginal)), MH_OK);
  // For this stub the out-pointer receives hostTriple itself, the stub's destination, rather than
  // a copy of the stub.
  EXPECT_EQ(tripleOriginal, &hostTriple);

  ASSERT_EQ(MH_EnableHook(stub), MH_OK);
  EXPECT_EQ(stubDestination(stub), addressOf(codeAddress(tripleDetour)));
  // Through the detour: 3 * 2 + 1000 = 1006.
  EXPECT_EQ(asFunction(stub)(2), 1006);
  expectProtectionKept();

  ASSERT_EQ(MH_DisableHook(stub), MH_OK);
  EXPECT_EQ(snapshot(pages), before);
  expectProtectionKept();
}

INSTANTIATE_TEST_SUITE_P(Pages, StraddlingStub, testing::ValuesIn(kStraddlingCases), CaseName{});

// One page holding a stub to hostNegate that the process can execute but never make writable.
class UnwritablePage : public HookEngineTest {
 protected:
  // The base SetUp runs first, so the engine is initialised even when the test then skips, and
  // TearDown's uninitialise still succeeds.
  void SetUp() override {
    HookEngineTest::SetUp();
    const auto stub = stubBytes(addressOf(codeAddress(hostNegate)));
    std::string lacking;
    locked = TestPages::unwritable(stub, lacking);
    if (!locked) {
      GTEST_SKIP() << "this system cannot map a read-only shared executable page, which the test needs: " << lacking;
    }
    // The trampoline pointers are shared by the whole file, so they are reset to keep a value left
    // by an earlier test from satisfying the checks here.
    tripleOriginal = nullptr;
    negateOriginal = nullptr;
  }

  // locked is the page that can never be made writable; pages is an ordinary page for hooks that
  // are meant to succeed.
  std::unique_ptr<TestPages> locked;
  TestPages pages{1, Access::readWrite};
};

TEST_F(UnwritablePage, CreationSucceedsButEnablingAnswersMemoryProtect) {
  void* const stub = locked->bytes();
  const std::vector<unsigned char> before = snapshot(*locked);
  ASSERT_EQ(MH_CreateHook(stub, codeAddress(negateDetour), trampoline(negateOriginal)), MH_OK);
  EXPECT_EQ(negateOriginal, &hostNegate);

  // Creating only reads the stub; enabling has to write it, which the read-only view refuses.
  EXPECT_EQ(MH_EnableHook(stub), MH_ERROR_MEMORY_PROTECT);

  // The refused enable leaves every byte and the protection as they were, and the stub still runs
  // the original: hostNegate(4) = -4.
  EXPECT_EQ(snapshot(*locked), before);
  EXPECT_EQ(locked->accessOf(0), "r-x");
  EXPECT_EQ(asFunction(stub)(4), -4);
  EXPECT_EQ(MH_DisableHook(stub), MH_ERROR_DISABLED) << "the hook stays disabled";
}

TEST_F(UnwritablePage, ApplyQueuedStopsAtTheFirstFailureAndKeepsWhatItDid) {
  void* const before = placeStub(pages.bytes(), hostTriple);
  void* const after = placeStub(pages.bytes() + 16, hostTriple);
  pages.protect(Access::readExecute);
  void* const failing = locked->bytes();
  ASSERT_EQ(MH_CreateHook(before, codeAddress(tripleDetour), trampoline(tripleOriginal)), MH_OK);
  ASSERT_EQ(MH_CreateHook(failing, codeAddress(negateDetour), trampoline(negateOriginal)), MH_OK);
  // No trampoline pointer is asked for; the test only checks that this hook is never switched on.
  ASSERT_EQ(MH_CreateHook(after, codeAddress(tripleDetour), nullptr), MH_OK);
  ASSERT_EQ(MH_QueueEnableHook(MH_ALL_HOOKS), MH_OK);

  // The checks below need the queue applied in creation order: before is switched on, failing
  // refuses, and after is never reached.
  EXPECT_EQ(MH_ApplyQueued(), MH_ERROR_MEMORY_PROTECT);

  EXPECT_EQ(asFunction(before)(1), 1003) << "switched on before the failure, and left on";
  EXPECT_EQ(asFunction(failing)(1), -1);
  EXPECT_EQ(asFunction(after)(1), 3) << "after the failure: not reached";
  EXPECT_EQ(MH_EnableHook(before), MH_ERROR_ENABLED);
  EXPECT_EQ(MH_DisableHook(after), MH_ERROR_DISABLED);
}

// Not a fixture of its own: it releases its page itself, after the hook is created.
TEST_F(HookEngineTest, PageGoneSinceCreationAnswersMemoryProtect) {
  TestPages pages(1, Access::readWrite);
  void* const stub = placeStub(pages.bytes(), hostTriple);
  pages.protect(Access::readExecute);
  ASSERT_EQ(MH_CreateHook(stub, codeAddress(tripleDetour), nullptr), MH_OK);
  // The address is now unmapped, so the later enable finds no page to make writable.
  pages.release();

  EXPECT_EQ(MH_EnableHook(stub), MH_ERROR_MEMORY_PROTECT);
  EXPECT_EQ(MH_RemoveHook(stub), MH_OK) << "a disabled hook is forgotten without touching memory";
}

// Linux can map code that may be run but not read (truly so with protection keys); the engine cannot
// inspect it.
TEST_F(HookEngineTest, ExecuteOnlyTargetAnswersMemoryProtect) {
  TestPages pages(1, Access::readWrite);
  void* const stub = placeStub(pages.bytes(), hostTriple);
  // The page can be run but not read, so creation cannot inspect the stub, and it fails without
  // writing the out-pointer.
  pages.protect(Access::executeOnly);
  void* original = nullptr;

  EXPECT_EQ(MH_CreateHook(stub, codeAddress(tripleDetour), &original), MH_ERROR_MEMORY_PROTECT);
  EXPECT_EQ(original, nullptr);
}

}  // namespace
}  // namespace qw::test

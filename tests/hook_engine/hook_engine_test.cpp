// The hook engine's life cycle on jump stubs: create, queue and apply, enable, disable, remove, reset.
#include "hook_test_support.h"

namespace qw::test {
namespace {

int hostTriple(int value) { return 3 * value; }
int hostNegate(int value) { return -value; }
int hostSquare(int value) { return value * value; }

// The trampolines are globals because the detours are free functions; the fixture clears them so
// no test sees another's value.
IntFunction tripleOriginal = nullptr;
IntFunction negateOriginal = nullptr;
IntFunction squareOriginal = nullptr;

// Each detour changes the host's answer in a way of its own and reaches the host's code through its trampoline.
int tripleDetour(int value) { return tripleOriginal(value) + 1000; }
int negateDetour(int value) { return negateOriginal(value) + 2000; }
int squareDetour(int value) { return squareOriginal(value) + 3000; }

// Three stubs on one executable, read-only page, leading to hostTriple, hostNegate and hostSquare.
class ThreeStubs : public HookEngineTest {
 protected:
  // Stubs at offsets 0, 16 and 37, each 14 bytes long, so they never overlap; they are written
  // before the page becomes read-execute.
  ThreeStubs() {
    placeStub(pages.bytes(), hostTriple);
    placeStub(pages.bytes() + 16, hostNegate);
    placeStub(pages.bytes() + 37, hostSquare);  // unaligned destination
    pages.protect(Access::readExecute);
    tripleOriginal = nullptr;
    negateOriginal = nullptr;
    squareOriginal = nullptr;
  }

  // An ASSERT failing here returns from this helper only; the test body goes on.
  void createAll() {
    ASSERT_EQ(MH_CreateHook(triple, codeAddress(tripleDetour), reinterpret_cast<void**>(&tripleOriginal)), MH_OK);
    ASSERT_EQ(MH_CreateHook(negate, codeAddress(negateDetour), reinterpret_cast<void**>(&negateOriginal)), MH_OK);
    ASSERT_EQ(MH_CreateHook(square, codeAddress(squareDetour), reinterpret_cast<void**>(&squareOriginal)), MH_OK);
  }

  // Declared before triple, negate and square, which are built from its address.
  TestPages pages{1, Access::readWrite};
  void* const triple = pages.bytes();
  void* const negate = pages.bytes() + 16;
  void* const square = pages.bytes() + 37;
};

TEST_F(ThreeStubs, CreateSetsTheTrampolineToTheStubDestinationAndChangesNothing) {
  const std::vector<unsigned char> before = snapshot(pages);

  createAll();

  // The trampoline is the stub's destination itself, the host function, and creation writes no
  // byte of the page.
  EXPECT_EQ(tripleOriginal, &hostTriple);
  EXPECT_EQ(negateOriginal, &hostNegate);
  EXPECT_EQ(squareOriginal, &hostSquare);
  EXPECT_EQ(snapshot(pages), before);
  EXPECT_EQ(asFunction(triple)(5), 15);
  EXPECT_EQ(tripleOriginal(5), 15);
}

TEST_F(ThreeStubs, CreateAcceptsNoTrampolinePointer) {
  EXPECT_EQ(MH_CreateHook(triple, codeAddress(tripleDetour), nullptr), MH_OK);
}

// Queueing changes nothing until MH_ApplyQueued; after it, triple gives 3*4+1000 = 1012 and square
// 16+3000 = 3016.
TEST_F(ThreeStubs, ApplyQueuedSwitchesEveryQueuedHookTogether) {
  createAll();
  ASSERT_EQ(MH_QueueEnableHook(triple), MH_OK);
  ASSERT_EQ(MH_QueueEnableHook(square), MH_OK);
  EXPECT_EQ(asFunction(triple)(4), 12) << "queueing alone changes nothing";
  EXPECT_EQ(asFunction(square)(4), 16);

  ASSERT_EQ(MH_ApplyQueued(), MH_OK);

  EXPECT_EQ(stubDestination(triple), addressOf(codeAddress(tripleDetour)));
  EXPECT_EQ(stubDestination(square), addressOf(codeAddress(squareDetour)));
  EXPECT_EQ(stubDestination(negate), addressOf(codeAddress(hostNegate))) << "not queued";
  EXPECT_EQ(asFunction(triple)(4), 1012);
  EXPECT_EQ(asFunction(square)(4), 3016);
  EXPECT_EQ(asFunction(negate)(4), -4);
  // Triple counts as enabled after the apply, while negate was never queued and still enables.
  EXPECT_EQ(MH_EnableHook(triple), MH_ERROR_ENABLED);
  EXPECT_EQ(MH_EnableHook(negate), MH_OK);
}

TEST_F(ThreeStubs, ApplyQueuedDisablesWhatIsQueuedForDisabling) {
  createAll();
  ASSERT_EQ(MH_EnableHook(MH_ALL_HOOKS), MH_OK);
  ASSERT_EQ(MH_QueueDisableHook(negate), MH_OK);

  ASSERT_EQ(MH_ApplyQueued(), MH_OK);

  // 6+1000, the unchanged -2, and 4+3000: only negate went back to its host.
  EXPECT_EQ(asFunction(triple)(2), 1006);
  EXPECT_EQ(asFunction(negate)(2), -2);
  EXPECT_EQ(asFunction(square)(2), 3004);
}

TEST_F(ThreeStubs, QueueingAllHooksAppliesToEveryCreatedHook) {
  createAll();
  ASSERT_EQ(MH_QueueEnableHook(MH_ALL_HOOKS), MH_OK);
  ASSERT_EQ(MH_ApplyQueued(), MH_OK);
  // Negate, never queued by name, now gives -3+2000 = 1997.
  EXPECT_EQ(asFunction(negate)(3), 1997);

  ASSERT_EQ(MH_QueueDisableHook(MH_ALL_HOOKS), MH_OK);
  ASSERT_EQ(MH_ApplyQueued(), MH_OK);
  EXPECT_EQ(asFunction(negate)(3), -3);
  EXPECT_EQ(asFunction(triple)(3), 9);
}

TEST_F(ThreeStubs, ApplyQueuedWithNothingToChangeSucceeds) {
  EXPECT_EQ(MH_ApplyQueued(), MH_OK);
  createAll();
  ASSERT_EQ(MH_EnableHook(triple), MH_OK);
  // Queueing a hook that is already enabled is accepted, and the apply keeps it enabled: 1+2+1000
  // = 1003.
  ASSERT_EQ(MH_QueueEnableHook(triple), MH_OK);
  EXPECT_EQ(MH_ApplyQueued(), MH_OK);
  EXPECT_EQ(asFunction(triple)(1), 1003);
}

TEST_F(ThreeStubs, EnableAndDisableApplyAtOnce) {
  createAll();

  ASSERT_EQ(MH_EnableHook(negate), MH_OK);
  // -7+2000 = 1993 at once, while triple stays 21.
  EXPECT_EQ(asFunction(negate)(7), 1993);
  EXPECT_EQ(asFunction(triple)(7), 21);

  ASSERT_EQ(MH_DisableHook(negate), MH_OK);
  EXPECT_EQ(asFunction(negate)(7), -7);
}

TEST_F(ThreeStubs, AllHooksEnablesAndDisablesEveryCreatedHook) {
  createAll();
  // Square is already enabled; enabling all still succeeds and switches the other two on.
  ASSERT_EQ(MH_EnableHook(square), MH_OK);

  ASSERT_EQ(MH_EnableHook(MH_ALL_HOOKS), MH_OK);
  EXPECT_EQ(asFunction(triple)(1), 1003);
  EXPECT_EQ(asFunction(negate)(1), 1999);
  EXPECT_EQ(asFunction(square)(1), 3001);

  ASSERT_EQ(MH_DisableHook(MH_ALL_HOOKS), MH_OK);
  EXPECT_EQ(asFunction(triple)(1), 3);
  EXPECT_EQ(asFunction(negate)(1), -1);
  EXPECT_EQ(asFunction(square)(1), 1);
}

TEST_F(ThreeStubs, DisableWritesTheOriginalDestinationBackExactly) {
  const std::vector<unsigned char> before = snapshot(pages);
  createAll();

  ASSERT_EQ(MH_EnableHook(MH_ALL_HOOKS), MH_OK);
  // Enabling must change the page, or the comparison after disabling would prove nothing.
  ASSERT_NE(snapshot(pages), before);
  ASSERT_EQ(MH_DisableHook(MH_ALL_HOOKS), MH_OK);

  EXPECT_EQ(snapshot(pages), before);
}

TEST_F(ThreeStubs, RemoveSwitchesTheHookOffAndForgetsIt) {
  const std::vector<unsigned char> before = snapshot(pages);
  createAll();
  ASSERT_EQ(MH_EnableHook(MH_ALL_HOOKS), MH_OK);

  // Triple and negate are removed while enabled, square after being disabled, and every path
  // leaves the page as before.
  ASSERT_EQ(MH_RemoveHook(triple), MH_OK);
  ASSERT_EQ(MH_RemoveHook(negate), MH_OK);
  ASSERT_EQ(MH_DisableHook(square), MH_OK);
  ASSERT_EQ(MH_RemoveHook(square), MH_OK);

  EXPECT_EQ(snapshot(pages), before);
  EXPECT_EQ(MH_EnableHook(triple), MH_ERROR_NOT_CREATED);
  // Cleared so that the check below sees the pointer written by the new creation.
  tripleOriginal = nullptr;
  EXPECT_EQ(MH_CreateHook(triple, codeAddress(tripleDetour), reinterpret_cast<void**>(&tripleOriginal)), MH_OK);
  EXPECT_EQ(tripleOriginal, &hostTriple);
}

TEST_F(ThreeStubs, UninitializeSwitchesEveryHookOffAndStartsAfresh) {
  const std::vector<unsigned char> before = snapshot(pages);
  createAll();
  ASSERT_EQ(MH_EnableHook(triple), MH_OK);
  ASSERT_EQ(MH_EnableHook(square), MH_OK);

  // Uninitialising writes back the two enabled stubs and forgets all three hooks.
  ASSERT_EQ(MH_Uninitialize(), MH_OK);

  EXPECT_EQ(snapshot(pages), before);
  EXPECT_EQ(MH_EnableHook(triple), MH_ERROR_NOT_INITIALIZED);
  ASSERT_EQ(MH_Initialize(), MH_OK);
  // Once initialised again, the old hooks are gone, and the target can be created afresh.
  EXPECT_EQ(MH_EnableHook(triple), MH_ERROR_NOT_CREATED);
  EXPECT_EQ(MH_CreateHook(triple, codeAddress(tripleDetour), nullptr), MH_OK);
}

TEST_F(ThreeStubs, SecondCreationLeavesTheTrampolinePointerAlone) {
  createAll();
  IntFunction untouched = &hostSquare;

  // A repeat creation is refused without writing the pointer it is given.
  EXPECT_EQ(MH_CreateHook(triple, codeAddress(negateDetour), reinterpret_cast<void**>(&untouched)),
            MH_ERROR_ALREADY_CREATED);

  EXPECT_EQ(untouched, &hostSquare);
}

// Calls on a page holding one created hook ("hooked") and one stub no hook was created for ("unhooked").
struct StatusCase {
  const char* name;
  // Gets the stub with a created hook and the stub without one.
  MH_STATUS (*call)(void* hooked, void* unhooked);
  MH_STATUS expected;
};

// Remove takes no all-hooks value: MH_ALL_HOOKS answers NOT_CREATED there.
const StatusCase kStatusCases[] = {
    {"SecondInitialisation", [](void*, void*) { return MH_Initialize(); }, MH_ERROR_ALREADY_INITIALIZED},
    {"EnableUncreated", [](void*, void* unhooked) { return MH_EnableHook(unhooked); }, MH_ERROR_NOT_CREATED},
    {"DisableUncreated", [](void*, void* unhooked) { return MH_DisableHook(unhooked); }, MH_ERROR_NOT_CREATED},
    {"QueueEnableUncreated", [](void*, void* unhooked) { return MH_QueueEnableHook(unhooked); }, MH_ERROR_NOT_CREATED},
    {"QueueDisableUncreated", [](void*, void* unhooked) { return MH_QueueDisableHook(unhooked); },
     MH_ERROR_NOT_CREATED},
    {"RemoveUncreated", [](void*, void* unhooked) { return MH_RemoveHook(unhooked); }, MH_ERROR_NOT_CREATED},
    {"RemoveAllHooks", [](void*, void*) { return MH_RemoveHook(MH_ALL_HOOKS); }, MH_ERROR_NOT_CREATED},
    {"EnableEnabled",
     [](void* hooked, void*) {
       // Only the result of the second enable is checked.
       MH_EnableHook(hooked);
       return MH_EnableHook(hooked);
     },
     MH_ERROR_ENABLED},
    {"DisableNeverEnabled", [](void* hooked, void*) { return MH_DisableHook(hooked); }, MH_ERROR_DISABLED},
    {"DisableDisabled",
     [](void* hooked, void*) {
       MH_EnableHook(hooked);
       MH_DisableHook(hooked);
       return MH_DisableHook(hooked);
     },
     MH_ERROR_DISABLED},
    {"EnableAllWhenAllEnabled",
     [](void* hooked, void*) {
       // Enabling all when every created hook is already on answers MH_OK, not MH_ERROR_ENABLED.
       MH_EnableHook(hooked);
       return MH_EnableHook(MH_ALL_HOOKS);
     },
     MH_OK},
    {"QueueEnableEnabled",
     [](void* hooked, void*) {
       // Queueing an enabled hook for enabling answers MH_OK.
       MH_EnableHook(hooked);
       return MH_QueueEnableHook(hooked);
     },
     MH_OK},
};

class HookStatus : public HookEngineTest, public testing::WithParamInterface<StatusCase> {
 protected:
  // Stubs at 0 and 32; only the first gets a hook, in SetUp.
  HookStatus() {
    placeStub(pages.bytes(), hostTriple);
    placeStub(pages.bytes() + 32, hostNegate);
    pages.protect(Access::readExecute);
  }
  void SetUp() override {
    HookEngineTest::SetUp();
    // Created after HookEngineTest's own SetUp has run.
    ASSERT_EQ(MH_CreateHook(hooked, codeAddress(tripleDetour), nullptr), MH_OK);
  }

  TestPages pages{1, Access::readWrite};
  void* const hooked = pages.bytes();
  void* const unhooked = pages.bytes() + 32;
};

TEST_P(HookStatus, AnswersAsMinHookDoes) { EXPECT_EQ(GetParam().call(hooked, unhooked), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Calls, HookStatus, testing::ValuesIn(kStatusCases), CaseName{});

// Every call but MH_Initialize and MH_StatusToString, made before MH_Initialize.
struct UninitialisedCase {
  const char* name;
  MH_STATUS (*call)(void* stub);
};

const UninitialisedCase kUninitialisedCases[] = {
    {"Uninitialize", [](void*) { return MH_Uninitialize(); }},
    {"CreateHook", [](void* stub) { return MH_CreateHook(stub, codeAddress(tripleDetour), nullptr); }},
    {"RemoveHook", [](void* stub) { return MH_RemoveHook(stub); }},
    {"EnableHook", [](void* stub) { return MH_EnableHook(stub); }},
    {"EnableAllHooks", [](void*) { return MH_EnableHook(MH_ALL_HOOKS); }},
    {"DisableHook", [](void* stub) { return MH_DisableHook(stub); }},
    {"QueueEnableHook", [](void* stub) { return MH_QueueEnableHook(stub); }},
    {"QueueDisableHook", [](void* stub) { return MH_QueueDisableHook(stub); }},
    {"ApplyQueued", [](void*) { return MH_ApplyQueued(); }},
};

// Not a HookEngineTest, so nothing in these tests calls MH_Initialize.
class BeforeInitialisation : public testing::TestWithParam<UninitialisedCase> {};

TEST_P(BeforeInitialisation, AnswersNotInitialized) {
  TestPages pages(1, Access::readWrite);
  void* const stub = placeStub(pages.bytes(), hostTriple);
  pages.protect(Access::readExecute);
  IntFunction untouched = &hostSquare;

  // After the refused call, creation is still refused, the pointer keeps its value, and the stub
  // still leads to hostTriple: 2 gives 6.
  EXPECT_EQ(GetParam().call(stub), MH_ERROR_NOT_INITIALIZED);
  EXPECT_EQ(MH_CreateHook(stub, codeAddress(tripleDetour), reinterpret_cast<void**>(&untouched)),
            MH_ERROR_NOT_INITIALIZED);
  EXPECT_EQ(untouched, &hostSquare);
  EXPECT_EQ(asFunction(stub)(2), 6);
}

INSTANTIATE_TEST_SUITE_P(Calls, BeforeInitialisation, testing::ValuesIn(kUninitialisedCases), CaseName{});

}  // namespace
}  // namespace qw::test

// MH_CreateHook's refusals: targets that are not jump stubs, and targets or detours outside executable memory.
#include "hook_test_support.h"

namespace qw::test {
namespace {

// Only the addresses of these two are used; no case in this file runs the detour.
int hostTriple(int value) { return 3 * value; }
int tripleDetour(int value) { return value; }

// Trampoline pointers start at this value; a refused creation must leave it there.
void* const kUntouched = reinterpret_cast<void*>(std::uintptr_t{0x5151});

struct UnsupportedCase {
  const char* name;
  // Every entry below holds at least these 14 bytes.
  std::vector<unsigned char> code;  // at least 14 bytes
};

using Code = Xbyak::CodeGenerator;
// This only fills the eight-byte destination slot; no case runs its code.
constexpr std::uint64_t kSomeAddress = 0x0807060504030201;

// Each case breaks the accepted form, a jmp through a zero rip displacement followed by its
// eight-byte destination, in one way: bytes, displacement, instruction or offset.
const UnsupportedCase kUnsupportedCases[] = {
    {"ZeroBytes", std::vector<unsigned char>(kStubSize, 0)},
    {"DisplacementNotZero", assembled([](Code& c) { c.jmp(c.qword[c.rip + 8]); c.dq(kSomeAddress); })},
    {"LastDisplacementByteSet", assembled([](Code& c) { c.jmp(c.qword[c.rip - std::int64_t{0x80000000}]); c.dq(kSomeAddress); })},
    {"IndirectCall", assembled([](Code& c) { c.call(c.qword[c.rip]); c.dq(kSomeAddress); })},
    {"RelativeJump", assembled([](Code& c) {
       Xbyak::Label ahead;
       // T_NEAR forces the five-byte E9 form; with the nine single-byte nops the code is 14 bytes.
       c.jmp(ahead, Code::T_NEAR);
       c.nop(9, false);
       c.L(ahead);
     })},
    {"MoveAndJumpThroughRax", assembled([](Code& c) { c.mov(c.rax, kSomeAddress); c.jmp(c.rax); c.nop(2, false); })},
    {"StubOneByteLate", assembled([](Code& c) { c.nop(1, false); c.jmp(c.qword[c.rip]); c.dq(kSomeAddress); })},
};

class UnsupportedTarget : public HookEngineTest, public testing::WithParamInterface<UnsupportedCase> {};

TEST_P(UnsupportedTarget, IsRefusedAndLeavesTheTrampolinePointerAlone) {
  TestPages pages(1, Access::readWrite);
  // The code is written while the page is writable, then made read-execute like real code, and the
  // snapshot is taken last.
  std::memcpy(pages.bytes(), GetParam().code.data(), GetParam().code.size());
  pages.protect(Access::readExecute);
  const std::vector<unsigned char> before = snapshot(pages);
  void* original = kUntouched;

  // A refusal must also leave no hook behind (enable answers NOT_CREATED) and every byte of the
  // page as it was.
  EXPECT_EQ(MH_CreateHook(pages.bytes(), codeAddress(tripleDetour), &original), MH_ERROR_UNSUPPORTED_FUNCTION);

  EXPECT_EQ(original, kUntouched);
  EXPECT_EQ(MH_EnableHook(pages.bytes()), MH_ERROR_NOT_CREATED);
  EXPECT_EQ(snapshot(pages), before);
}

INSTANTIATE_TEST_SUITE_P(Code, UnsupportedTarget, testing::ValuesIn(kUnsupportedCases), CaseName{});

// The compiled body of hostTriple is not a jump stub, so it is refused as a target.
TEST_F(HookEngineTest, CompiledFunctionIsNotAHookablePoint) {
  void* original = kUntouched;

  EXPECT_EQ(MH_CreateHook(codeAddress(hostTriple), codeAddress(tripleDetour), &original),
            MH_ERROR_UNSUPPORTED_FUNCTION);

  EXPECT_EQ(original, kUntouched);
}

// Places to hook from and to: a valid stub, and the same stub in memory that is not executable.
class Places {
 public:
  // Each stub is written while its pages are still writable, and the protection changes after.
  Places() {
    const std::size_t page = TestPages::pageSize();
    validStub = placeStub(code.bytes(), hostTriple);
    // Placed 8 bytes before the page end, so only page 0 is made read-execute while page 1 stays
    // writable.
    straddlingStub = placeStub(code.bytes() + page - 8, hostTriple);  // its last 6 bytes on a data page
    code.protectPage(0, Access::readExecute);
    writableStub = placeStub(writableData.bytes(), hostTriple);
    readOnlyStub = placeStub(readOnlyData.bytes(), hostTriple);
    readOnlyData.protect(Access::readOnly);
    // The same stub bytes copied into a vector, which puts them in heap memory.
    const auto stub = stubBytes(addressOf(codeAddress(hostTriple)));
    heap.assign(stub.begin(), stub.end());
    heapStub = heap.data();
    // This TestPages is destroyed when the constructor returns, leaving unmapped pointing at a
    // page it no longer holds.
    TestPages gone(1, Access::readExecute);
    unmapped = gone.bytes();
  }

  // Members are built before the constructor body, in this order, so the pages exist when the
  // stubs are placed.
  TestPages code{2, Access::readWrite};
  TestPages writableData{1, Access::readWrite};
  TestPages readOnlyData{1, Access::readWrite};
  std::vector<unsigned char> heap;
  void* validStub = nullptr;
  void* straddlingStub = nullptr;
  void* writableStub = nullptr;
  void* readOnlyStub = nullptr;
  void* heapStub = nullptr;
  void* unmapped = nullptr;
  void* detour = codeAddress(tripleDetour);
};

struct NotExecutableCase {
  const char* name;
  // Each picks its pointer from the Places the fixture builds for that case.
  void* (*target)(const Places&);
  void* (*detour)(const Places&);
};

void* validDetour(const Places& places) { return places.detour; }
void* validTarget(const Places& places) { return places.validStub; }

// Exactly one of target and detour is wrong in each case; the other is the valid one.
const NotExecutableCase kNotExecutableCases[] = {
    {"HeapTarget", [](const Places& places) { return places.heapStub; }, validDetour},
    {"WritableDataTarget", [](const Places& places) { return places.writableStub; }, validDetour},
    {"ReadOnlyDataTarget", [](const Places& places) { return places.readOnlyStub; }, validDetour},
    {"NullTarget", [](const Places&) -> void* { return nullptr; }, validDetour},
    {"UnmappedTarget", [](const Places& places) { return places.unmapped; }, validDetour},
    {"TargetRunningIntoADataPage", [](const Places& places) { return places.straddlingStub; }, validDetour},
    {"HeapDetour", validTarget, [](const Places& places) { return places.heapStub; }},
    {"DataPageDetour", validTarget, [](const Places& places) { return places.writableStub; }},
    {"NullDetour", validTarget, [](const Places&) -> void* { return nullptr; }},
    {"UnmappedDetour", validTarget, [](const Places& places) { return places.unmapped; }},
};

class NotExecutable : public HookEngineTest, public testing::WithParamInterface<NotExecutableCase> {
 protected:
  Places places;
};

TEST_P(NotExecutable, IsRefusedAndLeavesTheTrampolinePointerAlone) {
  void* const target = GetParam().target(places);
  void* original = kUntouched;

  EXPECT_EQ(MH_CreateHook(target, GetParam().detour(places), &original), MH_ERROR_NOT_EXECUTABLE);

  EXPECT_EQ(original, kUntouched);
  // Nothing was registered for the target, so removing it answers NOT_CREATED.
  EXPECT_EQ(MH_RemoveHook(target), MH_ERROR_NOT_CREATED);
}

INSTANTIATE_TEST_SUITE_P(Places, NotExecutable, testing::ValuesIn(kNotExecutableCases), CaseName{});

TEST_F(HookEngineTest, NotExecutableComesBeforeAlreadyCreated) {
  Places places;
  ASSERT_EQ(MH_CreateHook(places.validStub, places.detour, nullptr), MH_OK);

  // With a hook already on this target, a heap detour still answers NOT_EXECUTABLE, so that check
  // comes first; the valid repeat then gives ALREADY_CREATED.
  EXPECT_EQ(MH_CreateHook(places.validStub, places.heapStub, nullptr), MH_ERROR_NOT_EXECUTABLE);
  EXPECT_EQ(MH_CreateHook(places.validStub, places.detour, nullptr), MH_ERROR_ALREADY_CREATED);
}

}  // namespace
}  // namespace qw::test

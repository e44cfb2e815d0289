// The four code points in both layouts: they lead into the simulator's own game code, which records how it was
// called; the compiled layout reads the game's globals on the way, as the game's own functions do.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game_code/jump_stubs.h"
#include "game_code/machine_code.h"
#include "memory/fixed_memory.h"
#include "memory/host_layout.h"
#include "platform/platform.h"
#include "sim_fixture.h"

namespace qwsim {
namespace {

using test::optionsWith;
using namespace Xbyak::util;

// An empty fixture so the TEST_P cases run once per layout, as instantiated at the end of the
// file.
class CodePointLayout : public test::EachLayout {};

// The entries are in the order of kCodePoints; the stubs test pairs each index with
// kCodePoints[i].
constexpr std::array<std::uint64_t, 4> kExpectedAddresses = {0x15EEB46F0, 0x15FF81220, 0x1495E30EF, 0x15E433920};

// Copies count bytes from the fixed mapping so they can be compared with freshly assembled code.
std::vector<std::uint8_t> bytesAt(std::uint64_t address, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  readFixedBytes(address, bytes.data(), count);
  return bytes;
}

// The address a [rip + disp32] operand names, given where the instruction ends.
std::uint64_t ripTarget(std::uint64_t displacementAt, std::uint64_t instructionEnd) {
  // The disp32 is signed and is sign-extended before the add, so a negative displacement names an
  // address before the instruction's end; for example, -16 with an end at 0x1000 gives 0xFF0.
  std::int32_t displacement = 0;
  readFixedBytes(displacementAt, &displacement, sizeof displacement);
  return instructionEnd + static_cast<std::uint64_t>(static_cast<std::int64_t>(displacement));
}

// Each stub is an indirect `jmp qword [rip]` followed directly by the 8-byte target it jumps
// through. The test checks the jump's bytes, the stored target, stubDestination and the page
// access for every point.
TEST(CodePoints, StubsAreIndirectJumpsToTheSimulatorsCodeOnReadExecutePages) {
  HostSim sim(optionsWith(CodeLayout::Stubs));
  for (std::size_t i = 0; i < kCodePoints.size(); ++i) {
    const CodePoint point = kCodePoints[i];
    SCOPED_TRACE(codePointName(point));
    ASSERT_EQ(codePointAddress(point), kExpectedAddresses[i]);
    MachineCode jump(kExpectedAddresses[i]);
    // A zero RIP offset makes the jump read its target from the bytes right after itself.
    jump.jmp(qword[rip]);
    EXPECT_EQ(bytesAt(kExpectedAddresses[i], jump.getSize()), jump.bytes());
    // The jump's size is also the offset of the quadword holding the target.
    EXPECT_EQ(readFixedU64(kExpectedAddresses[i] + jump.getSize()), ownDestination(point, CodeLayout::Stubs));
    EXPECT_EQ(stubDestination(point), ownDestination(point, CodeLayout::Stubs));
    EXPECT_TRUE(sim.codePointIntact(point));
    EXPECT_EQ(platform::pageAccess(kExpectedAddresses[i]), "r-xp");
  }
}

// What makes the layout a hook engine's test: register saves and stack adjustment where a hook writes its jump,
// a RIP-relative operand within the first five bytes of the frame function, and one at the scan-trigger point.
TEST(CodePoints, CompiledFunctionsBeginWithRegisterSavesAndRipRelativeLoadsWhereAHookWrites) {
  // Each case assembles the instructions expected at the start of a point and compares them with
  // the bytes in memory.
  HostSim sim(optionsWith(CodeLayout::Compiled));
  struct Case {
    CodePoint point;
    // The instructions the code at the point begins with.
    void (*start)(MachineCode& code);
  };
  for (const Case& c : {
           Case{CodePoint::MonsterCreate,
                [](MachineCode& code) {
                  code.mov(qword[rsp + 8], rbx);
                  code.push(rdi);
                  code.sub(rsp, 0x20);
                }},
           Case{CodePoint::FrameUpdate,
                [](MachineCode& code) {
                  code.sub(rsp, 0x28);
                  // This operand is the RIP-relative load that the file's final checks resolve to
                  // the stage owner global.
                  code.mov(r8, qword[code.ripTo(0x145106200)]);
                }},
           Case{CodePoint::ScanTrigger, [](MachineCode& code) { code.mov(rax, qword[code.ripTo(0x144EC7C80)]); }},
           Case{CodePoint::ChatPrint,
                [](MachineCode& code) {
                  code.mov(qword[rsp + 0x10], rbx);
                  code.mov(qword[rsp + 0x18], rsi);
                  code.push(rdi);
                }},
       }) {
    SCOPED_TRACE(codePointName(c.point));
    // Assembling at the point's own address gives any RIP-relative displacement the same encoding
    // as the bytes in memory.
    MachineCode expected(codePointAddress(c.point));
    c.start(expected);
    EXPECT_EQ(bytesAt(codePointAddress(c.point), expected.getSize()), expected.bytes());
    EXPECT_TRUE(sim.codePointIntact(c.point));
    EXPECT_EQ(platform::pageAccess(codePointAddress(c.point)), "r-xp");
  }
  // mov r8, [rip + stage owner global] at byte 4 of the frame function; mov rax, [rip + chat input global] at the
  // scan-trigger point.
  EXPECT_EQ(ripTarget(kHostFrameUpdate + 7, kHostFrameUpdate + 11), 0x145106200u);
  // `sub rsp, 0x28` takes 4 bytes, and each `mov reg, [rip + disp32]` takes 7 with its
  // displacement at byte 3. The frame load's displacement is therefore at +7 and it ends at +11,
  // while the scan-trigger load reads at +3 and ends at +7.
  EXPECT_EQ(ripTarget(kHostScanTrigger + 3, kHostScanTrigger + 7), 0x144EC7C80u);
}

// The arguments reach the extremes of addresses and of int32, and each result must be the derived
// value for exactly those arguments.
TEST_P(CodePointLayout, MonsterCreationRunsTheGameCodeWithTheArgumentsAndReturnsItsResult) {
  HostSim sim(optionsWith(GetParam()));
  const std::vector<CreateCall> calls = {
      {0x1234, 0, 0},
      {0xFFFFFFFFFFFFFFF0u, -1, 1},
      {0x7FFF00001000u, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}};
  for (const CreateCall& call : calls) {
    EXPECT_EQ(sim.callMonsterCreate(call.monster, call.second, call.third),
              monsterCreateResult(call.monster, call.second, call.third));
  }
  // The calls are recorded in order with the exact arguments that were passed.
  EXPECT_EQ(sim.createCalls(), calls);
  // The streamed front() is evaluated only when the check fails, so it never runs on an empty
  // fault list.
  EXPECT_TRUE(sim.faults().empty()) << sim.faults().front();
  // The derived results tell every argument apart.
  EXPECT_NE(monsterCreateResult(1, 2, 3), monsterCreateResult(1, 3, 2));
  EXPECT_NE(monsterCreateResult(1, 2, 3), monsterCreateResult(2, 2, 3));
}

TEST_P(CodePointLayout, CreateMonsterPassesItsObjectThroughTheCreationCodePoint) {
  HostSim sim(optionsWith(GetParam()));
  // The created object's own address becomes the first argument of the creation call.
  MonsterHandle monster = sim.createMonster("em\\em001", 5, -6);
  EXPECT_EQ(sim.createCalls(), (std::vector<CreateCall>{{monster.address(), 5, -6}}));
  EXPECT_EQ(monster.creationResult(), monsterCreateResult(monster.address(), 5, -6));
}

TEST_P(CodePointLayout, FrameUpdateRunsTheGameCodeAndLogsAHostFrame) {
  HostSim sim(optionsWith(GetParam()));
  // The cases include a zero address, an all-ones address and INT32_MAX as the value.
  const std::vector<FrameCall> calls = {{0, 0}, {0xDEADBEEF0000u, -7}, {~std::uint64_t{0}, 2147483647}};
  for (const FrameCall& call : calls) {
    EXPECT_EQ(sim.runFrame(call.address, call.value), frameUpdateResult(call.address, call.value));
  }
  EXPECT_EQ(sim.frameCalls(), calls);
  // Each frame adds one HostFrame event, numbered from 0 by its frame index.
  EXPECT_EQ(sim.events(),
            (std::vector<HostEvent>{
                {HostEventKind::HostFrame, 0}, {HostEventKind::HostFrame, 1}, {HostEventKind::HostFrame, 2}}));
  EXPECT_TRUE(sim.faults().empty()) << sim.faults().front();
  EXPECT_NE(frameUpdateResult(1, 2), frameUpdateResult(1, 3));
  EXPECT_NE(frameUpdateResult(1, 2), frameUpdateResult(2, 2));
}

// The check behind the compiled functions catches a global read wrongly, as a relocated load that missed its
// global would hand on something else.
TEST(CodePoints, CompiledGameCodeRecordsAGlobalItReadWrongly) {
  // The checked frame code is called directly with owner + 8, as if that had been loaded from the
  // stage owner global. The code compares this with what the global actually holds and records a
  // fault giving all three addresses.
  HostSim sim(optionsWith(CodeLayout::Compiled));
  ASSERT_TRUE(sim.faults().empty());
  const std::uint64_t owner = sim.stageOwnerAddress();
  hostFrameUpdateCheckedCode(1, 2, owner + 8);
  const auto hex = [](std::uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
  };
  EXPECT_EQ(sim.faults(), (std::vector<std::string>{"hostFrameUpdate read " + hex(owner + 8) + " from the global at " +
                                                    hex(kStageOwnerGlobal) + ", which holds " + hex(owner)}));
  // The frame call is still recorded despite the fault.
  EXPECT_EQ(sim.frameCalls(), (std::vector<FrameCall>{{1, 2}}));
}

TEST_P(CodePointLayout, ChatPrintRecordsTheMessageBytesAndArgumentsInOrderWithFrames) {
  HostSim sim(optionsWith(GetParam()));
  // The text carries styling tags, non-ASCII bytes and a newline, all of which must be recorded
  // byte for byte.
  const std::string styled = " <STYL MOJI_RED_DEFAULT>\xE2\x96\x87\n< / STYL > ";
  sim.callChatPrint(sim.chatOutputObjectAddress(), styled.c_str(), -1.0f, -1, false);
  sim.runFrame();
  // Every argument differs from the first call, so a field recorded from the wrong call would
  // show.
  sim.callChatPrint(7, "", 2.5f, 3, true);

  ASSERT_EQ(sim.chatMessages().size(), 2u);
  const ChatMessage& first = sim.chatMessages()[0];
  EXPECT_EQ(first.chatObject, sim.chatOutputObjectAddress());
  EXPECT_EQ(first.text, styled);
  EXPECT_EQ(first.floatArgument, -1.0f);
  EXPECT_EQ(first.intArgument, -1);
  EXPECT_FALSE(first.boolArgument);
  const ChatMessage& second = sim.chatMessages()[1];
  EXPECT_EQ(second.chatObject, 7u);
  EXPECT_EQ(second.text, "");
  EXPECT_EQ(second.floatArgument, 2.5f);
  EXPECT_EQ(second.intArgument, 3);
  EXPECT_TRUE(second.boolArgument);
  // The events interleave in call order, and chat messages and frames are each numbered by their
  // own index.
  EXPECT_EQ(sim.events(),
            (std::vector<HostEvent>{
                {HostEventKind::ChatMessage, 0}, {HostEventKind::HostFrame, 0}, {HostEventKind::ChatMessage, 1}}));
}

// The first simulator overwrites two code points with stubs and leaves records, chat input and a
// stage id behind. The second must still start from its own intact code and empty state.
TEST_P(CodePointLayout, NextSimulatorStartsWithItsOwnCodeEmptyRecordsAndFreshObjects) {
  {
    HostSim first(optionsWith(GetParam()));
    writeStub(CodePoint::FrameUpdate, 0x1000);
    writeStub(CodePoint::ChatPrint, 0x2000);
    EXPECT_FALSE(first.codePointIntact(CodePoint::FrameUpdate));
    first.callMonsterCreate(1, 2, 3);
    first.typeChat("left over");
    first.setStageId(99);
  }
  HostSim second(optionsWith(GetParam()));
  for (CodePoint point : kCodePoints) EXPECT_TRUE(second.codePointIntact(point)) << codePointName(point);
  EXPECT_EQ(second.runFrame(4, 5), frameUpdateResult(4, 5));
  EXPECT_EQ(second.frameCalls(), (std::vector<FrameCall>{{4, 5}}));
  EXPECT_TRUE(second.createCalls().empty());
  EXPECT_EQ(second.chatInputText(), "");
  // Offset 0x10A98 is the stage id field that the first simulator set to 99; the fresh stage owner
  // holds 0 there.
  EXPECT_EQ(test::readAt<std::int32_t>(second.stageOwnerAddress(), 0x10A98), 0);
}

// Each simulator lays out the layout it was asked for, whatever the one before it had.
TEST(CodePoints, LayoutsFollowOneAnotherCleanly) {
  // Compiled, then stubs, then compiled again checks the switch in both directions.
  for (CodeLayout layout : {CodeLayout::Compiled, CodeLayout::Stubs, CodeLayout::Compiled}) {
    HostSim sim(optionsWith(layout));
    for (CodePoint point : kCodePoints) {
      EXPECT_TRUE(sim.codePointIntact(point)) << codePointName(point);
      // The free form checks the memory against the stub layout, so it matches only while the stub
      // layout is the one in place.
      EXPECT_EQ(codePointIntact(point, CodeLayout::Stubs), layout == CodeLayout::Stubs) << codePointName(point);
    }
    EXPECT_EQ(sim.runFrame(8, 9), frameUpdateResult(8, 9));
  }
}

TEST(CodePoints, OnlyOneSimulatorAtATime) {
  HostSim sim(HostSimOptions{});
  // While one simulator is alive, constructing a second one throws logic_error.
  EXPECT_THROW({ HostSim another{HostSimOptions{}}; }, std::logic_error);
  // The refused one leaves the living one intact.
  for (CodePoint point : kCodePoints) EXPECT_TRUE(sim.codePointIntact(point)) << codePointName(point);
  // The stage owner global still points at the living simulator's object.
  EXPECT_EQ(readFixedU64(0x145106200), sim.stageOwnerAddress());
}

TEST(CodePoints, FixedMappingNeverReplacesMemoryInUse) {
  // Three pages of static storage are enough to always contain one whole page-aligned page. `page`
  // rounds the array's start up to a page boundary; for example, with 4096-byte pages, 0x1010
  // becomes 0x2000.
  static std::array<std::uint8_t, 3 * platform::kPageSize> inUse{};
  const auto address = reinterpret_cast<std::uint64_t>(inUse.data());
  const std::uint64_t page = (address + platform::kPageSize - 1) & ~std::uint64_t{platform::kPageSize - 1};
  inUse[page - address] = 0x5A;
  // Mapping over that page must throw and must leave the marker byte written above unchanged.
  EXPECT_THROW(platform::mapFixed(page, platform::kPageSize), std::runtime_error);
  EXPECT_EQ(inUse[page - address], 0x5A);
}

// layoutTestName supplies the instance names for the two layouts.
INSTANTIATE_TEST_SUITE_P(CodePoints, CodePointLayout, ::testing::Values(CodeLayout::Stubs, CodeLayout::Compiled),
                         test::layoutTestName);

}  // namespace
}  // namespace qwsim

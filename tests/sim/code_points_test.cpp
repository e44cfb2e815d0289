// The four code points: jump stubs into the simulator's own game code, which records how it was called.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fixed_memory.h"
#include "platform/platform.h"
#include "sim_fixture.h"

namespace qwsim {
namespace {

TEST(CodePoints, EachIsAnIndirectJumpToTheSimulatorsCodeOnAReadExecutePage) {
  HostSim sim(HostSimOptions{});
  const std::array<std::uint64_t, 4> expected = {0x15EEB46F0, 0x15FF81220, 0x1495E30EF, 0x15E433920};
  for (std::size_t i = 0; i < kCodePoints.size(); ++i) {
    const CodePoint point = kCodePoints[i];
    SCOPED_TRACE(codePointName(point));
    ASSERT_EQ(codePointAddress(point), expected[i]);
    std::array<std::uint8_t, kStubSize> bytes{};
    readFixedBytes(expected[i], bytes.data(), bytes.size());
    const std::array<std::uint8_t, 6> jump = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(jump.begin(), jump.end(), bytes.begin()));
    std::uint64_t destination = 0;
    for (std::size_t b = 0; b < 8; ++b) destination |= std::uint64_t{bytes[6 + b]} << (8 * b);
    EXPECT_EQ(destination, ownDestination(point));
    EXPECT_EQ(sim.stubDestination(point), ownDestination(point));
    EXPECT_FALSE(sim.hooked(point));
    EXPECT_EQ(platform::pageAccess(expected[i]), "r-xp");
  }
}

TEST(CodePoints, MonsterCreationRunsTheGameCodeWithTheArgumentsAndReturnsItsResult) {
  HostSim sim(HostSimOptions{});
  const std::vector<CreateCall> calls = {
      {0x1234, 0, 0},
      {0xFFFFFFFFFFFFFFF0u, -1, 1},
      {0x7FFF00001000u, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}};
  for (const CreateCall& call : calls) {
    EXPECT_EQ(sim.callMonsterCreate(call.monster, call.second, call.third),
              monsterCreateResult(call.monster, call.second, call.third));
  }
  EXPECT_EQ(sim.createCalls(), calls);
  // The derived results tell every argument apart.
  EXPECT_NE(monsterCreateResult(1, 2, 3), monsterCreateResult(1, 3, 2));
  EXPECT_NE(monsterCreateResult(1, 2, 3), monsterCreateResult(2, 2, 3));
}

TEST(CodePoints, CreateMonsterPassesItsObjectThroughTheCreationCodePoint) {
  HostSim sim(HostSimOptions{});
  MonsterHandle monster = sim.createMonster("em\\em001", 5, -6);
  EXPECT_EQ(sim.createCalls(), (std::vector<CreateCall>{{monster.address(), 5, -6}}));
  EXPECT_EQ(monster.creationResult(), monsterCreateResult(monster.address(), 5, -6));
}

TEST(CodePoints, FrameUpdateRunsTheGameCodeAndLogsAHostFrame) {
  HostSim sim(HostSimOptions{});
  const std::vector<FrameCall> calls = {{0, 0}, {0xDEADBEEF0000u, -7}, {~std::uint64_t{0}, 2147483647}};
  for (const FrameCall& call : calls) {
    EXPECT_EQ(sim.runFrame(call.address, call.value), frameUpdateResult(call.address, call.value));
  }
  EXPECT_EQ(sim.frameCalls(), calls);
  EXPECT_EQ(sim.events(),
            (std::vector<HostEvent>{
                {HostEventKind::HostFrame, 0}, {HostEventKind::HostFrame, 1}, {HostEventKind::HostFrame, 2}}));
  EXPECT_NE(frameUpdateResult(1, 2), frameUpdateResult(1, 3));
  EXPECT_NE(frameUpdateResult(1, 2), frameUpdateResult(2, 2));
}

TEST(CodePoints, ChatPrintRecordsTheMessageBytesAndArgumentsInOrderWithFrames) {
  HostSim sim(HostSimOptions{});
  const std::string styled = " <STYL MOJI_RED_DEFAULT>\xE2\x96\x87\n< / STYL > ";
  sim.callChatPrint(sim.chatOutputObjectAddress(), styled.c_str(), -1.0f, -1, false);
  sim.runFrame();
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
  EXPECT_EQ(sim.events(),
            (std::vector<HostEvent>{
                {HostEventKind::ChatMessage, 0}, {HostEventKind::HostFrame, 0}, {HostEventKind::ChatMessage, 1}}));
}

TEST(CodePoints, NextSimulatorStartsWithOwnStubsEmptyRecordsAndFreshObjects) {
  {
    HostSim first(HostSimOptions{});
    writeStub(CodePoint::FrameUpdate, 0x1000);
    writeStub(CodePoint::ChatPrint, 0x2000);
    EXPECT_TRUE(first.hooked(CodePoint::FrameUpdate));
    first.callMonsterCreate(1, 2, 3);
    first.typeChat("left over");
    first.setStageId(99);
  }
  HostSim second(HostSimOptions{});
  for (CodePoint point : kCodePoints) EXPECT_FALSE(second.hooked(point)) << codePointName(point);
  EXPECT_TRUE(second.createCalls().empty());
  EXPECT_TRUE(second.events().empty());
  EXPECT_EQ(second.chatInputText(), "");
  EXPECT_EQ(test::readAt<std::int32_t>(second.stageOwnerAddress(), 0x10A98), 0);
}

TEST(CodePoints, OnlyOneSimulatorAtATime) {
  HostSim sim(HostSimOptions{});
  EXPECT_THROW({ HostSim another{HostSimOptions{}}; }, std::logic_error);
  // The refused one leaves the living one intact.
  EXPECT_FALSE(sim.hooked(CodePoint::MonsterCreate));
  EXPECT_EQ(readFixedU64(0x145106200), sim.stageOwnerAddress());
}

TEST(CodePoints, FixedMappingNeverReplacesMemoryInUse) {
  static std::array<std::uint8_t, 3 * platform::kPageSize> inUse{};
  const auto address = reinterpret_cast<std::uint64_t>(inUse.data());
  const std::uint64_t page = (address + platform::kPageSize - 1) & ~std::uint64_t{platform::kPageSize - 1};
  inUse[page - address] = 0x5A;
  EXPECT_THROW(platform::mapFixed(page, platform::kPageSize), std::runtime_error);
  EXPECT_EQ(inUse[page - address], 0x5A);
}

}  // namespace
}  // namespace qwsim

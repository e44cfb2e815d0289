// Quarrywatch beside another plug-in that hooks the same three points with its own copy of MinHook, once before
// Quarrywatch loads and once after: both plug-ins' detours see every call, the game's functions get their
// arguments unchanged, the scan-trigger point keeps every register and flag, and the chat is byte for byte the chat
// of the same hunt without the neighbour.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hunt.h"
#include "neighbour/neighbour_hooks.h"
#include "scan_expectations.h"

// What a failure shows of the game's records.
namespace qwsim {

void PrintTo(const CreateCall& call, std::ostream* out) {
  *out << "{monster 0x" << std::hex << call.monster << std::dec << ", " << call.second << ", " << call.third << "}";
}

void PrintTo(const FrameCall& call, std::ostream* out) {
  *out << "{address 0x" << std::hex << call.address << std::dec << ", " << call.value << "}";
}

void PrintTo(const HostEvent& event, std::ostream* out) {
  *out << (event.kind == HostEventKind::ChatMessage ? "chat message " : "frame ") << event.index;
}

}  // namespace qwsim

namespace qwtest {
namespace {

enum class Neighbour { None, HooksBeforeLoad, HooksAfterLoad };

// What a hunt leaves: the chat (each message with every argument but the chat object's address, which is the
// simulator's own allocation), the order of chat and frames, and what the neighbour saw.
struct PlayedHunt {
  std::vector<std::string> chat;
  std::vector<qwsim::HostEvent> events;
};

std::string messageBytes(const qwsim::ChatMessage& message) {
  return message.text + '|' + std::to_string(message.floatArgument) + '|' + std::to_string(message.intArgument) +
         '|' + (message.boolArgument ? "true" : "false");
}

class NeighbourHunt {
 public:
  explicit NeighbourHunt(Neighbour neighbour) : neighbour_(neighbour) {
    folder_.writeConfig(kHuntConfig);
    sim_.emplace(gameOptions(folder_));
  }

  PlayedHunt play() {
    if (neighbour_ == Neighbour::HooksBeforeLoad) hookNeighbour();
    EXPECT_TRUE(sim_->load());
    if (neighbour_ == Neighbour::HooksAfterLoad) hookNeighbour();

    sim_->setStageId(1);
    frame();  // the first stage is taken in before any monster exists
    qwsim::MonsterHandle alpha = spawn("em001_00", 7, -3);
    qwsim::MonsterHandle beta = spawn("em003_00", -2147483647 - 1, 2147483647);
    spawn("em004_00", 0, 1);  // configured with a name that is never reported
    frame();                  // nothing is announced before the game passes the scan point
    scan();
    frame();
    alpha.setCurrentHealth(850.0f);
    frame();
    beta.setCurrentHealth(420.0f);
    scan();
    frame();
    sim_->typeChat("QWATCH:INFO");
    frame();
    alpha.setCurrentHealth(0.0f);
    scan();
    scan();  // a second pass while the scan is pending
    frame();

    EXPECT_EQ(sim_->createCalls(), createsMade_);
    EXPECT_EQ(sim_->frameCalls(), framesMade_);
    EXPECT_TRUE(sim_->faults().empty()) << sim_->faults().front();
    if (neighbour_ != Neighbour::None) expectTheNeighbourSawEveryCall();

    PlayedHunt played;
    for (const qwsim::ChatMessage& message : sim_->chatMessages()) played.chat.push_back(messageBytes(message));
    played.events = sim_->events();
    finish();
    return played;
  }

 private:
  void hookNeighbour() {
    EXPECT_TRUE(qwNeighbourHook(qwsim::codePointAddress(qwsim::CodePoint::MonsterCreate),
                                qwsim::codePointAddress(qwsim::CodePoint::FrameUpdate),
                                qwsim::codePointAddress(qwsim::CodePoint::ScanTrigger)));
  }

  // Each plug-in takes its hooks down while the code behind them is still there: the one hooked last goes first.
  void finish() {
    if (neighbour_ == Neighbour::HooksAfterLoad) {
      EXPECT_TRUE(qwNeighbourUnhook());
    }
    sim_.reset();
    if (neighbour_ == Neighbour::HooksBeforeLoad) {
      EXPECT_TRUE(qwNeighbourUnhook());
    }
  }

  qwsim::MonsterHandle spawn(const char* identifier, std::int32_t second, std::int32_t third) {
    qwsim::MonsterHandle monster = sim_->createMonster(std::string("enemy\\em\\") + identifier, second, third);
    EXPECT_EQ(monster.creationResult(), qwsim::monsterCreateResult(monster.address(), second, third));
    createsMade_.push_back({monster.address(), second, third});
    monster.setPosition(1.0f, 2.0f, 3.0f);
    monster.setHealth(1000.0f, 1000.0f);
    return monster;
  }

  // Every frame with arguments of its own, so one handed on wrongly shows.
  void frame() {
    const qwsim::FrameCall call{0x7FFF00001000u + 0x10 * framesMade_.size(),
                                -17 * static_cast<std::int32_t>(framesMade_.size())};
    EXPECT_EQ(sim_->runFrame(call.address, call.value), qwsim::frameUpdateResult(call.address, call.value));
    framesMade_.push_back(call);
  }

  void scan() {
    qwsim::test::expectOnlyThePointsOwnEffect(sim_->passScanTrigger());
    ++scansMade_;
  }

  void expectTheNeighbourSawEveryCall() {
    const NeighbourRecord seen = qwNeighbourRecord();
    ASSERT_EQ(seen.createCount, createsMade_.size());
    for (std::size_t i = 0; i < createsMade_.size(); ++i) {
      EXPECT_EQ((qwsim::CreateCall{seen.creates[i].monster, seen.creates[i].second, seen.creates[i].third}),
                createsMade_[i])
          << "creation " << i;
    }
    ASSERT_EQ(seen.frameCount, framesMade_.size());
    for (std::size_t i = 0; i < framesMade_.size(); ++i) {
      EXPECT_EQ((qwsim::FrameCall{seen.frames[i].address, seen.frames[i].value}), framesMade_[i]) << "frame " << i;
    }
    EXPECT_EQ(seen.scanCount, scansMade_);
  }

  Neighbour neighbour_;
  GameFolder folder_;
  std::optional<qwsim::HostSim> sim_;
  std::vector<qwsim::CreateCall> createsMade_;
  std::vector<qwsim::FrameCall> framesMade_;
  std::uint64_t scansMade_ = 0;
};

struct NeighbourCase {
  const char* name;
  Neighbour neighbour;
};

const NeighbourCase kNeighbourCases[] = {
    {"the neighbour hooks before Quarrywatch loads", Neighbour::HooksBeforeLoad},
    {"the neighbour hooks after Quarrywatch has loaded", Neighbour::HooksAfterLoad},
};

TEST(NeighbourHooks, BothPluginsSeeEveryCallAndTheChatIsTheChatWithoutTheNeighbour) {
  const PlayedHunt alone = NeighbourHunt(Neighbour::None).play();
  // Quarrywatch saw the creations, the scan passes and the frames: it announced, reported and answered.
  ASSERT_GE(alone.chat.size(), 4u);
  for (const NeighbourCase& c : kNeighbourCases) {
    SCOPED_TRACE(c.name);
    const PlayedHunt beside = NeighbourHunt(c.neighbour).play();
    EXPECT_EQ(beside.chat, alone.chat);
    EXPECT_EQ(beside.events, alone.events);
  }
}

}  // namespace
}  // namespace qwtest

// The compiled-code layout, instruction by instruction.
#include "game_code/compiled_code.h"

#include <stdexcept>

#include "game_code/machine_code.h"

namespace qwsim {

namespace {

using namespace Xbyak::util;

// A function start that saves rbx in its shadow space, pushes rdi and reserves stack, so its first five bytes are
// exactly one register save. It reads the stage owner into r9, the fourth argument of the game function behind it.
LaidCode monsterCreate(std::uint64_t destination) {
  MachineCode code(codePointAddress(CodePoint::MonsterCreate));
  code.mov(qword[rsp + 8], rbx);
  code.push(rdi);
  code.sub(rsp, 0x20);
  code.mov(r9, qword[code.ripTo(kFunctionStartLoadedGlobal)]);
  code.add(rsp, 0x20);
  code.pop(rdi);
  code.mov(rbx, qword[rsp + 8]);
  code.jumpThrough(destination);
  return {code.start(), code.bytes()};
}

// A function start whose RIP-relative load begins at its fifth byte, inside what a hook overwrites. The value
// read goes through a stack slot into r8, the third argument of the game function behind it.
LaidCode frameUpdate(std::uint64_t destination) {
  MachineCode code(codePointAddress(CodePoint::FrameUpdate));
  code.sub(rsp, 0x28);
  code.mov(r8, qword[code.ripTo(kFunctionStartLoadedGlobal)]);
  code.mov(qword[rsp + 0x20], r8);
  code.mov(r8, qword[rsp + 0x20]);
  code.add(rsp, 0x28);
  code.jumpThrough(destination);
  return {code.start(), code.bytes()};
}

// The scan function's code before the point. The game never runs it from here: it passes the point itself.
void scanFunctionStart(MachineCode& code) {
  code.push(rbx);
  code.sub(rsp, 0x20);
  code.mov(rbx, rcx);
  code.mov(qword[rsp + 0x30], rsi);
}

// A point in the middle of a function, at a RIP-relative load.
LaidCode scanTrigger(std::uint64_t destination) {
  const std::uint64_t point = codePointAddress(CodePoint::ScanTrigger);
  MachineCode measured(point);
  scanFunctionStart(measured);
  MachineCode code(point - measured.getSize());
  scanFunctionStart(code);
  if (code.here() != point) throw std::logic_error("the scan function's start does not end at the point");
  code.mov(rax, qword[code.ripTo(kScanPointLoadedGlobal)]);  // the point
  code.jumpThrough(destination);
  return {code.start(), code.bytes()};
}

// A function start with two register saves, a push and a stack reservation, all undone before it continues; the
// fifth argument stays where the caller put it.
LaidCode chatPrint(std::uint64_t destination) {
  MachineCode code(codePointAddress(CodePoint::ChatPrint));
  code.mov(qword[rsp + 0x10], rbx);
  code.mov(qword[rsp + 0x18], rsi);
  code.push(rdi);
  code.sub(rsp, 0x30);
  code.add(rsp, 0x30);
  code.pop(rdi);
  code.mov(rsi, qword[rsp + 0x18]);
  code.mov(rbx, qword[rsp + 0x10]);
  code.jumpThrough(destination);
  return {code.start(), code.bytes()};
}

}  // namespace

LaidCode compiledCode(CodePoint point, std::uint64_t destination) {
  switch (point) {
    case CodePoint::MonsterCreate:
      return monsterCreate(destination);
    case CodePoint::FrameUpdate:
      return frameUpdate(destination);
    case CodePoint::ScanTrigger:
      return scanTrigger(destination);
    case CodePoint::ChatPrint:
      return chatPrint(destination);
  }
  throw std::logic_error("no such code point");
}

}  // namespace qwsim

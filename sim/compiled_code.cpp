// The compiled-code layout, instruction by instruction.
#include "compiled_code.h"

#include "machine_code.h"

namespace qwsim {

namespace {

// The tail call every function ends with: jmp [rip+0] through the 8-byte address that follows it.
void jumpTo(MachineCode& code, std::uint64_t destination) {
  code.emit({0xFF, 0x25, 0x00, 0x00, 0x00, 0x00});
  for (unsigned shift = 0; shift < 64; shift += 8) code.emit({static_cast<std::uint8_t>(destination >> shift)});
}

// A function start that saves rbx in its shadow space, pushes rdi and reserves stack, so its first five bytes are
// exactly one register save. It reads the stage owner into r9, the fourth argument of the game function behind it.
MachineCode monsterCreate(std::uint64_t destination) {
  MachineCode code(codePointAddress(CodePoint::MonsterCreate));
  code.emit({0x48, 0x89, 0x5C, 0x24, 0x08})                             // mov [rsp+8], rbx
      .emit({0x57})                                                     // push rdi
      .emit({0x48, 0x83, 0xEC, 0x20})                                   // sub rsp, 0x20
      .emitRipRelative({0x4C, 0x8B, 0x0D}, kFunctionStartLoadedGlobal)  // mov r9, [rip+stage owner]
      .emit({0x48, 0x83, 0xC4, 0x20})                                   // add rsp, 0x20
      .emit({0x5F})                                                     // pop rdi
      .emit({0x48, 0x8B, 0x5C, 0x24, 0x08});                            // mov rbx, [rsp+8]
  jumpTo(code, destination);
  return code;
}

// A function start whose RIP-relative load begins at its fifth byte, inside what a hook overwrites. The value
// read goes through a stack slot into r8, the third argument of the game function behind it.
MachineCode frameUpdate(std::uint64_t destination) {
  MachineCode code(codePointAddress(CodePoint::FrameUpdate));
  code.emit({0x48, 0x83, 0xEC, 0x28})                                   // sub rsp, 0x28
      .emitRipRelative({0x4C, 0x8B, 0x05}, kFunctionStartLoadedGlobal)  // mov r8, [rip+stage owner]
      .emit({0x4C, 0x89, 0x44, 0x24, 0x20})                             // mov [rsp+0x20], r8
      .emit({0x4C, 0x8B, 0x44, 0x24, 0x20})                             // mov r8, [rsp+0x20]
      .emit({0x48, 0x83, 0xC4, 0x28});                                  // add rsp, 0x28
  jumpTo(code, destination);
  return code;
}

// A point in the middle of a function, at a RIP-relative load. The function's start before it is never run from
// here: the game passes the point itself.
MachineCode scanTrigger(std::uint64_t destination) {
  MachineCode code(codePointAddress(CodePoint::ScanTrigger) - 14);
  code.emit({0x40, 0x53})                                            // push rbx
      .emit({0x48, 0x83, 0xEC, 0x20})                                // sub rsp, 0x20
      .emit({0x48, 0x8B, 0xD9})                                      // mov rbx, rcx
      .emit({0x48, 0x89, 0x74, 0x24, 0x30})                          // mov [rsp+0x30], rsi
      .emitRipRelative({0x48, 0x8B, 0x05}, kScanPointLoadedGlobal);  // the point: mov rax, [rip+chat input]
  jumpTo(code, destination);
  return code;
}

// A function start with two register saves, a push and a stack reservation, all undone before it continues; the
// fifth argument stays where the caller put it.
MachineCode chatPrint(std::uint64_t destination) {
  MachineCode code(codePointAddress(CodePoint::ChatPrint));
  code.emit({0x48, 0x89, 0x5C, 0x24, 0x10})   // mov [rsp+0x10], rbx
      .emit({0x48, 0x89, 0x74, 0x24, 0x18})   // mov [rsp+0x18], rsi
      .emit({0x57})                           // push rdi
      .emit({0x48, 0x83, 0xEC, 0x30})         // sub rsp, 0x30
      .emit({0x48, 0x83, 0xC4, 0x30})         // add rsp, 0x30
      .emit({0x5F})                           // pop rdi
      .emit({0x48, 0x8B, 0x74, 0x24, 0x18})   // mov rsi, [rsp+0x18]
      .emit({0x48, 0x8B, 0x5C, 0x24, 0x10});  // mov rbx, [rsp+0x10]
  jumpTo(code, destination);
  return code;
}

MachineCode assemble(CodePoint point, std::uint64_t destination) {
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
  return MachineCode(codePointAddress(point));
}

}  // namespace

LaidCode compiledCode(CodePoint point, std::uint64_t destination) {
  const MachineCode code = assemble(point, destination);
  return LaidCode{code.start(), code.bytes()};
}

}  // namespace qwsim

// __chkstk, which the compiler calls before a frame larger than a page: it touches each page of the new frame from the
// top down, so the stack's guard page grows the stack one page at a time. RAX holds the frame size; every register
// is kept. (clang-cl reads module-level assembly in Intel syntax.)
__asm__(
    ".text\n"
    ".globl __chkstk\n"
    ".p2align 4\n"
    "__chkstk:\n"
    "  push rcx\n"
    "  push rax\n"
    "  cmp rax, 0x1000\n"
    "  lea rcx, [rsp + 24]\n"
    "  jb .Lchkstk_last\n"
    ".Lchkstk_page:\n"
    "  sub rcx, 0x1000\n"
    "  test qword ptr [rcx], rcx\n"
    "  sub rax, 0x1000\n"
    "  cmp rax, 0x1000\n"
    "  ja .Lchkstk_page\n"
    ".Lchkstk_last:\n"
    "  sub rcx, rax\n"
    "  test qword ptr [rcx], rcx\n"
    "  pop rax\n"
    "  pop rcx\n"
    "  ret\n");

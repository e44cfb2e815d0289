// type_info's destructor and virtual table, which every RTTI descriptor the compiler emits points to, and the list
// that type_info::name() fills with undecorated names.
#include <typeinfo>

struct __type_info_node {
  void* _MemPtr;
  __type_info_node* _Next;
};

__type_info_node __type_info_root_node = {nullptr, nullptr};

type_info::~type_info() noexcept {}

namespace {
// The scalar deleting destructor: no type_info is ever created or deleted by a program, only by the compiler's tables.
void* __cdecl typeInfoDeletingDestructor(type_info* self, unsigned) { return self; }
}  // namespace

// Defined under the table's decorated name, so that a link needing it takes this object.
extern "C" const void* const typeInfoVftable[] __asm__("??_7type_info@@6B@") = {
    reinterpret_cast<const void*>(&typeInfoDeletingDestructor)};

// Fixed buffer first: a full buffer holds no NUL, so the text goes on and is read again, whole.
#include "path_text.h"

namespace quarrywatch {

PathText::PathText(host::Address record) {
  size_ = host::readIdentifierPath(record, buffer_);
  fits_ = size_ < buffer_.size();
  if (!fits_) whole_ = host::identifierPath(record);
}

}  // namespace quarrywatch

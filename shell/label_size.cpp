/*
 * Measures captions by decoded code point, at 6 or 12 px each, and sizes labels to that width at
 * one line's height.
 */
#include "shell/label_size.h"

#include "common/utf.h"

namespace morvel {

int text_width(std::string_view text) {
  int width = 0;
  for (const char32_t cp : decode_utf8(text)) width += cp > 255 ? 12 : 6;
  return width;
}

void autosize(Control& label) {
  label.rect.width = text_width(label.caption);
  label.rect.height = kLabelHeight;
}

}  // namespace morvel

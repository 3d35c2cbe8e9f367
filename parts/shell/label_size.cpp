#include "parts/shell/label_size.h"

#include "parts/shell/status_strip.h"

namespace morvel {

void autosize(Control& label) {
  label.rect.width = text_width(label.caption);
  label.rect.height = kLabelHeight;
}

}  // namespace morvel

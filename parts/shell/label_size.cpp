#include "parts/shell/label_size.h"

#include "parts/shell/status_strip.h"

namespace morvel {
namespace {
// A label is as wide as the text it draws.
struct LabelText : TextReader {
  using TextReader::text_of;
};
}  // namespace

void autosize(Control& label) {
  label.rect.width = text_width(LabelText::text_of(label.caption));
  label.rect.height = kLabelHeight;
}

}  // namespace morvel

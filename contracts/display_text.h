#pragma once
#include <string>
#include <utility>

namespace morvel {

// Text the window shows: a caption, a tooltip, the status line. The logic
// writes it and the view draws it; nothing decides by it, so it offers no way
// to read, compare or measure it. What the program decides by is kept as data
// where it belongs (the playing item, the state) and written here only to be
// shown. The few that must see the text (the view that draws it, the sizing
// of a label to its text, the view's check for a change, tests) say so by
// deriving from TextReader.
class DisplayText {
public:
  DisplayText() = default;
  DisplayText(std::string text) : text_(std::move(text)) {}   // written like a string
  DisplayText(const char* text) : text_(text) {}
  void clear() { text_.clear(); }

private:
  friend class TextReader;
  std::string text_;
};

// What may read a display text.
class TextReader {
protected:
  static const std::string& text_of(const DisplayText& text) { return text.text_; }
  static bool same(const DisplayText& a, const DisplayText& b) { return a.text_ == b.text_; }
};

}  // namespace morvel

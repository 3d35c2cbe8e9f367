/*
 * Turns raw file-system names into text to show and reads their extensions: display_name relies on
 * the shared text decoders, and extension_of lowercases so that video_content_type's exact-match
 * table can map an extension to a content type.
 */
#include "library/media_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/text_file.h"
#include "common/utf.h"

namespace morvel {

std::string display_name(std::string_view raw_name) {
  std::string text = decode_text(std::string(raw_name));
  // The decode/encode round runs only when decode_text's result is still not valid UTF-8.
  if (!is_valid_utf8(text)) text = encode_utf8(decode_utf8(text));
  return text;
}

std::string without_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // A dot at position 0 leaves the name whole, so ".mp4" stays ".mp4", while "a.b.mp4" gives
  // "a.b".
  if (dot == std::string_view::npos || dot == 0) return std::string(name);
  return std::string(name.substr(0, dot));
}

std::string extension_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string ext(name.substr(dot + 1));
  // Only ASCII A–Z change, and other bytes, as in UTF-8 names, pass through untouched.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return ext;
}

std::string video_content_type(std::string_view extension) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kTypes{{
      {"mp4", "video/mp4"},        {"m4v", "video/mp4"},
      {"mkv", "video/x-matroska"}, {"webm", "video/webm"},
      {"avi", "video/x-msvideo"},  {"mov", "video/quicktime"},
      {"wmv", "video/x-ms-wmv"},   {"flv", "video/x-flv"},
      {"ts", "video/mp2t"},        {"m2ts", "video/mp2t"},
      {"mpg", "video/mpeg"},       {"mpeg", "video/mpeg"},
      {"3gp", "video/3gpp"},       {"ogv", "video/ogg"},
      {"rmvb", "application/vnd.rn-realmedia-vbr"},
      {"rm", "application/vnd.rn-realmedia"},
      {"vob", "video/mpeg"},
  }};
  // Matching is exact, so callers pass extension_of's lowercase form without the dot: "MP4" finds
  // nothing.
  for (const auto& [ext, type] : kTypes) {
    if (ext == extension) return std::string(type);
  }
  return {};
}

}  // namespace morvel

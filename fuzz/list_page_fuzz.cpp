// The list pages: whatever a record holds, it fills only its own row's title
// and text, which carry no markup; one row per record with something to show.
#include <string>
#include <string_view>
#include <vector>

#include "common/js_escape.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fuzz/property.h"
#include "parts/lists/list_page.h"
#include "parts/lists/local_record.h"

namespace {

using namespace morvel;

constexpr std::string_view kRowsStart = "cellspacing=\"0\" border=\"0\">";
constexpr std::string_view kRowsEnd = "</table><div style='dispaly:none' id='vd'></div>";
constexpr std::string_view kEmptyRow = "<tr><td colspan=2 align=center>暂无记录</td></tr>";

// Takes `literal` from the front of text; false when it is not there.
bool take(std::string_view& text, std::string_view literal) {
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  return true;
}

// Takes the text up to `end` (which stays), free of markup characters.
bool take_plain_until(std::string_view& text, std::string_view end) {
  const std::size_t at = text.find(end);
  if (at == std::string_view::npos) return false;
  if (text.substr(0, at).find_first_of("<>\"'") != std::string_view::npos) return false;
  text.remove_prefix(at);
  return true;
}

// Takes a row and gives its line number, or -1 when the row is not the
// program's row shape.
long take_row(std::string_view& rows) {
  if (!take(rows, "<tr><td align=left width=95%><a title=\"") ||
      !take_plain_until(rows, "\" href=open://") || !take(rows, "\" href=open://")) {
    return -1;
  }
  const std::size_t digits = rows.find_first_not_of("0123456789");
  const std::string number(rows.substr(0, digits));
  rows.remove_prefix(digits == std::string_view::npos ? rows.size() : digits);
  if (number.empty() || !take(rows, ">·") ||
      !take_plain_until(rows, "</a></td><td width=4% style='display:none'><a href=delk://") ||
      !take(rows, "</a></td><td width=4% style='display:none'><a href=delk://") ||
      !take(rows, number) ||
      !take(rows, "><img src=\"i.gif\" alt=\"删除\"></a></td><td>&nbsp;</td></tr>")) {
    return -1;
  }
  return std::stol(number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const bool local = (data[0] & 1) != 0;
  // Lines as stored: each is decoded by itself to be shown.
  const std::vector<std::string> lines =
      text_lines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::string page = render_list_page(lines, local);

  std::vector<long> expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!contains(lines[i], "|")) continue;
    const std::string stored =
        local ? parse_local_record(lines[i]).name : field(split(lines[i], "|"), 1);
    const std::string title = js_unescape(decode_line(stored));
    if (!cut_width(title, 24).empty()) expected.push_back(static_cast<long>(i) + 1);
  }

  const std::size_t start = page.find(kRowsStart);
  FUZZ_PROPERTY(start != std::string::npos);
  const std::size_t rows_at = start + kRowsStart.size();
  const std::size_t end = page.find(kRowsEnd, rows_at);
  FUZZ_PROPERTY(end != std::string::npos);
  // The rest of the page is the fixed frame: exactly one table end.
  FUZZ_PROPERTY(page.find(kRowsEnd, end + 1) == std::string::npos);
  std::string_view rows(page.data() + rows_at, end - rows_at);
  if (expected.empty()) {
    FUZZ_PROPERTY(rows == kEmptyRow);
    return 0;
  }
  std::vector<long> numbers;
  while (!rows.empty()) {
    const long n = take_row(rows);
    FUZZ_PROPERTY(n > 0);
    numbers.push_back(n);
  }
  FUZZ_PROPERTY(numbers == expected);
  return 0;
}

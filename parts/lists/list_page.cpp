#include "parts/lists/list_page.h"

#include <cerrno>

#include "common/file_trouble.h"
#include "common/js_escape.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "parts/lists/local_record.h"

// The icon's bytes are defined elsewhere and are written out unchanged as the file named by
// kDeleteIconName.
extern const unsigned char delete_icon_gif[];
extern const std::size_t delete_icon_gif_size;

namespace morvel {

namespace {

// page_of_rows puts the rows at the <vod> marker, and the hidden vd div keeps a row's colour while
// the mouse is over it.
constexpr const char* kHead =
    "<html><head><title></title><style type=\"text/css\">"
    "*{margin:0;padding:0;border:0px;}"
    "body{overflow:auto;background:#212121;}"
    "html{scrollbar-face-color:#2A2929;scrollbar-highlight-color:#353434;"
    "scrollbar-shadow-color:#000000;scrollbar-3dlight-color:#000000;"
    "scrollbar-arrow-color:#515151;scrollbar-track-color:#1F1D1C;"
    "scrollbar-darkshadow-color:#201F1E;}"
    "a:link,a:visited,a:active,a:hover{color:#DBDBDB;text-decoration:none;display:block}"
    "td{padding-left:3px;height:25px;line-height:25px;font-size:12px;"
    "border-bottom:1px solid #161616;color:#DBDBDB;}"
    "td img{width:11px;height:11px;margin-top:2px;}"
    "</style></head><body oncontextmenu=\"return false\" ondragstart=\"return false\">"
    "<table id=\"v1\" width=\"99%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">"
    "<vod>"
    "</table><div style='dispaly:none' id='vd'></div>";

// On hover, each row shows its second cell (the delete link) and hides its third; leaving the row
// restores both and the saved colour.
constexpr const char* kScript =
    "<script type=\"text/javascript\">\r\n"
    "var obj=document.getElementById(\"v1\");\r\n"
    "var obj1=document.getElementById(\"vd\");\r\n"
    "for(var i=0;i<obj.rows.length;i++){\r\n"
    "obj.rows[i].onmouseover=function(){obj1.style.background=this.style.backgroundColor;"
    "this.style.background='#312D26';this.cells[1].style.display ='block';"
    "this.cells[2].style.display = 'none';}\r\n"
    "obj.rows[i].onmouseout=function(){this.style.background=obj1.style.background;"
    "this.cells[1].style.display = 'none';this.cells[2].style.display = 'block';}}\r\n"
    "</script></body></html>\r\n";

constexpr const char* kEmptyRow = "<tr><td colspan=2 align=center>暂无记录</td></tr>";

// What a page reads at most of its list: the shown records at most, and no
// more bytes than this (a file of one endless line).
constexpr std::size_t kPageReadBytes = std::size_t{4} << 20;

std::string page_of_rows(const std::string& rows) {
  // The head and the script are joined first, and the one <vod> marker in the head takes the rows.
  return replace_all(std::string(kHead) + kScript, "<vod>", rows);
}

}  // namespace

std::string render_list_page(const std::vector<std::string>& lines, bool local) {
  std::string rows;
  int number = 0;
  std::size_t records = 0;
  for (const std::string& line : lines) {
    // number counts every line, blank ones included, so each link carries the file line number
    // that list_line and list_del expect.
    ++number;
    if (!contains(line, "|")) continue;
    // Rendering stops after kListRecordsKept records; blank lines do not count toward that limit.
    if (++records > kListRecordsKept) break;
    // Each line is decoded for itself: one line from an older install or with a
    // name made on Windows changes no other.
    const std::string stored = local ? parse_local_record(line).name : field(split(line, "|"), 1);
    const std::string title = js_unescape(decode_line(stored));
    const std::string shown = shorten(title, 24);
    // A record whose shortened title is empty gets no row, but it still uses up its line number
    // and counts as a record.
    if (shown.empty()) continue;
    const std::string n = std::to_string(number);
    // The title and the shown text are both HTML-escaped, and n holds only digits, so the unquoted
    // href values stay whole.
    rows += "<tr><td align=left width=95%><a title=\"" + html_escape(title) +
            "\" href=open://" + n + ">·" + html_escape(shown) +
            "</a></td><td width=4% style='display:none'><a href=delk://" + n +
            "><img src=\"i.gif\" alt=\"删除\"></a></td><td>&nbsp;</td></tr>";
  }
  // An empty list, or one with only blank lines, shows the placeholder row instead.
  if (rows.empty()) rows = kEmptyRow;
  return page_of_rows(rows);
}

std::string render_unreadable_page(const std::string& list) {
  return page_of_rows("<tr><td colspan=2 align=center>无法读取文件 " + html_escape(list) +
                      "</td></tr>");
}

std::string page_name_of(const std::string& list) {
  // Any list other than the network list maps to the local page name, which matches the choice
  // made for local in list_page.
  return list == kNetList ? "c.htm" : "f.htm";
}

ListPages::ListPages(std::string app_folder) : folder_(std::move(app_folder)) {}

void ListPages::set_panes(WebPane* net_pane, WebPane* local_pane) {
  net_pane_ = net_pane;
  local_pane_ = local_pane;
}

bool ListPages::list_page(const std::string& list) {
  const std::string list_path = join_path(folder_, list);
  std::vector<std::string> lines;
  std::size_t records = 0;
  const bool readable = read_stored_lines_while(
      list_path,
      [&](std::string&& line) {
        if (contains(line, "|")) ++records;
        lines.push_back(std::move(line));
        // Reading stops once the shown number of records is reached, and blank lines before that
        // point are kept so the numbering still matches the file.
        return records < kListRecordsKept;
      },
      kPageReadBytes);
  if (!readable) {
    // errno is saved before file_exists can change it.
    const int error = errno;
    // A missing list is not reported and gets no page.
    if (!file_exists(list_path)) return false;   // no list: no page
    report_file_trouble(list_path, FileTrouble::Unreadable, error);
  }
  const bool local = list != kNetList;
  const std::string page_path = join_path(folder_, page_name_of(list));
  // A list that cannot be read says so in its pane rather than leave it blank.
  const std::string page = readable ? render_list_page(lines, local) : render_unreadable_page(list);
  if (!write_text_file(page_path, page + "\r\n")) return false;
  ensure_delete_icon();
  // When no pane is set for that list, the page is written but not loaded.
  if (WebPane* pane = local ? local_pane_ : net_pane_) pane->load(page_path);
  return readable;
}

void ListPages::ensure_delete_icon() const {
  const std::string path = join_path(folder_, kDeleteIconName);
  // An existing icon file is never overwritten, whatever it contains.
  if (file_exists(path)) return;
  write_text_file(path, std::string_view(reinterpret_cast<const char*>(delete_icon_gif),
                                         delete_icon_gif_size));
}

}  // namespace morvel

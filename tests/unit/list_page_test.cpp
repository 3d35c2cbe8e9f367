/*
 * Checks render_list_page, which turns list lines into a complete HTML page of rows between a
 * fixed head and a script tail. Also checks ListPages::list_page, which reads a list file, writes
 * that list's page and reloads only that list's pane. Expected pages are built from kHead, kTail
 * and row(), so any change to the page markup must be mirrored in these constants.
 */
#include "parts/lists/list_page.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_web_pane.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::FakeWebPane;
using testing::TempFolder;

const std::string kHead =
    "<html><head><title></title><style type=\"text/css\">*{margin:0;padding:0;border:0px;}"
    "body{overflow:auto;background:#212121;}html{scrollbar-face-color:#2A2929;"
    "scrollbar-highlight-color:#353434;scrollbar-shadow-color:#000000;"
    "scrollbar-3dlight-color:#000000;scrollbar-arrow-color:#515151;"
    "scrollbar-track-color:#1F1D1C;scrollbar-darkshadow-color:#201F1E;}"
    "a:link,a:visited,a:active,a:hover{color:#DBDBDB;text-decoration:none;display:block}"
    "td{padding-left:3px;height:25px;line-height:25px;font-size:12px;border-bottom:1px solid "
    "#161616;color:#DBDBDB;}td img{width:11px;height:11px;margin-top:2px;}</style></head>"
    "<body oncontextmenu=\"return false\" ondragstart=\"return false\"><table id=\"v1\" "
    "width=\"99%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">";
const std::string kTail =
    "</table><div style='dispaly:none' id='vd'></div><script type=\"text/javascript\">\r\n"
    "var obj=document.getElementById(\"v1\");\r\n"
    "var obj1=document.getElementById(\"vd\");\r\n"
    "for(var i=0;i<obj.rows.length;i++){\r\n"
    "obj.rows[i].onmouseover=function(){obj1.style.background=this.style.backgroundColor;"
    "this.style.background='#312D26';this.cells[1].style.display ='block';"
    "this.cells[2].style.display = 'none';}\r\n"
    "obj.rows[i].onmouseout=function(){this.style.background=obj1.style.background;"
    "this.cells[1].style.display = 'none';this.cells[2].style.display = 'block';}}\r\n"
    "</script></body></html>\r\n";

std::string row(int n, const std::string& title, const std::string& shown) {
  const std::string ns = std::to_string(n);
  return "<tr><td align=left width=95%><a title=\"" + title + "\" href=open://" + ns + ">·" +
         shown + "</a></td><td width=4% style='display:none'><a href=delk://" + ns +
         "><img src=\"i.gif\" alt=\"删除\"></a></td><td>&nbsp;</td></tr>";
}

TEST(ListPage, AnEmptyListShowsTheSingleNoRecordsRow) {
  // One empty line and no lines at all both give the placeholder row, in either list format.
  EXPECT_EQ(render_list_page({""}, false),
            kHead + "<tr><td colspan=2 align=center>暂无记录</td></tr>" + kTail);
  EXPECT_EQ(render_list_page({}, true),
            kHead + "<tr><td colspan=2 align=center>暂无记录</td></tr>" + kTail);
}

TEST(ListPage, RowsCarryTheirLineNumbersAndEscapedTitles) {
  // Task titles are percent-decoded, %uXXXX forms included, and then HTML-escaped before they go
  // into the title attribute and the link text.
  const std::vector<std::string> lines = {
      "12|%u4E2D%u6587%20Title|n|a|0|0|0",     // line 1
      "not a record",                          // line 2: no row, number used up
      "13|A%20%3Cb%3E%26%22x%22|n|a|0|0|0",    // line 3: markup in a server title
  };
  EXPECT_EQ(render_list_page(lines, false),
            kHead + row(1, "中文 Title", "中文 Title") +
                row(3, "A &lt;b&gt;&amp;&quot;x&quot;", "A &lt;b&gt;&amp;&quot;x&quot;") + kTail);
}

TEST(ListPage, LocalRowsUseTheNameAndSkipRecordsWithoutOne) {
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += "片";
  // The first record has no name, so it gets no row, and row numbering continues from 2.
  const std::vector<std::string> lines = {"|http://x/y|0", thirty + "|/m/long.mkv|0",
                                          "it's.mkv|/m/it's.mkv|0"};
  EXPECT_EQ(render_list_page(lines, true),
            kHead + row(2, thirty, thirty.substr(0, 11 * 3) + "…") +
                row(3, "it&#39;s.mkv", "it&#39;s.mkv") + kTail);
}

TEST(ListPage, RenderingTheLocalListWritesFhtmAndReloadsOnlyItsPane) {
  TempFolder dir;
  FakeWebPane web3, web4;
  ListPages pages(dir.path());
  pages.set_panes(&web3, &web4);
  dir.write("date_f.dat", "a.mkv|/m/a.mkv|0\r\n");
  ASSERT_TRUE(pages.list_page("date_f.dat"));
  // The written file ends with an extra CRLF after the rendered page.
  EXPECT_EQ(dir.read("f.htm"), kHead + row(1, "a.mkv", "a.mkv") + kTail + "\r\n");
  EXPECT_EQ(dir.read("c.htm"), "");
  EXPECT_EQ(web4.calls, std::vector<std::string>{"load " + dir.file("f.htm")});
  EXPECT_TRUE(web3.calls.empty());
  // Rendering also writes the delete icon that each row's img tag refers to.
  EXPECT_EQ(dir.read("i.gif").substr(0, 6), "GIF89a");

  // With no file to read it returns false and writes no page for that list.
  EXPECT_FALSE(pages.list_page("date.dat"));  // no list file: no page
  EXPECT_EQ(dir.read("c.htm"), "");
}

}  // namespace
}  // namespace morvel

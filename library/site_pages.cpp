/*
 * Builds the site's HTML pages as strings: the home grid with its pager and progress rows, search
 * results, a title's episodes with seasons and watch marks, the narrow side list, a web player,
 * the TV channel list and pane, and the help and featured pages. Each page goes through page(),
 * which wraps a body and one style sheet into a full document. Shown text is escaped with
 * html_escape, and names inside links go through link_title or js_escape. Small embedded scripts
 * poll for late posters and for the progress version, and post clears. in_skin_accent recolors a
 * finished page.
 */
#include "library/site_pages.h"

#include <algorithm>
#include <cmath>

#include "common/js_escape.h"
#include "common/server_address.h"
#include "common/time_fmt.h"
#include "common/utf.h"
#include "library/media_names.h"
#include "library/natural_order.h"
#include "library/web_text.h"

namespace morvel {
namespace {

constexpr const char* kStyle = R"(
:root{--accent:#ff8a00;--accent-soft:#ffb35c;--hover:#312d26;--on:#2a2722}
*{margin:0;padding:0;box-sizing:border-box}
html,body{background:#212121;color:#dbdbdb;font:13px "Noto Sans CJK SC","WenQuanYi Micro Hei",sans-serif}
a{color:#dbdbdb;text-decoration:none}
::-webkit-scrollbar{width:10px;height:10px;background:#1f1d1c}
::-webkit-scrollbar-thumb{background:#3a3838;border-radius:5px}
.bar{display:flex;align-items:center;gap:14px;padding:10px 16px;background:#2a2929;border-bottom:1px solid #161616}
.brand{font-size:16px;color:var(--accent);font-weight:bold}
.dim{color:#8c8c8c}
.bar form{margin-left:auto;display:flex}
.bar input{width:220px;height:28px;padding:0 8px;background:#161616;color:#dbdbdb;border:1px solid #3a3838;border-right:0;outline:0;font:inherit}
.bar button{height:28px;padding:0 14px;background:var(--accent);color:#fff;border:0;font:inherit;cursor:pointer}
.grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(170px,1fr));gap:16px 14px;padding:14px 16px}
.card{display:block}
.card:hover .name{color:var(--accent)}
.poster{position:relative;width:100%;padding-top:56.25%;background:#2f2d2b;border-radius:3px;overflow:hidden}
.poster img,.poster span{position:absolute;left:0;top:0;width:100%;height:100%}
.poster img{object-fit:cover}
.poster span{display:flex;align-items:center;justify-content:center;font-size:40px;color:var(--accent);background:linear-gradient(135deg,#34302b,#1b1a19)}
.name{margin-top:6px;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
.sub{color:#8c8c8c;font-size:12px}
.pager{padding:4px 16px 18px;display:flex;gap:6px;flex-wrap:wrap}
.pager a,.pager b{padding:3px 10px;background:#2a2929;border:1px solid #161616}
.pager b{background:var(--accent);color:#fff;font-weight:normal}
.note{padding:40px 24px;line-height:2;color:#a8a8a8}
.note h2{font-size:18px;color:#dbdbdb;margin-bottom:10px}
.note code{color:var(--accent-soft)}
.head{display:flex;gap:18px;padding:16px}
.head .poster{width:260px;padding-top:146px}
.head h1{font-size:20px;margin-bottom:8px}
.eps{display:grid;grid-template-columns:repeat(auto-fill,minmax(150px,1fr));gap:8px;padding:0 16px 18px}
.ep{display:block;padding:7px 10px;background:#2a2929;border:1px solid #161616;overflow-wrap:anywhere;line-height:1.45}
.ep .sub{display:block}
.ep:hover{border-color:var(--accent);color:var(--accent)}
.ep i{float:right;font-style:normal;color:#8c8c8c;font-size:12px;margin-left:6px}
.sec{padding:10px 16px 0;color:#8c8c8c}
.row{display:grid;grid-auto-flow:column;grid-auto-columns:200px;gap:14px;padding:10px 16px 4px;overflow-x:auto}
.meter{height:3px;margin-top:5px;background:#3a3838}
.meter b{display:block;height:3px;background:var(--accent)}
.ep.seen{color:#8c8c8c}
.ep .mark{color:#6fbf5f;margin-right:4px}
.ep .clear{cursor:pointer;text-decoration:underline}
)";

// The side list, about 200 pixels wide: rows like the history pages.
constexpr const char* kListStyle = R"(
:root{--accent:#ff8a00;--hover:#312d26;--on:#2a2722}
*{margin:0;padding:0}
body{overflow:auto;background:#212121;color:#dbdbdb;font:12px "Noto Sans CJK SC",sans-serif}
.t{padding:6px 4px;color:var(--accent);border-bottom:1px solid #161616;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
a{display:block;height:25px;line-height:25px;padding-left:4px;color:#dbdbdb;text-decoration:none;border-bottom:1px solid #161616;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
a:hover{background:var(--hover)}
a.on{color:var(--accent);background:var(--on)}
)";

// `head` is placed before <title>; the featured page uses it for a refresh meta. Only the title is
// escaped here, so the style and body must already be safe HTML.
std::string page(const std::string& title, const std::string& style, const std::string& body,
                 const std::string& head = "") {
  return "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">" + head + "<title>" +
         html_escape(title) + "</title><style>" + style +
         "</style></head><body oncontextmenu=\"return false\">" + body + "</body></html>";
}

// Decodes the whole name into code points and keeps the first one, so a CJK name gives its full
// first character rather than one byte. An empty name gives "".
std::string first_character(const std::string& name) {
  const std::vector<char32_t> cps = decode_utf8(name);
  std::string out;
  if (!cps.empty()) append_utf8(out, cps.front());
  return out;
}

// `root` leads from the page's folder back to the site's base ("" at the base).
std::string poster(const TitleRow& t, const std::string& root = "") {
  // Only poster == 1 makes an image. 0 makes a letter tile that kPosterWatch keeps polling, and
  // any other value makes a plain letter tile.
  if (t.poster == 1) {
    return "<div class=\"poster\"><img src=\"" + root + "poster/" + std::to_string(t.id) +
           ".jpg\" alt=\"\"></div>";
  }
  // Not tried yet: the page looks for the poster until it is made (see
  // kPosterWatch), so a first run's tiles fill without a reload.
  const std::string watch = t.poster == 0 ? " data-poster=\"" + root + "poster/" +
                                                std::to_string(t.id) + ".jpg\""
                                          : std::string();
  return "<div class=\"poster\"><span" + watch + ">" + html_escape(first_character(t.name)) +
         "</span></div>";
}

// Swaps a letter tile for its poster once the poster can be loaded (every 5 s,
// for at most 10 minutes).
constexpr const char* kPosterWatch = R"(<script>(function(){
var left=[].slice.call(document.querySelectorAll('span[data-poster]')),tries=0;
function look(){
 left=left.filter(function(s){return s.parentNode;});
 if(!left.length||++tries>120)return;
 left.forEach(function(s){var i=new Image();i.alt='';
  i.onload=function(){if(s.parentNode)s.parentNode.replaceChild(i,s);};
  i.src=s.getAttribute('data-poster')+'?try='+tries;});
 setTimeout(look,5000);}
setTimeout(look,5000);})();</script>)";

// What an episode is shown as: its label (an index not scanned since labels
// came has none yet).
const std::string& shown_label(const EpisodeRow& e) { return e.label.empty() ? e.name : e.label; }

// Whether a title's episodes are shown under season headings: when they
// fall under more than one, or under one that is not the first season.
bool has_headings(const std::vector<EpisodeRow>& episodes) {
  // A missing season counts as season 1, the same way episode_before orders it.
  const auto group = [](const EpisodeRow& e) { return e.season == kNoSeason ? 1 : e.season; };
  if (episodes.empty()) return false;
  const int first = group(episodes.front());
  // Headings appear as soon as the first group is not 1: a title whose episodes are all specials
  // (group 0) shows "特别篇".
  if (first != 1) return true;
  return std::any_of(episodes.begin(), episodes.end(),
                     [&](const EpisodeRow& e) { return group(e) != first; });
}

// "第2季", "特别篇", "花絮"; a daily show's seasons are its years.
std::string season_heading(int season) {
  if (season == kExtrasGroup) return "花絮";
  if (season == 0) return "特别篇";
  if (season == kNoSeason) return "其他";
  // Seasons of 1000 and up are read as years: 2019 gives "2019年", and 3 gives "第3季".
  if (season >= 1000) return std::to_string(season) + "年";
  return "第" + std::to_string(season) + "季";
}

// A title's tile, a link to its page.
std::string card(const TitleRow& t, const std::string& root = "") {
  const std::string inner = poster(t, root) + "<div class=\"name\" title=\"" + html_escape(t.name) +
                            "\">" + html_escape(t.name) + "</div><div class=\"sub\">共" +
                            std::to_string(t.episodes) + "集</div>";
  // `root` is placed before both the poster source and the link, so a page in a subfolder (the
  // featured page passes "../../") still reaches the base.
  return "<a class=\"card\" href=\"" + root + "title.htm?id=" + std::to_string(t.id) + "\">" + inner +
         "</a>";
}

std::string search_form(const std::string& text) {
  return "<form action=\"search.htm\" method=\"get\"><input name=\"q\" value=\"" +
         html_escape(text) + "\" placeholder=\"搜索片名或剧集\"><button>搜索</button></form>";
}

std::string bar(const std::string& left, const std::string& search_text) {
  return "<div class=\"bar\"><a class=\"brand\" href=\"./\">我的影视库</a>" + left +
         search_form(search_text) + "</div>";
}

std::string duration_text(double seconds) {
  // A negative (unknown) duration shows nothing. Otherwise it rounds to the nearest second: 59.6
  // becomes "time_fmt(60)".
  if (seconds < 0) return {};
  return time_fmt(static_cast<int>(std::lround(seconds)));
}

std::string pager(int page, int pages) {
  // A single page gets no pager at all.
  if (pages <= 1) return {};
  std::string out = "<div class=\"pager\">";
  auto link = [](int p, const std::string& text) {
    return "<a href=\"./?p=" + std::to_string(p) + "\">" + text + "</a>";
  };
  if (page > 1) out += link(page - 1, "上一页");
  // Shows a window of up to nine numbers around the current page. With 20 pages on page 10, that
  // is 6 to 14, with "1 …" before and "… 20" after. The ellipsis appears only across a real gap:
  // from = 2 shows "1" with no "…".
  const int from = std::max(1, page - 4), to = std::min(pages, page + 4);
  if (from > 1) out += link(1, "1") + (from > 2 ? "<span class=\"dim\">…</span>" : "");
  for (int p = from; p <= to; ++p) {
    out += p == page ? "<b>" + std::to_string(p) + "</b>" : link(p, std::to_string(p));
  }
  if (to < pages) {
    out += (to < pages - 1 ? "<span class=\"dim\">…</span>" : "") +
           link(pages, std::to_string(pages));
  }
  if (page < pages) out += link(page + 1, "下一页");
  return out + "</div>";
}

// How far into the episode, in hundredths, for a progress bar.
int percent_of(const ProgressEntry& place) {
  // An unknown duration (0) gives 0%. The product is taken in long long, and the clamp holds a
  // position past the end at 100: 1800 of 2700 seconds gives 66.
  if (place.duration <= 0) return 0;
  return static_cast<int>(std::clamp<long long>(
      static_cast<long long>(place.position) * 100 / place.duration, 0, 100));
}

std::string meter(int percent) {
  return "<div class=\"meter\"><b style=\"width:" + std::to_string(percent) + "%\"></b></div>";
}

std::string lookup_link(const TitleRow& title, const EpisodeRow& episode) {
  return "rodorad://" + std::to_string(title.id) + "-0-" + std::to_string(episode.index) + "-" +
         link_title(title.name);
}

// A row of places: the title's poster and name, the episode, and for one in
// progress how far (with the time reached).
std::string place_row(const std::string& caption, const std::vector<PlaceRow>& rows,
                      bool show_progress) {
  // An empty list gives no caption either, so the home page shows no empty row.
  if (rows.empty()) return {};
  std::string out = "<div class=\"sec\">" + caption + "</div><div class=\"row\">";
  for (const PlaceRow& r : rows) {
    // The tooltip uses the episode's raw name, while the visible text uses shown_label.
    out += "<a class=\"card\" title=\"" + html_escape(r.title.name + " · " + r.episode.name) +
           "\" href=\"" + html_escape(lookup_link(r.title, r.episode)) + "\">" + poster(r.title) +
           "<div class=\"name\">" + html_escape(r.title.name) + "</div><div class=\"sub name\">" +
           html_escape(shown_label(r.episode)) +
           (show_progress ? " · " + time_fmt(r.place.position) : std::string()) + "</div>" +
           (show_progress ? meter(percent_of(r.place)) : std::string()) + "</a>";
  }
  return out + "</div>";
}

// "标为未看": the person clears an episode's mark (and place), the one way a
// mark goes. The page writes as the program does (its own header; a page of
// another site could not), then shows itself again.
constexpr const char* kClearScript = R"(<script>document.addEventListener("click",function(ev){
var t=ev.target,e=t.getAttribute&&t.getAttribute("data-clear");if(!e)return;
ev.preventDefault();ev.stopPropagation();var x=new XMLHttpRequest();x.open("POST","progress");
x.setRequestHeader("X-Morvel-Client","1");x.onloadend=function(){location.reload();};
x.send("episode="+e+"&position=0&duration=0&event=clear&age=0");},true);</script>)";

// Shows the page again when another screen changed the progress: a small
// question every 5 s.
std::string progress_watch(std::int64_t version) {
  // A negative version leaves the page without the polling script.
  if (version < 0) return {};
  // The version is compared as text, so any difference, up or down, reloads the page. A non-200
  // reply or a network error just schedules the next check.
  return "<script>(function(){var v=\"" + std::to_string(version) +
         "\";function ask(){var x=new XMLHttpRequest();x.open(\"GET\",\"progress/version\");"
         "x.onload=function(){if(x.status==200&&x.responseText!=v){location.reload();return;}"
         "setTimeout(ask,5000);};x.onerror=function(){setTimeout(ask,5000);};x.send();}"
         "setTimeout(ask,5000);})();</script>";
}

}  // namespace

std::string media_address(const std::string& base, const EpisodeRow& episode) {
  // Example: title 4, episode 17, path "a.mkv" give base + "qvod/4/17.mkv". With no extension the
  // dot is left out too.
  const std::string ext = extension_of(episode.path);
  return base + "qvod/" + std::to_string(episode.title_id) + "/" + std::to_string(episode.id) +
         (ext.empty() ? "" : "." + ext);
}

std::string home_page(const HomeView& view) {
  // Rounds up, with at least one page, so an empty library still counts as page 1.
  const int pages = std::max(1, (view.total + kTitlesPerPage - 1) / kTitlesPerPage);
  std::string body = bar("<span class=\"dim\">共 " + std::to_string(view.total) + " 部</span>", "");
  // This note shows whether or not any titles are left, so the listing from the present folders
  // stays explained.
  if (!view.offline.empty()) {
    // An absent folder is not an empty one: say so rather than "no videos".
    std::string folders;
    for (const std::string& f : view.offline) folders += " <code>" + html_escape(f) + "</code>";
    body += "<div class=\"sec\">这些文件夹现在不在（未挂载或已移走），其中的片子暂不显示，"
            "文件夹回来后会照旧出现：" +
            folders + "</div>";
  }
  if (view.total == 0) {
    std::string folders;
    for (const std::string& f : view.folders) {
      // Offline folders are left out of the "put videos here" list; they are already named in the
      // note above.
      const bool away = std::find(view.offline.begin(), view.offline.end(), f) != view.offline.end();
      if (!away) folders += "<br><code>" + html_escape(f) + "</code>";
    }
    // Every listed folder is away, so the page shows the "come back" note instead of the setup
    // help.
    if (folders.empty() && !view.offline.empty()) {
      // Every folder is away: its videos come back with it; nothing to add.
      body += "<div class=\"note\"><h2>片库的文件夹现在都不在</h2>"
              "接上硬盘或挂好共享后，片子几秒内就会照旧出现。</div>";
      return page("影视库", kStyle, body);
    }
    body += "<div class=\"note\"><h2>片库里还没有视频</h2>"
            "把视频放进下面的文件夹：每个子文件夹是一部剧，文件夹里的每个视频是一集；"
            "直接放在文件夹里的同一部剧的各集（如 Show.S01E02.mkv）合成一部，其他视频各成一部。"
            "新加的视频几秒后就会出现在这里。" +
            folders +
            "<br>换成别的文件夹：在 config.dll 的 <code>[Server]</code> 一节写 "
            "<code>Library=/路径一|/路径二</code>。</div>";
    return page("影视库", kStyle, body);
  }
  // The continue-watching and next-up rows show only on the first page. The "全部" caption is added
  // only when one of them is present.
  if (view.page == 1) {
    body += place_row("继续观看", view.continuing, true) + place_row("下一集", view.next_up, false);
    if (!view.continuing.empty() || !view.next_up.empty()) body += "<div class=\"sec\">全部</div>";
  }
  body += "<div class=\"grid\">";
  for (const TitleRow& t : view.titles) body += card(t);
  // Only the pager's current page is clamped to the page count; the grid shows whatever titles the
  // view holds.
  body += "</div>" + pager(std::min(view.page, pages), pages) + kPosterWatch +
          progress_watch(view.progress_version);
  return page("影视库", kStyle, body);
}

std::string search_page(const std::string& text, const SearchResult& result) {
  std::string body = bar("<span class=\"dim\">搜索：" + html_escape(text) + "</span>", text);
  if (result.titles.empty() && result.episodes.empty()) {
    body += "<div class=\"note\">没有找到与「" + html_escape(text) + "」相关的片名或剧集。</div>";
    return page("搜索", kStyle, body);
  }
  if (!result.titles.empty()) {
    body += "<div class=\"sec\">片名</div><div class=\"grid\">";
    for (const TitleRow& t : result.titles) body += card(t);
    // The poster script goes in only when title cards are present; episode links have no tiles.
    body += std::string("</div>") + kPosterWatch;
  }
  if (!result.episodes.empty()) {
    body += "<div class=\"sec\">剧集</div><div class=\"eps\" style=\"padding-top:10px\">";
    for (const auto& [t, e] : result.episodes) {
      body += "<a class=\"ep\" title=\"" + html_escape(t.name + " · " + e.name) +
              "\" href=\"rodorad://" + std::to_string(t.id) + "-0-" + std::to_string(e.index) +
              "-" + link_title(t.name) + "\">" + html_escape(shown_label(e)) +
              "<span class=\"sub\">" + html_escape(t.name) + "</span></a>";
    }
    body += "</div>";
  }
  return page("搜索", kStyle, body);
}

std::string title_page(const TitleRow& title, const std::vector<EpisodeRow>& episodes,
                       const TitlePlaces& places) {
  // The total is shown only when there is at least one episode and every duration is known (not
  // negative).
  double total = 0;
  bool all_known = !episodes.empty();
  for (const EpisodeRow& e : episodes) {
    if (e.duration >= 0) total += e.duration;
    else all_known = false;
  }
  std::string body = bar("", "");
  body += "<div class=\"head\">" + poster(title) + "<div><h1>" + html_escape(title.name) +
          "</h1><div class=\"dim\">共" + std::to_string(episodes.size()) + "集" +
          (all_known ? " · 总时长 " + duration_text(total) : std::string()) +
          "</div><div class=\"dim\" style=\"margin-top:8px\">点击剧集即可播放</div></div></div>";
  // Episodes come in their order, so each season's run together (specials,
  // then extras last); a heading starts each run when there are seasons.
  const bool headings = has_headings(episodes);
  const std::string escaped_title = link_title(title.name);
  // `open` marks an open .eps block. The first episode always opens one. With headings, each
  // change of season from the previous episode closes the block and starts a new one with its
  // heading, so this relies on the episodes arriving grouped by season.
  bool open = false;
  for (std::size_t i = 0; i < episodes.size(); ++i) {
    const EpisodeRow& e = episodes[i];
    if (!open || (headings && e.season != episodes[i - 1].season)) {
      if (open) body += "</div>";
      if (headings) body += "<div class=\"sec season\">" + season_heading(e.season) + "</div>";
      body += "<div class=\"eps\"" + std::string(headings ? " style=\"padding-top:8px\"" : "") +
              ">";
      open = true;
    }
    // Places are keyed by episode id. in_progress needs a position and no watched mark, so a seen
    // episode shows a ✓ and the clear link but never a meter.
    const auto place = places.by_episode.find(e.id);
    const bool seen = place != places.by_episode.end() && place->second.watched;
    const bool going = place != places.by_episode.end() && in_progress(place->second);
    body += std::string("<a class=\"ep") + (seen ? " seen" : "") + "\" title=\"" +
            html_escape(e.name) + "\" href=\"rodorad://" + std::to_string(title.id) + "-0-" +
            std::to_string(e.index) + "-" + escaped_title + "\">" +
            (e.duration >= 0 ? "<i>" + duration_text(e.duration) + "</i>" : "") +
            (seen ? "<span class=\"mark\" title=\"已看完\">✓</span>" : "") +
            html_escape(shown_label(e)) +
            (seen ? "<span class=\"sub clear\" data-clear=\"" + std::to_string(e.id) +
                        "\">标为未看</span>"
                  : std::string()) +
            (going ? "<span class=\"sub\">看到 " + time_fmt(place->second.position) + "</span>" +
                         meter(percent_of(place->second))
                   : std::string()) +
            "</a>";
  }
  if (open) body += "</div>";
  body += progress_watch(places.version);
  // Only seen episodes carry data-clear, and seen needs a place, so the clear script is needed
  // only when some place exists.
  if (!places.by_episode.empty()) body += kClearScript;
  return page(title.name, kStyle, body);
}

std::string episode_list_page(const TitleRow& title, const std::vector<EpisodeRow>& episodes,
                              const std::string& base, int current, int activate) {
  std::string body = "<div class=\"t\" title=\"" + html_escape(title.name) + "\">" +
                     html_escape(title.name) + "</div>";
  const std::string escaped_title = link_title(title.name);
  const bool headings = has_headings(episodes);
  for (const EpisodeRow& e : episodes) {
    // The narrow list has no room for headings: a season leads its label.
    const std::string shown =
        headings && e.season != kNoSeason ? season_heading(e.season) + " " + shown_label(e)
                                          : shown_label(e);
    // Flag "0": the program shows this list again with the new episode marked.
    const std::string link = "dadavu://qvod&&&" + js_escape(media_address(base, e)) + "&&&" +
                             escaped_title + "&&&" + link_title(shown_label(e)) + "&&&" +
                             std::to_string(title.id) + "&&&0&&&" + std::to_string(e.index) +
                             "&&&0";
    body += "<a id=\"e" + std::to_string(e.index) + "\"" +
            (e.index == current ? " class=\"on\"" : "") + " title=\"" + html_escape(e.name) +
            "\" href=\"" + html_escape(link) + "\">·" + html_escape(shown) + "</a>";
  }
  // `activate` wins over `current`: its row is scrolled into view and its link followed at once.
  // Otherwise the current row is only centered.
  if (activate >= 0) {
    body += "<script>var a=document.getElementById(\"e" + std::to_string(activate) +
            "\");if(a){a.scrollIntoView();location.href=a.getAttribute(\"href\");}</script>";
  } else if (current >= 0) {
    body += "<script>var a=document.getElementById(\"e" + std::to_string(current) +
            "\");if(a)a.scrollIntoView({block:\"center\"});</script>";
  }
  return page(title.name, kListStyle, body);
}

std::string web_player_page(const std::string& address) {
  const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
  if (!web) {
    return page("播放", kStyle, "<div class=\"note\">无法播放这个地址。</div>");
  }
  return page("播放", std::string(kStyle) + "html,body{height:100%;background:#000}"
                  "video{width:100%;height:100%;display:block;background:#000}",
              "<video id=\"v\" src=\"" + html_escape(address) +
                  "\" autoplay controls></video><script>document.getElementById(\"v\")"
                  ".addEventListener(\"ended\",function(){location.href=" +
                  js_string(kEndSignal) + ";});</script>");
}

std::string tv_list_page(const std::vector<TvChannel>& channels, std::size_t page_number) {
  std::string body = "<div class=\"t\">电视频道</div>";
  if (channels.empty()) body += "<div style=\"padding:8px 4px;color:#8c8c8c\">暂无频道</div>";
  // Rounds up. A page_number past the end shows the last page. With no channels, pages is 0, shown
  // is 0 and the loop is empty.
  const std::size_t pages = (channels.size() + kTvChannelsPerPage - 1) / kTvChannelsPerPage;
  const std::size_t shown = pages == 0 ? 0 : std::min(page_number, pages - 1);
  const std::size_t first = shown * kTvChannelsPerPage;
  const std::size_t end = std::min(channels.size(), first + kTvChannelsPerPage);
  const auto page_link = [](std::size_t n, const char* caption) {
    return "<a href=\"list.htm?p=" + std::to_string(n) + "\">" + caption + "</a>";
  };
  if (shown > 0) body += page_link(shown - 1, "上一页");
  for (std::size_t i = first; i < end; ++i) {
    // The channel link carries the index into the whole list, not the position on this page.
    body += "<a href=\"devur://" + std::to_string(i) + "\" title=\"" +
            html_escape(channels[i].name) + "\">·" + html_escape(channels[i].name) + "</a>";
  }
  if (shown + 1 < pages) body += page_link(shown + 1, "下一页");
  return page("电视频道", kListStyle, body);
}

// A channel that cannot be played (no answer, refused, not a stream) says so
// in the pane instead of leaving it black; one that sends nothing for 20 s
// says so too, and its picture comes back if it starts after all.
constexpr const char* kChannelWatch = R"(<script>(function(){
var v=document.getElementById("v"),f=document.getElementById("f"),m=document.getElementById("m");
function fail(text){m.textContent=text;v.style.display="none";f.style.display="block";}
v.addEventListener("error",function(){fail("无法播放这个频道：地址打不开，或不是能播放的视频流。");});
var wait=setTimeout(function(){if(v.readyState<2)fail("这个频道没有信号（20 秒内没有收到画面）。");},20000);
v.addEventListener("playing",function(){clearTimeout(wait);f.style.display="none";v.style.display="block";});
})();</script>)";

std::string tv_channel_page(const TvChannel& channel) {
  return page(channel.name, std::string(kStyle) + "html,body{height:100%;background:#000}"
                  "video{width:100%;height:100%;display:block;background:#000}"
                  "#f{display:none;padding:60px 24px;text-align:center;line-height:2;color:#a8a8a8}"
                  "#f b{display:block;font-size:16px;color:#dbdbdb}",
              "<video id=\"v\" src=\"" + html_escape(channel.address) +
                  "\" autoplay controls title=\"" + html_escape(channel.name) +
                  "\"></video><div id=\"f\"><b>" + html_escape(channel.name) +
                  "</b><span id=\"m\"></span></div>" + kChannelWatch);
}

std::string tv_help_page(bool has_channels, const std::string& playlist) {
  if (has_channels) {
    return page("电视直播", kStyle,
                "<div class=\"note\"><h2>电视直播</h2>从右侧列表选择一个频道开始观看。</div>");
  }
  return page("电视直播", kStyle,
              "<div class=\"note\"><h2>还没有电视频道</h2>"
              "把 M3U 播放列表保存为<br><code>" + html_escape(playlist) +
              "</code><br>或在 config.dll 的 <code>[Server]</code> 一节写 "
              "<code>Tv=/播放列表的路径.m3u</code>。<br>列表里每个 http(s) 地址是一个频道，"
              "名字取自它前面的 <code>#EXTINF:-1,频道名</code> 行。</div>");
}

std::string featured_page(const std::vector<TitleRow>& recent) {
  std::string body = "<div class=\"bar\"><span class=\"brand\">最近添加</span>"
                     "<span class=\"dim\">点击打开，在「影视库」中播放</span></div>";
  if (recent.empty()) {
    body += "<div class=\"note\">片库里还没有视频。</div>";
  } else {
    body += "<div class=\"grid\">";
    // A tile opens its title in the catalog (the window takes the link).
    for (const TitleRow& t : recent) body += card(t, "../../");  // js/ads/
    body += "</div>";
  }
  // Its pane loads it once, when the window opens: new titles and posters
  // show within a minute.
  return page("精彩推荐", kStyle, body, "<meta http-equiv=\"refresh\" content=\"60\">");
}

std::string in_skin_accent(std::string page, int skin) {
  // Only skin 1 is recolored. The style goes just before </head>, after the page's own sheet, so
  // its :root variables override the accent colors. A page without </head> comes back unchanged.
  if (skin != 1) return page;
  const std::size_t head_end = page.find("</head>");
  if (head_end == std::string::npos) return page;
  page.insert(head_end, "<style>:root{--accent:#5db0ff;--accent-soft:#8fd0ff;--hover:#26303d;"
                        "--on:#222a35}</style>");
  return page;
}

// An empty page in the site's background color, with no title and no body.
std::string quiet_page() { return page("", "html,body{margin:0;background:#212121}", ""); }

}  // namespace morvel

/*
 * Reads a media file's path into a ReadName: the series or film name, season, episode range, part,
 * year, and flags for specials, extras, samples and daily shows. The file's stem is split into
 * lower-cased tokens, each carrying the separators before it. read_stem walks those tokens once
 * and records each recognized piece as a Mark of byte offsets into the stem. The name is the text
 * from the first name token up to the earliest mark after it, and the episode's own name runs from
 * the episode's end to the next mark. read_name then walks the enclosing folders from the
 * innermost out, taking extras and season folders as flags and the first other folder as the
 * series when the file gave none.
 */
#include "library/name_reading.h"

#include <algorithm>
#include <array>
#include <vector>

#include "library/media_names.h"

namespace morvel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Only ASCII capitals change, so UTF-8 sequences pass through byte for byte and offsets found in a
// lowered copy still match the original text.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}
// Empty text is not all digits, so a check of a suffix such as "s" with nothing after it fails.
bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), is_digit);
}
// Callers pass digit-only text. Counting at most six digits keeps the value within int, and
// "1234567" reads as 123456.
int number_of(std::string_view s) {  // digits only, at most 6 counted
  int v = 0;
  for (std::size_t i = 0; i < s.size() && i < 6; ++i) v = v * 10 + (s[i] - '0');
  return v;
}
// substr clamps to the string's length, so a prefix longer than s simply compares unequal.
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Characters beyond ASCII that part words: wide brackets, spaces and commas.
constexpr std::array<std::string_view, 13> kWideSeparators = {
    "【", "】", "［", "］", "「", "」", "（", "）", "《", "》", "　", "，", "、"};
// Only square brackets change the bracket depth; parentheses and other wide marks still part words
// but never make a token bracketed.
bool opens(std::string_view s) { return s == "[" || s == "【" || s == "［"; }
bool closes(std::string_view s) { return s == "]" || s == "】" || s == "］"; }

// The separator starting at i, or "" when a word character is there. Words
// joined by "-" are read apart ("Foo-S01E01", "720p-sample"); names keep
// theirs, as they are cut from the text itself.
std::string_view separator_at(std::string_view s, std::size_t i) {
  // ASCII separators are one byte each; wide separators are matched as whole UTF-8 sequences, and
  // the returned view's size tells the caller how far to move.
  static constexpr std::string_view kAscii = " ._()[]{},+~-";
  const char c = s[i];
  if (kAscii.find(c) != std::string_view::npos) return s.substr(i, 1);
  for (std::string_view w : kWideSeparators) {
    if (s.substr(i, w.size()) == w) return w;
  }
  return {};
}

// A word of the stem: begin and end are byte offsets into the text given to tokenize, which is
// what later marks and name cuts are measured against.
struct Token {
  std::size_t begin = 0, end = 0;
  std::string text;   // lower case
  // Holds every separator since the previous word, so in "Show - 05" the token "05" has sep " - ",
  // and the first token holds any leading separators.
  std::string sep;    // the separators before it
  bool bracketed = false;
};

// Splits s into words, tracking square-bracket depth so that words inside brackets are flagged.
// For "[Grp] Show - 05" it yields grp (bracketed, sep "["), show (sep "] ") and 05 (sep " - "). A
// closing bracket never drives the depth below zero.
std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  std::string sep;
  int depth = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::string_view cut = separator_at(s, i);
    if (!cut.empty()) {
      if (opens(cut)) ++depth;
      if (closes(cut) && depth > 0) --depth;
      sep += cut;
      i += cut.size();
      continue;
    }
    Token t;
    t.begin = i;
    while (i < s.size() && separator_at(s, i).empty()) ++i;
    t.end = i;
    t.text = lowered(s.substr(t.begin, t.end - t.begin));
    t.sep = sep;
    t.bracketed = depth > 0;
    sep.clear();
    out.push_back(std::move(t));
  }
  return out;
}

// Release noise that cuts a name wherever it stands (after the name's first word).
bool strong_noise(const std::string& t) {
  // ASCII words must equal the whole token, while the Chinese words below match anywhere inside
  // it.
  static constexpr std::string_view kWords[] = {
      "hdtv", "pdtv", "dsr", "tvrip", "webrip", "webdl", "hdrip", "bluray",
      "bdrip", "brrip", "bdremux", "remux", "dvdrip", "dvdscr", "hddvd", "hdcam", "telesync",
      "blu", "x264", "x265", "h264", "h265", "hevc", "avc", "xvid", "divx", "10bit", "8bit", "hi10p",
      "hdr10", "dovi", "aac", "aac2", "ac3", "dts", "truehd", "atmos", "flac", "eac3",
      "ddp", "ddp5", "dd5", "amzn", "dsnp", "atvp", "hmax", "uhd"};
  if (std::find(std::begin(kWords), std::end(kWords), t) != std::end(kWords)) return true;
  // Chinese release words come glued together ("国语中英双字").
  static constexpr std::string_view kChinese[] = {"中字", "国语", "粤语", "双语", "中英",
                                                  "双字", "简体", "繁体", "简繁", "高清",
                                                  "蓝光", "字幕"};
  for (std::string_view w : kChinese) {
    if (t.find(w) != std::string::npos) return true;
  }
  // Resolutions: 720p, 1080i, 4k, 1920x1080.
  if (t.size() >= 4 && t.size() <= 6 && (t.back() == 'p' || t.back() == 'i') &&
      all_digits(std::string_view(t).substr(0, t.size() - 1))) {
    return true;
  }
  if (t == "4k" || t == "8k") return true;
  // Width x height needs at least three digits before the x and three after it, so "1920x1080" is
  // noise while "1x02" is left for cross_word.
  const std::size_t x = t.find('x');
  if (x != std::string::npos && x >= 3 && all_digits(std::string_view(t).substr(0, x)) &&
      all_digits(std::string_view(t).substr(x + 1)) && t.size() - x > 3) {
    return true;
  }
  // "全" takes three bytes in UTF-8, so size above 3 requires more text after it, as in "全24集".
  return starts_with(t, "全") && t.size() > 3 && (t.find("集") != std::string::npos);
}

// Words that are noise only beside other noise or after a number: they are
// words of names too ("The Internal", "Extended Family").
bool weak_noise(const std::string& t) {
  static constexpr std::string_view kWords[] = {
      "web", "dl", "dvd", "proper", "repack", "rerip", "internal", "limited", "extended", "unrated",
      "uncut", "remastered", "directors", "dc", "complete", "multi", "multisub", "subbed", "dubbed",
      "dual", "subs", "nf", "hulu", "itunes", "bd", "hd", "fhd", "chs", "cht", "big5", "字幕", "超清"};
  return std::find(std::begin(kWords), std::end(kWords), t) != std::end(kWords);
}

// Eight hex digits inside brackets; the text is already lower case, so only a to f need checking.
bool crc(const Token& t) {  // [ABCD1234]
  return t.bracketed && t.text.size() == 8 &&
         std::all_of(t.text.begin(), t.text.end(),
                     [](char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); });
}

bool year_like(const std::string& t) {
  if (t.size() != 4 || !all_digits(t)) return false;
  const int y = number_of(t);
  return y >= 1900 && y <= 2099;
}

// "12", "12v2" (a fansub's second version): the number, else -1.
int plain_episode(const std::string& t, std::size_t most_digits) {
  std::size_t n = 0;
  while (n < t.size() && is_digit(t[n])) ++n;
  if (n == 0 || n > most_digits) return -1;
  if (n == t.size()) return number_of(t);
  if (t[n] == 'v' && n + 1 < t.size() && all_digits(std::string_view(t).substr(n + 1))) {
    return number_of(std::string_view(t).substr(0, n));
  }
  return -1;
}

// "<prefix><digits>" ("e02", "ep12", "sp1", "cd2"): the number, else -1.
int prefixed(const std::string& t, std::string_view prefix) {
  if (!starts_with(t, prefix) || t.size() == prefix.size()) return -1;
  const std::string_view rest = std::string_view(t).substr(prefix.size());
  return all_digits(rest) && rest.size() <= 4 ? number_of(rest) : -1;
}

// Chinese numerals and digits (full-width too) as UTF-8.
struct Numeral {
  std::string_view text;
  int value;  // 0..9 digits; 10, 100, 1000 units
};
constexpr std::array<Numeral, 25> kNumerals = {{
    {"零", 0}, {"〇", 0}, {"一", 1}, {"二", 2}, {"两", 2}, {"三", 3}, {"四", 4}, {"五", 5},
    {"六", 6}, {"七", 7}, {"八", 8}, {"九", 9}, {"十", 10}, {"百", 100}, {"千", 1000},
    {"０", 0}, {"１", 1}, {"２", 2}, {"３", 3}, {"４", 4}, {"５", 5}, {"６", 6}, {"７", 7},
    {"８", 8}, {"９", 9},
}};

// The number written at i (Arabic digits, or Chinese numerals); i moves past it.
int number_at(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  if (i < s.size() && is_digit(s[i])) {
    while (i < s.size() && is_digit(s[i])) ++i;
    return i - start <= 6 ? number_of(s.substr(start, i - start)) : -1;
  }
  int total = 0, digit = -1;
  bool any = false, full_width = false;
  for (;;) {
    const Numeral* found = nullptr;
    for (const Numeral& n : kNumerals) {
      if (s.substr(i, n.text.size()) == n.text) {
        found = &n;
        break;
      }
    }
    if (!found) break;
    any = true;
    i += found->text.size();
    // Full-width digits build their number by position, as Arabic digits do: "１２" reads as 12.
    if (found->text.size() == 3 && found->text[0] == '\xef') {  // full-width digit
      full_width = true;
      digit = digit < 0 ? found->value : digit * 10 + found->value;
      continue;
    }
    if (found->value >= 10) {
      total += (digit < 0 ? 1 : digit) * found->value;
      digit = -1;
    } else {
      digit = full_width ? digit * 10 + found->value : found->value;
    }
  }
  // -1 is the only value that means no number; a written zero reads as 0.
  if (!any) return -1;
  return total + (digit < 0 ? 0 : digit);
}

// A place in the name where something read begins and ends.
struct Mark {
  std::size_t begin = 0, end = 0;
};

// The result of reading one stem. The marks list every span that was recognized, and only the
// earliest one after name_begin ends the name.
struct StemReading {
  ReadName read;
  std::size_t name_begin = 0;     // where the series or film name starts
  std::size_t name_end = 0;       // where it ends: the first mark
  // Stays npos until set_episode or read_chinese records an episode, and own_name reads nothing
  // while it does.
  std::size_t episode_end = std::string::npos;  // after the episode's number
  std::vector<Mark> marks;
  // Kept apart from marks so that a part read before the episode can be dropped again at the end
  // of read_stem.
  Mark part;  // where a part was read
};

// Skips spaces, then moves j past the first listed word found there. When none matches, j is left
// after the spaces, and the next call starts from that point.
bool chinese_after(std::string_view s, std::size_t& j, std::initializer_list<std::string_view> words) {
  while (j < s.size() && s[j] == ' ') ++j;
  for (std::string_view w : words) {
    if (s.substr(j, w.size()) == w) {
      j += w.size();
      return true;
    }
  }
  return false;
}

// "第二季", "第12集", "第1-2集": seasons and episodes written the Chinese way.
void read_chinese(std::string_view s, StemReading& out) {
  static constexpr std::string_view kBefore = "第";
  for (std::size_t at = s.find(kBefore); at != std::string_view::npos;
       at = s.find(kBefore, at + 1)) {
    std::size_t j = at + kBefore.size();
    while (j < s.size() && s[j] == ' ') ++j;
    const int first = number_at(s, j);
    if (first < 0) continue;
    int last = first;
    if (j < s.size() && (s[j] == '-' || s[j] == '~')) {
      std::size_t k = j + 1;
      const int second = number_at(s, k);
      if (second >= first) {
        last = second;
        j = k;
      }
    }
    std::size_t end = j;
    if (chinese_after(s, end, {"季", "部"})) {
      if (out.read.season < 0) out.read.season = first;
      out.marks.push_back({at, end});
    } else if (chinese_after(s, end, {"集", "话", "話", "回", "期"})) {
      if (out.read.episode < 0) {
        out.read.episode = first;
        out.read.last_episode = last;
        out.episode_end = end;
      }
      out.marks.push_back({at, end});
    }
  }
  // These words count wherever they stand in the stem; only their first occurrence is marked.
  for (std::string_view w : {"特别篇", "番外", "特典"}) {
    if (const std::size_t at = s.find(w); at != std::string_view::npos) {
      out.read.special = true;
      out.marks.push_back({at, at + w.size()});
    }
  }
  for (std::string_view w : {"花絮", "预告"}) {
    if (const std::size_t at = s.find(w); at != std::string_view::npos) {
      out.read.extra = true;
      out.marks.push_back({at, at + w.size()});
    }
  }
}

// A leading "[group]" (or "【group】") is a release group's tag when a name
// follows it outside numbers and noise.
std::size_t first_name_token(const std::vector<Token>& t) {
  std::size_t i = 0;
  if (!t.empty() && t[0].bracketed) {
    // The tag's words: those before a bracket closes.
    const auto bracket_between = [](const std::string& sep) {
      for (std::string_view b : {"[", "]", "【", "】", "［", "］"}) {
        if (sep.find(b) != std::string::npos) return true;
      }
      return false;
    };
    std::size_t after = 1;
    while (after < t.size() && t[after].bracketed && !bracket_between(t[after].sep)) ++after;
    for (std::size_t k = after; k < t.size(); ++k) {
      if (!all_digits(t[k].text) && !strong_noise(t[k].text) && !weak_noise(t[k].text)) {
        i = after;
        break;
      }
    }
  }
  // Site prefixes: "www.Site.com - Name".
  if (i < t.size() && t[i].text == "www") {
    ++i;
    while (i < t.size() && t[i].sep == ".") ++i;
  }
  return i;
}

// The first episode read wins; later calls change nothing and add no mark. last is raised to first
// when lower, and episode_end is where the closing token ends.
void set_episode(StemReading& out, int first, int last, const Token& from, const Token& to) {
  if (out.read.episode >= 0) return;
  out.read.episode = first;
  out.read.last_episode = std::max(first, last);
  out.episode_end = to.end;
  out.marks.push_back({from.begin, to.end});
}

// "-E03", "E03", "-03", "x03" right after an episode number: the range's end.
int range_end(const std::vector<Token>& t, std::size_t& i, int first) {
  int last = first;
  while (i + 1 < t.size() && t[i + 1].sep == "-") {
    const std::string& n = t[i + 1].text;
    int v = prefixed(n, "e");
    if (v < 0) v = prefixed(n, "ep");
    // A bare number here is limited to three digits, so a "-2019" after an episode is not read as
    // its end.
    if (v < 0 && all_digits(n) && n.size() <= 3) v = number_of(n);
    if (v < 0) {
      const std::size_t x = n.find('x');
      if (x != std::string::npos && x > 0 && x <= 2 && all_digits(n.substr(0, x))) {
        v = plain_episode(n.substr(x + 1), 3);
      }
    }
    if (v <= last) break;
    last = v;
    ++i;
  }
  return last;
}

// "s01e02e03", "s1e2": season and episodes glued in one word; false otherwise.
bool season_episode_word(const std::string& w, int& season, int& first, int& last) {
  if (w.size() < 4 || w[0] != 's') return false;
  std::size_t j = 1;
  while (j < w.size() && is_digit(w[j])) ++j;
  if (j == 1 || j > 5 || j >= w.size() || (w[j] != 'e' && w[j] != 'x')) return false;
  season = number_of(std::string_view(w).substr(1, j - 1));
  first = last = -1;
  while (j < w.size() && (w[j] == 'e' || w[j] == 'x')) {
    if (w[j] == 'x' && j + 1 < w.size() && w[j + 1] == 'e') ++j;  // "S01xE02"
    std::size_t k = j + 1;
    while (k < w.size() && is_digit(w[k])) ++k;
    if (k == j + 1) return false;
    const int v = number_of(std::string_view(w).substr(j + 1, k - j - 1));
    if (first < 0) first = v;
    last = v;
    j = k;
    if (j < w.size() && w[j] == '-') ++j;
  }
  return j == w.size() && first >= 0;
}

// "1x02", "02x03x04": false otherwise (and for resolutions like 1920x1080).
bool cross_word(const std::string& w, int& season, int& first, int& last) {
  const std::size_t x = w.find('x');
  if (x == std::string::npos || x == 0 || (x > 2 && !(x == 4 && year_like(w.substr(0, 4)))) ||
      !all_digits(w.substr(0, x))) {
    return false;
  }
  season = number_of(w.substr(0, x));
  first = last = -1;
  std::size_t j = x;
  while (j < w.size() && w[j] == 'x') {
    std::size_t k = j + 1;
    while (k < w.size() && is_digit(w[k])) ++k;
    if (k == j + 1 || k - j - 1 > 3) return false;
    const int v = number_of(w.substr(j + 1, k - j - 1));
    if (first < 0) first = v;
    last = v;
    j = k;
  }
  return j == w.size();
}

bool season_word(const std::string& w) {
  return w == "season" || w == "series" || w == "saison" || w == "staffel" || w == "temporada" ||
         w == "stagione" || w == "seizoen";
}

// Three digit tokens, each joined to the one before by a single separator character. The year may
// come first (2021.03.14) or last, in which case the order is read as day, month, year
// (14.03.2021). Month must be 1 to 12 and day 1 to 31.
bool date_parts(const std::vector<Token>& t, std::size_t i, int& y, int& m, int& d) {
  if (i + 2 >= t.size()) return false;
  const std::string &a = t[i].text, &b = t[i + 1].text, &c = t[i + 2].text;
  if (!all_digits(a) || !all_digits(b) || !all_digits(c)) return false;
  if (t[i + 1].sep.size() != 1 || t[i + 2].sep.size() != 1) return false;
  if (year_like(a) && b.size() == 2 && c.size() == 2) {
    y = number_of(a), m = number_of(b), d = number_of(c);
  } else if (year_like(c) && a.size() == 2 && b.size() == 2) {
    y = number_of(c), m = number_of(b), d = number_of(a);
  } else {
    return false;
  }
  return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// The branches are tried in order for each token, and a recognized token is marked before moving
// on. The order matters: glued season-episode words come before a bare "s01", and noise comes
// before absolute numbers. first holds back most readings for the name's opening word.
StemReading read_stem(std::string_view s, bool in_folder) {
  StemReading out;
  ReadName& r = out.read;
  read_chinese(s, out);
  const std::vector<Token> t = tokenize(s);
  const std::size_t start = first_name_token(t);
  out.name_begin = start < t.size() ? t[start].begin : s.size();
  bool noise_seen = false;
  for (std::size_t i = start; i < t.size(); ++i) {
    const std::string& w = t[i].text;
    const bool first = i == start;
    int season = -1, e1 = -1, e2 = -1;
    int y = 0, m = 0, d = 0;
    if (season_episode_word(w, season, e1, e2) || cross_word(w, season, e1, e2)) {
      const std::size_t from = i;
      // range_end starts from the word's last episode, so "S01E01E02-E03" extends to 3.
      e2 = std::max(e2, range_end(t, i, e2));
      if (r.season < 0) r.season = season;
      set_episode(out, e1, e2, t[from], t[i]);
      continue;
    }
    // When no episode word follows, a lone season is marked, except for the first token of a file
    // inside a folder, which falls through and can become the name.
    if (w.size() >= 2 && w.size() <= 5 && w[0] == 's' && all_digits(w.substr(1))) {
      // "S01" then "E02" as the next word ("s01.e02"), or a season alone ("Show.S01.720p").
      const int v = number_of(w.substr(1));
      if (i + 1 < t.size()) {
        int n = prefixed(t[i + 1].text, "e");
        if (n < 0) n = prefixed(t[i + 1].text, "ep");
        if (n >= 0) {
          if (r.season < 0) r.season = v;
          std::size_t to = i + 1;
          const int last = range_end(t, to, n);
          set_episode(out, n, last, t[i], t[to]);
          i = to;
          continue;
        }
      }
      if (!first || !in_folder) {
        if (r.season < 0) r.season = v;
        out.marks.push_back({t[i].begin, t[i].end});
        continue;
      }
    }
    if (season_word(w) && i + 1 < t.size() && all_digits(t[i + 1].text)) {
      if (r.season < 0) r.season = number_of(t[i + 1].text);
      out.marks.push_back({t[i].begin, t[i + 1].end});
      ++i;
      continue;
    }
    // "Episode 12" or "ep 3v2": the number must be the next token.
    if ((w == "episode" || w == "ep" || w == "e") && i + 1 < t.size() &&
        plain_episode(t[i + 1].text, 4) >= 0) {
      const std::size_t from = i++;
      const int n = plain_episode(t[i].text, 4);
      // The number's own token ends the episode's mark; the range read after
      // it only moves i past the rest.
      const std::size_t at = i;
      const int last = range_end(t, i, n);
      set_episode(out, n, last, t[from], t[at]);
      continue;
    }
    // n first tries "ep" and then "e". The first token counts as an episode only while no episode
    // has been read yet, for example by read_chinese.
    if (int n = prefixed(w, "ep"); n >= 0 || (n = prefixed(w, "e")) >= 0) {
      if (!first || r.episode < 0) {
        const std::size_t at = i;
        const int last = range_end(t, i, n);
        set_episode(out, n, last, t[at], t[at]);
        continue;
      }
    }
    // A bare "sp", "ova" or "oad" may take its number from the next token of at most three digits;
    // the mark then covers the token i rests on.
    if (int n = prefixed(w, "sp"); n >= 0 || w == "sp" || w == "ova" || w == "oad" ||
                                   (n = prefixed(w, "ova")) >= 0) {
      if (!first) {
        r.special = true;
        if (n < 0 && i + 1 < t.size() && all_digits(t[i + 1].text) && t[i + 1].text.size() <= 3) {
          n = number_of(t[++i].text);
        }
        if (n >= 0) set_episode(out, n, n, t[i], t[i]);
        out.marks.push_back({t[i].begin, t[i].end});
        continue;
      }
    }
    if (w == "special" || w == "specials") {
      // After the number it is the episode's name ("S00E01 Christmas Special").
      if (!first && r.episode < 0) {
        r.special = true;
        out.marks.push_back({t[i].begin, t[i].end});
        continue;
      }
    }
    // "Part 2", "CD 1": the number token has at most two digits, and both tokens form the part's
    // span.
    if (int n = -1; (w == "part" || w == "pt" || w == "cd" || w == "disc" || w == "disk") &&
                    i + 1 < t.size() && (n = plain_episode(t[i + 1].text, 2)) >= 0) {
      if (!first) {
        r.part = n;
        out.part = {t[i].begin, t[i + 1].end};
        out.marks.push_back(out.part);
        ++i;
        continue;
      }
    }
    // Glued forms such as "part2" and "cd1"; a zero part is not taken.
    if (int n = -1; !first && ((n = prefixed(w, "part")) > 0 || (n = prefixed(w, "pt")) > 0 ||
                               (n = prefixed(w, "cd")) > 0 || (n = prefixed(w, "disc")) > 0)) {
      r.part = n;
      out.part = {t[i].begin, t[i].end};
      out.marks.push_back(out.part);
      continue;
    }
    // A first token counts only when it is the stem's only word, as in a file named "sample".
    if (w == "sample" || w == "trailer" || w == "featurette" || w == "teaser") {
      if (!first || t.size() == 1) {
        r.extra = true;
        if (w == "sample") r.sample = true;
        out.marks.push_back({t[i].begin, t[i].end});
        continue;
      }
    }
    // "2021.03.14" sets season 2021 and episode 314, which episode_label splits back into a month
    // and a day. The season is set here even when one was read before.
    if (!first && date_parts(t, i, y, m, d)) {
      r.daily = true;
      r.season = y;
      if (r.episode < 0) set_episode(out, m * 100 + d, m * 100 + d, t[i], t[i + 2]);
      if (!r.year) r.year = y;
      i += 2;
      continue;
    }
    // A year followed by another is a name's ("Blade Runner 2049 2017").
    if (!first && year_like(w) && !(i + 1 < t.size() && year_like(t[i + 1].text))) {
      if (!r.year) r.year = number_of(w);
      out.marks.push_back({t[i].begin, t[i].end});
      continue;
    }
    // "h.264" splits into "h" and "264"; only "h" is marked, and the noise flag keeps "264" from
    // being read as an episode.
    if (!first && (strong_noise(w) || crc(t[i]) ||
                   (w == "h" && i + 1 < t.size() && (t[i + 1].text == "264" ||
                                                     t[i + 1].text == "265")))) {
      noise_seen = true;
      out.marks.push_back({t[i].begin, t[i].end});
      continue;
    }
    // Weak words count only after other noise, after a season, episode or year, or just before
    // another noise word.
    if (!first && weak_noise(w) &&
        (noise_seen || r.episode >= 0 || r.season >= 0 || r.year ||
         (i + 1 < t.size() && (strong_noise(t[i + 1].text) || weak_noise(t[i + 1].text))))) {
      out.marks.push_back({t[i].begin, t[i].end});
      continue;
    }
    // Absolute numbers: "Show - 05", "[05]", "05 - Name" (a name of a number
    // first), "仙剑 12" inside a folder.
    if (r.episode < 0 && !noise_seen) {
      // Needs both a dash and a space before the number, as in "Show - 05"; a plain space is not
      // enough.
      const bool dash = t[i].sep.find('-') != std::string::npos &&
                        t[i].sep.find(' ') != std::string::npos;
      // A year-like word gets a limit of zero digits, so it is never read as an episode.
      const int n = plain_episode(w, year_like(w) ? 0 : 4);
      // "三体-01": two or three digits joined by "-" at the end of a name.
      const bool joined = t[i].sep == "-" && i + 1 == t.size() && w.size() >= 2 && w.size() <= 3;
      if (n >= 0 && !first && (dash || joined || (t[i].bracketed && w.size() <= 4))) {
        const std::size_t at = i;
        const int last = range_end(t, i, n);
        set_episode(out, n, last, t[at], t[at]);
        continue;
      }
      // A number first, unless a film's ("300 (2006)").
      if (n >= 0 && first && w.size() <= 3 && in_folder &&
          !(i + 1 < t.size() && year_like(t[i + 1].text))) {
        const std::size_t at = i;
        const int last = range_end(t, i, n);
        set_episode(out, n, last, t[at], t[at]);
        continue;
      }
    }
  }
  // A number at the end of a name inside a series folder ("仙剑 12.mp4").
  if (in_folder && r.episode < 0 && !r.daily) {
    // Walks back over trailing tokens that begin inside a mark, and stops before the first name
    // token so that at least one name word remains. "仙剑 12" reaches "12" and reads episode 12.
    std::size_t i = t.size();
    while (i > start + 1 && std::any_of(out.marks.begin(), out.marks.end(), [&](const Mark& m) {
             return m.begin <= t[i - 1].begin && t[i - 1].begin < m.end;
           })) {
      --i;
    }
    if (i > start + 1) {
      const int n = plain_episode(t[i - 1].text, 3);
      if (n >= 0) set_episode(out, n, n, t[i - 1], t[i - 1]);
    }
  }
  // A part before the episode's number is the series' ("LA X, Pt. 1_s06e32").
  if (r.part > 0 && out.episode_end != std::string::npos && out.part.end < out.episode_end) {
    r.part = 0;
    out.marks.erase(std::remove_if(out.marks.begin(), out.marks.end(),
                                   [&](const Mark& m) {
                                     return m.begin == out.part.begin && m.end == out.part.end;
                                   }),
                    out.marks.end());
  }
  out.name_end = s.size();
  // Marks before name_begin, such as those inside a skipped group tag, do not end the name.
  for (const Mark& m : out.marks) {
    if (m.begin >= out.name_begin) out.name_end = std::min(out.name_end, m.begin);
  }
  if (r.season == 0) r.special = true;
  return out;
}

// The text between two places as a name: dots and underscores read as
// spaces (dots of initials like "S.H.I.E.L.D" kept), brackets dropped,
// separators trimmed from both ends.
std::string clean_text(std::string_view s) {
  std::string out;
  const bool dotted = s.find(' ') == std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '_') c = ' ';
    if (c == '.') {
      const bool initial = i >= 1 && is_letter(s[i - 1]) && (i < 2 || !is_letter(s[i - 2])) &&
                           (i + 2 >= s.size() || s[i + 2] == '.');
      if (!initial && (dotted || i + 1 >= s.size() || s[i + 1] != ' ')) c = ' ';
    }
    if (c == '[' || c == ']' || c == '{' || c == '}') c = ' ';
    bool wide = false;
    for (std::string_view w : kWideSeparators) {
      // Wide separators other than the full-width parentheses become one space; those parentheses
      // are copied as they are.
      if (s.substr(i, w.size()) == w && w != "（" && w != "）") {
        out += ' ';
        i += w.size() - 1;
        wide = true;
        break;
      }
    }
    if (wide) continue;
    // Drops leading spaces and collapses runs of spaces into one.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  // Separators and unpaired parentheses at the ends.
  auto trimmable = [](char c) { return c == ' ' || c == '-' || c == ',' || c == '~' || c == '+'; };
  // Repeats until a full round changes nothing. Each round trims separators from both ends, drops
  // a "(" at the end or a ")" at the start, and removes one unpaired parenthesis. "Show (US" loses
  // its "(" and becomes "Show US".
  for (bool again = true; again;) {
    again = false;
    while (!out.empty() && trimmable(out.back())) out.pop_back(), again = true;
    std::size_t lead = 0;
    while (lead < out.size() && trimmable(out[lead])) ++lead;
    if (lead) out.erase(0, lead), again = true;
    if (!out.empty() && out.back() == '(') out.pop_back(), again = true;
    if (!out.empty() && out.front() == ')') out.erase(0, 1), again = true;
    const auto opened = std::count(out.begin(), out.end(), '('),
               closed = std::count(out.begin(), out.end(), ')');
    if (opened > closed) {
      out.erase(out.rfind('('), 1);
      again = true;
    } else if (closed > opened) {
      out.erase(out.find(')'), 1);
      again = true;
    }
  }
  return out;
}

// A name of words written all in lower case ("breaking.bad.s05e14") as a
// title is written: "Breaking Bad", "Curse of Chucky". Names with a capital,
// and single words ("c123"), stay as their authors wrote them.
std::string capitalized(std::string name) {
  if (name.find(' ') == std::string::npos ||
      std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return name;
  }
  static constexpr std::string_view kSmall[] = {"a",  "an", "and", "the", "of", "in", "on",
                                                "at", "to", "for", "or", "by",  "vs"};
  std::size_t word = 0;
  // Running i up to size lets the last word, which has no space after it, be handled in the same
  // loop.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != ' ') continue;
    const std::string_view w = std::string_view(name).substr(word, i - word);
    const bool small = word > 0 && std::find(std::begin(kSmall), std::end(kSmall), w) != std::end(kSmall);
    if (!w.empty() && !small && w[0] >= 'a' && w[0] <= 'z') name[word] = static_cast<char>(w[0] - 'a' + 'A');
    word = i + 1;
  }
  return name;
}

// A year of 0 means none was read.
std::string with_year(const std::string& name, int year) {
  if (!year || name.empty()) return name;
  return name + " (" + std::to_string(year) + ")";
}

// The episode's own name: from its number to the next mark.
std::string own_name(std::string_view s, const StemReading& reading) {
  if (reading.episode_end == std::string::npos) return {};
  std::size_t end = s.size();
  for (const Mark& m : reading.marks) {
    if (m.begin >= reading.episode_end) end = std::min(end, m.begin);
  }
  if (end <= reading.episode_end) return {};
  std::string_view rest = s.substr(reading.episode_end, end - reading.episode_end);
  // A release group glued on with "-" alone ("S01E02-KILLERS") is no name.
  if (end == s.size() && !rest.empty() && rest[0] == '-' &&
      rest.find_first_of(" ._") == std::string_view::npos) {
    return {};
  }
  return clean_text(rest);
}

// The extension is cut only when video_content_type gives a non-empty type for it, so a dotted
// stem such as "Show.S01" keeps its last part.
std::string stem_of(std::string_view file) {
  const std::string ext = extension_of(file);
  if (!ext.empty() && !video_content_type(ext).empty()) return without_extension(file);
  return std::string(file);
}

}  // namespace

// The whole text must be one number: "十二" gives 12, while "十二集" gives -1.
int chinese_number(std::string_view text) {
  std::size_t i = 0;
  const int n = number_at(text, i);
  return i == text.size() ? n : -1;
}

// Returns 0 for specials folders, the season's number for "Season 2", "season2", "S02" or "第二季",
// and -1 otherwise.
int season_folder(std::string_view name) {
  const std::string w = lowered(name);
  for (std::string_view s : {"specials", "special", "sps", "特别篇", "番外", "番外篇"}) {
    if (w == s) return 0;
  }
  const std::vector<Token> t = tokenize(w);
  if (t.empty()) return -1;
  if (season_word(t[0].text) && t.size() >= 2 && all_digits(t[1].text)) {
    return number_of(t[1].text);
  }
  // Only the six-letter season words can be glued to their number in this form.
  if (t[0].text.size() >= 7 && season_word(t[0].text.substr(0, 6)) &&
      all_digits(t[0].text.substr(6))) {
    return number_of(t[0].text.substr(6));  // "season2"
  }
  if (t.size() == 1 && t[0].text.size() >= 2 && t[0].text.size() <= 4 && t[0].text[0] == 's' &&
      all_digits(t[0].text.substr(1))) {
    return number_of(t[0].text.substr(1));
  }
  if (starts_with(w, "第")) {
    // Starts after "第", which takes three bytes in UTF-8 and is unchanged by lowered.
    std::size_t j = 3;
    const int n = number_at(w, j);
    if (n >= 0 && chinese_after(w, j, {"季", "部"})) return n;
  }
  return -1;
}

// The whole lowered name must equal one of the listed names.
bool extras_folder(std::string_view name) {
  static constexpr std::array<std::string_view, 18> kNames = {
      "extras",    "extra",     "featurettes", "behind the scenes", "deleted scenes", "interviews",
      "scenes",    "shorts",    "trailers",    "trailer",           "sample",         "samples",
      "bonus",     "other",     "花絮",        "预告",              "预告片",         "特典映像"};
  const std::string w = lowered(name);
  return std::find(kNames.begin(), kNames.end(), w) != kNames.end();
}

// Builds a comparison key: ASCII letters and digits are lowered, non-ASCII bytes are kept,
// apostrophes are dropped and "&" becomes "and". Every other run of characters becomes one space,
// so "Law & Order" gives "law and order".
std::string series_key_text(std::string_view name) {
  std::string out;
  for (char c : name) {
    const bool word = is_letter(c) || is_digit(c) || static_cast<unsigned char>(c) >= 0x80;
    if (word) {
      out += lower(c);
    } else if (c == '&') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      out += "and ";
    } else if (c != '\'' && !out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

ReadName read_name(std::string_view path) {
  std::vector<std::string_view> parts;
  // Empty segments from doubled or trailing slashes are skipped; the last segment is the file.
  for (std::size_t from = 0; from <= path.size();) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > from) parts.push_back(path.substr(from, slash - from));
    from = slash + 1;
  }
  if (parts.empty()) return {};
  const std::string stem = stem_of(parts.back());
  const bool in_folder = parts.size() > 1;
  const StemReading reading = read_stem(stem, in_folder);
  ReadName r = reading.read;
  // Subtracting the smaller of the two ends gives an empty cut when the first mark comes before
  // the name's start.
  r.series = capitalized(clean_text(std::string_view(stem).substr(
      reading.name_begin, reading.name_end - std::min(reading.name_begin, reading.name_end))));
  r.episode_name = own_name(stem, reading);
  // A series name taken from the file is kept only when the reading counts as an episode; the same
  // span is kept separately as the film's name.
  const bool named_by_file = !r.series.empty() && r.is_episode();
  if (!named_by_file) r.series.clear();
  std::string film = capitalized(clean_text(std::string_view(stem).substr(
      reading.name_begin, reading.name_end - std::min(reading.name_begin, reading.name_end))));
  // Goes from the innermost folder outward. Extras and season folders only set flags, and the
  // first other folder ends the walk, supplying a season if none was read and the series if the
  // file gave none.
  for (std::size_t k = parts.size() - 1; k-- > 0;) {
    const std::string_view folder = parts[k];
    if (extras_folder(folder)) {
      r.extra = true;
      const std::string w = lowered(folder);
      if (w == "sample" || w == "samples") r.sample = true;
      continue;
    }
    if (const int season = season_folder(folder); season >= 0) {
      if (r.season < 0 && !r.daily) r.season = season;
      if (season == 0) r.special = true;
      continue;
    }
    const StemReading outer = read_stem(folder, false);
    if (r.season < 0 && outer.read.season >= 0 && !outer.read.daily) r.season = outer.read.season;
    if (r.series.empty()) {
      r.series = capitalized(clean_text(folder.substr(
          outer.name_begin, outer.name_end - std::min(outer.name_begin, outer.name_end))));
      if (r.series.empty()) r.series = clean_text(folder);
      if (!r.year) r.year = outer.read.year;
    }
    break;
  }
  // A season of 0 from a folder also marks the file as a special.
  if (r.season == 0) r.special = true;
  // Episodes with a series are titled by the series; anything else uses the film's name, then the
  // cleaned stem, then the raw stem.
  if (r.is_episode() && !r.series.empty()) {
    r.title = with_year(r.series, r.year);
  } else {
    r.title = film.empty() ? clean_text(stem) : with_year(film, r.year);
    if (r.title.empty()) r.title = stem;
  }
  return r;
}

// Reads the stem with no folder context and returns the name before the first mark, with its year.
// It falls back to the whole cleaned stem, then to the given name.
std::string clean_title(std::string_view name) {
  const std::string stem = stem_of(name);
  const StemReading reading = read_stem(stem, false);
  std::string text = capitalized(clean_text(std::string_view(stem).substr(
      reading.name_begin, reading.name_end - std::min(reading.name_begin, reading.name_end))));
  if (text.empty()) return clean_text(stem).empty() ? std::string(name) : clean_text(stem);
  return with_year(text, reading.read.year);
}

// Reads a folder's name as a stem with no folder context, keeping the text before its first mark.
std::string folder_series(std::string_view name) {
  const StemReading reading = read_stem(name, false);
  const std::string text = capitalized(clean_text(name.substr(
      reading.name_begin, reading.name_end - std::min(reading.name_begin, reading.name_end))));
  return text.empty() ? clean_text(name) : text;
}

// A daily reading gives "2021-03-14" from season 2021 and episode 314. A numbered one gives "第3集"
// or "第3-5集", and a part adds "第2部分". The episode's own name follows; failing all of these, the
// fallback's title is used with the series' leading words cut.
std::string episode_label(const ReadName& r, std::string_view fallback) {
  std::string label;
  if (r.daily) {
    const int m = r.episode / 100, d = r.episode % 100;
    label = std::to_string(r.season) + "-" + (m < 10 ? "0" : "") + std::to_string(m) + "-" +
            (d < 10 ? "0" : "") + std::to_string(d);
  } else if (r.has_number()) {
    label = "第" + std::to_string(r.episode) +
            (r.last_episode > r.episode ? "-" + std::to_string(r.last_episode) : "") + "集";
  }
  if (r.part > 0) label += (label.empty() ? "" : " ") + std::string("第") +
                           std::to_string(r.part) + "部分";
  if (!r.episode_name.empty()) {
    label += (label.empty() ? "" : " ") + r.episode_name;
  } else if (label.empty()) {
    std::string text = clean_title(fallback);
    const std::string key = series_key_text(r.series);
    // The series key must begin the title's key and be followed by more words: series "Show" with
    // "Show.Behind.Scenes" leaves "Behind Scenes".
    if (!key.empty() && series_key_text(text) != key &&
        series_key_text(text).rfind(key + " ", 0) == 0) {
      // The series' name in front is the title's: what follows tells it apart.
      const std::size_t words = static_cast<std::size_t>(std::count(key.begin(), key.end(), ' ')) + 1;
      std::size_t at = 0;
      for (std::size_t w = 0; w < words && at != std::string::npos; ++w) {
        at = text.find_first_of(" .-_", at);
        if (at != std::string::npos) at = text.find_first_not_of(" .-_", at);
      }
      if (at != std::string::npos) text = text.substr(at);
    }
    label = text;
  }
  // An empty label returns the fallback as given.
  return label.empty() ? std::string(fallback) : label;
}

}  // namespace morvel

/*
 * Tests the panes' pure link helpers in isolation, using tables of inputs and results. The helpers
 * strip a scheme from a clicked address and split lookup, play and list links into fields. They
 * also read the server's lookup reply and build the server addresses, play links and escaped
 * record fields that the pane tests depend on.
 */
#include "parts/panes/links.h"

#include <gtest/gtest.h>

#include "common/js_escape.h"

namespace morvel {
namespace {

TEST(LinkPayload, EveryOccurrenceOfTheSchemeGoesThenOneTrailingSlash) {
  struct Case { const char* url; std::string_view scheme; const char* want; };
  const Case cases[] = {
      {"rodorad://12-0-3-abc/", kLookupScheme, "12-0-3-abc"},
      {"rodorad://12-0-3-abc//", kLookupScheme, "12-0-3-abc/"},
      {"http://srv/x?dadavu://qvod&&&a", kPlayScheme, "http://srv/x?qvod&&&a"},
      {"dadavu://a&&&dadavu://b", kPlayScheme, "a&&&b"},
      {"open://3/", kOpenScheme, "3"},
      {"open://", kOpenScheme, ""},
      {"OPEN://3", kOpenScheme, "OPEN://3"},  // schemes are case-sensitive
  };
  for (const auto& c : cases) EXPECT_EQ(link_payload(c.url, c.scheme), c.want) << c.url;
}

// The fields come in the order id, source, episode, title. The id is an int, and anything that is
// not a number or does not fit in 32 bits reads as 0. Fields that are missing are empty.
TEST(LinkPayload, LookupLinksSplitOnDashesWithMissingFieldsEmpty) {
  EpisodeRef r = parse_episode_ref("12-0-3-%u4E2D%u6587");
  EXPECT_EQ(r.id, 12);
  EXPECT_EQ(r.source, "0");
  EXPECT_EQ(r.episode, "3");
  EXPECT_EQ(r.title, "%u4E2D%u6587");

  r = parse_episode_ref("12-0-3-a-b");  // a title holding "-" is cut there
  EXPECT_EQ(r.title, "a");

  r = parse_episode_ref("abc");
  EXPECT_EQ(r.id, 0);
  EXPECT_EQ(r.source, "");
  EXPECT_EQ(r.episode, "");
  EXPECT_EQ(r.title, "");
  EXPECT_EQ(parse_episode_ref("99999999999-1").id, 0);  // beyond 32 bits: no number
}

// The fields are read in order: kind, address, title, name, id, source, episode, flag. A ninth
// field is dropped, and fields that are missing stay empty. The address keeps its escapes.
TEST(LinkPayload, PlayLinksSplitOnTripleAmpersands) {
  const LinkPayload p =
      parse_link_payload("qvod&&&qvod%3A//x&&&abc&&&ep4&&&12&&&0&&&3&&&0&&&ignored");
  EXPECT_EQ(p.kind, "qvod");
  EXPECT_EQ(p.address, "qvod%3A//x");
  EXPECT_EQ(p.title, "abc");
  EXPECT_EQ(p.name, "ep4");
  EXPECT_EQ(p.id, "12");
  EXPECT_EQ(p.source, "0");
  EXPECT_EQ(p.episode, "3");
  EXPECT_EQ(p.flag, "0");

  const LinkPayload short_link = parse_link_payload("web&&&addr");
  EXPECT_EQ(short_link.address, "addr");
  EXPECT_EQ(short_link.title, "");
  EXPECT_EQ(short_link.flag, "");
}

// A line number must be a whole number from 1 that fits in an int. Slashes around it are trimmed,
// but "1/2" is rejected rather than read as 12. Escapes are not decoded, so "%33" is not a number.
TEST(LinkPayload, ListLinksNameALineOnlyWithAWholeNumberFromOne) {
  struct Case { const char* url; std::optional<int> open; std::optional<int> del; };
  const std::optional<int> none;
  const Case cases[] = {
      {"open://3", 3, none},          {"open://3/", 3, none},
      {"delk://3", none, 3},          {"delk://3/", none, 3},
      {"delk:///3//", none, 3},       {"delk://1/2", none, none},  // not line 12
      {"open://", none, none},        {"delk://", none, none},
      {"open://0", none, none},       {"delk://0", none, none},
      {"open://-1", none, none},      {"delk://-1", none, none},
      {"open://abc", none, none},     {"delk://3x", none, none},
      {"open://99999999999", none, none}, {"delk://99999999999", none, none},
      {"open://%u12G4", none, none},  {"delk://%33", none, none},
  };
  for (const auto& c : cases) {
    const bool del = std::string_view(c.url).starts_with("delk");
    EXPECT_EQ(del ? delete_line(c.url) : open_line(c.url), del ? c.del : c.open) << c.url;
  }
}

// An empty reply, "0" or "1" (with or without a line end) counts as a failure. Text without "$" is
// garbled.
TEST(LinkPayload, LookupRepliesAreFailuresGarbledOrThreeFields) {
  using K = LookupReply::Kind;
  for (const char* failed : {"", "1", "0", "1\r\n"}) {
    EXPECT_EQ(parse_lookup_reply(failed).kind, K::Failed) << failed;
  }
  EXPECT_EQ(parse_lookup_reply("error page").kind, K::Garbled);

  // The reply splits only on "$", so the bars inside the address stay. The trailing CRLF is cut
  // from the third field.
  const LookupReply r = parse_lookup_reply("第4集$qvod://1|a|b.rmvb|$qvod\r\n");
  EXPECT_EQ(r.kind, K::Found);
  EXPECT_EQ(r.name, "第4集");
  EXPECT_EQ(r.address, "qvod://1|a|b.rmvb|");
  EXPECT_EQ(r.player, "qvod");  // the line end is not part of the kind
  EXPECT_EQ(parse_lookup_reply("n$a").player, "");
}

// play_link escapes ":" and "|" in the address as %3A and %7C but leaves the name as it is.
// episode_key gives "0" when the id is empty, the key that local items get in the pane tests.
TEST(LinkPayload, BuiltAddressesFollowTheServerFormats) {
  const std::string s = "http://srv.test/";
  EXPECT_EQ(lookup_address(s, "12", "0", "3"), "http://srv.test/h.asp?id=12&v=0&v1=3");
  EXPECT_EQ(play_link("qvod", "qvod://1|a|", "abc", "第4集", "12", "0", "3"),
            "dadavu://qvod&&&qvod%3A//1%7Ca%7C&&&abc&&&第4集&&&12&&&0&&&3");
  EXPECT_EQ(episode_page(s, "12", "0", "3", "abc", "04"), "http://srv.test/pp.htm?12-0-3-abc-04");
  EXPECT_EQ(web_player_page(s, "web", "http%3A//x"), "http://srv.test/play.htm?web$$$http%3A//x");
  EXPECT_EQ(episode_key("12", "0", "3", "abc"), "12-0-3-abc");
  EXPECT_EQ(episode_key("", "0", "3", "abc"), "0");
}

// After escaping, a field holds no bar, CR or LF, so it cannot split a |-separated, CRLF-ended
// list record, and js_unescape gives back the raw text. Text that is already escaped is kept as it
// is. numeric_key drops leading zeros and turns a non-number into "0".
TEST(LinkPayload, RecordFieldsCannotBreakTheRecordAndReadBackTheSame) {
  const std::string raw = "a|b\r\nc";
  const std::string stored = record_field(raw);
  EXPECT_EQ(stored.find_first_of("|\r\n"), std::string::npos);
  EXPECT_EQ(js_unescape(stored), raw);
  EXPECT_EQ(record_field("%u4E2D%u6587"), "%u4E2D%u6587");
  EXPECT_EQ(numeric_key("012"), "12");
  EXPECT_EQ(numeric_key("x"), "0");
}

}  // namespace
}  // namespace morvel

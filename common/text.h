#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// Splits at every occurrence of sep; an empty text gives one empty field.
std::vector<std::string> split(std::string_view text, std::string_view sep);
// Field i of a split, or "" when there are fewer fields.
std::string field(const std::vector<std::string>& fields, std::size_t i);
std::string join(const std::vector<std::string>& parts, std::string_view sep);
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
bool contains(std::string_view text, std::string_view part);
// Equal when ASCII letters are compared without their case.
bool same_ignoring_case(std::string_view a, std::string_view b);
std::string_view trim(std::string_view text);

// A whole number: optional blanks, an optional sign and decimal digits that fit
// 32 bits. Anything else is no number.
std::optional<int> parse_int(std::string_view text);
// The number, or 0 when the text is none (how the program reads stored numbers).
int int_or_zero(std::string_view text);

// Text between two markers. Mode 1: from the start marker up to and including
// the end marker; mode 2: after the start marker up to the end marker. The end
// marker is searched from where the result starts. "" when a marker is missing.
std::string mid_between(std::string_view text, std::string_view start, std::string_view end,
                        int mode);

// The text cut to n display columns: characters above code 255 count two.
std::string cut_width(std::string_view text, int n);
// The text fitted to n display columns for showing: whole when it fits, else
// cut and ended with "…" (counted two columns, as wide fonts draw it).
std::string shorten(std::string_view text, int n);
// The display columns of a text, counted as cut_width counts them.
int display_width(std::string_view text);

// Text made safe in a page: HTML text and attribute values quoted with " or '
// (titles and file names come from servers and file systems).
std::string html_escape(std::string_view text);

}  // namespace morvel

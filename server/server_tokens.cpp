/*
 * Reads, creates and stores the access tokens of a server. A token file has one line per token:
 * the token, then optionally a space and a person's name. `parse_tokens` and `token_lines` convert
 * between that text and `ServerToken` lists. `kept_tokens` reuses stored tokens and adds missing
 * ones, then writes the file only when it changed.
 */
#include "server/server_tokens.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "server/library_server.h"

namespace morvel {
namespace {

// Exactly 32 lowercase hex digits; upper-case hex is rejected.
bool plain_token(const std::string& t) {
  return t.size() == 32 && t.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Writes each token in the form `parse_tokens` reads back; the household token has no name part.
std::string token_lines(const std::vector<ServerToken>& tokens) {
  std::string text;
  for (const ServerToken& t : tokens) {
    text += t.token + (t.person.empty() ? "" : " " + t.person) + "\n";
  }
  return text;
}

}  // namespace

// "library.db" gives "library.tokens"; "library" gives "library.tokens" as well. A bare ".db" is
// not stripped, because the size must exceed 3.
std::string tokens_file_for(const std::string& index_file) {
  std::string stem = index_file;
  if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".db") == 0) stem.resize(stem.size() - 3);
  return stem + ".tokens";
}

bool valid_person_name(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (unsigned char c : name) {
    // Space is below 0x21, so a name never contains the space that separates it from its token.
    // Bytes from 0x80 up, such as UTF-8, pass.
    if (c <= 0x20 || c == 0x7f || c == '/') return false;
  }
  return true;
}

std::vector<ServerToken> parse_tokens(const std::string& text) {
  std::vector<ServerToken> tokens;
  for (const std::string& line : text_lines(text)) {
    const std::size_t space = line.find(' ');
    // A line without a space is the household's token, with an empty person.
    ServerToken t{line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)};
    if (!plain_token(t.token) || (!t.person.empty() && !valid_person_name(t.person))) continue;
    tokens.push_back(std::move(t));
  }
  return tokens;
}

std::optional<std::vector<ServerToken>> kept_tokens(const std::string& file, bool household,
                                                    const std::vector<std::string>& persons,
                                                    bool renew, std::string* error) {
  std::vector<ServerToken> stored;
  if (file_exists(file)) {
    const auto text = read_file_bytes(file);
    if (!text) {
      if (error) *error = file + ": " + std::strerror(errno);
      return std::nullopt;
    }
    stored = parse_tokens(*text);
  }
  std::vector<std::string> wanted;
  // The empty name stands for the household, so the same lookup finds its line. Duplicate persons
  // are asked for only once.
  if (household) wanted.emplace_back();
  for (const std::string& p : persons) {
    if (std::find(wanted.begin(), wanted.end(), p) == wanted.end()) wanted.push_back(p);
  }
  bool changed = false;
  std::vector<ServerToken> served;
  for (const std::string& person : wanted) {
    // When the file holds several lines for one person, the first of them is used.
    auto it = std::find_if(stored.begin(), stored.end(),
                           [&](const ServerToken& t) { return t.person == person; });
    if (it == stored.end()) {
      stored.push_back(ServerToken{random_token(), person});
      // The iterator is taken again after `push_back`, which may have moved the elements.
      it = stored.end() - 1;
      changed = true;
    } else if (renew) {
      it->token = random_token();
      changed = true;
    }
    served.push_back(*it);
  }
  // The whole stored list is written, including persons not asked for, and only when a token was
  // added or renewed.
  if (changed && !write_private_file(file, token_lines(stored))) {
    if (error) *error = file + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return served;
}

}  // namespace morvel

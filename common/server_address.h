#pragma once
#include <string>

namespace morvel {

// The content server's address used when the configuration names none.
inline constexpr const char* kDefaultServerBaseUrl = "http://127.0.0.1:8660/";

// The address that tells the web player pane an item has played to its end.
// Pages (and the end-of-playback timer) navigate the web player pane here.
inline constexpr const char* kEndSignal = "morvel-end://finished";
inline constexpr const char* kEndSignalPrefix = "morvel-end://";

// The server's base address, ending in "/": section "Server", key "Url" of the
// configuration when it holds an http(s) address, else the built-in default.
std::string server_base_url(const std::string& config_file);

// The address of section "Server", key "Url" (ending in "/"), or "" when the
// configuration names no http(s) server: the window then serves the user's
// own videos itself.
std::string configured_server_url(const std::string& config_file);

}  // namespace morvel

/*
 * Finds the content server's address in the configuration: configured_server_url checks the value
 * and adds the slash, and server_base_url falls back to the built-in default.
 */
#include "common/server_address.h"

#include "common/config_keys.h"
#include "common/text.h"

namespace morvel {

std::string server_base_url(const std::string& config_file) {
  const std::string url = configured_server_url(config_file);
  return url.empty() ? kDefaultServerBaseUrl : url;
}

std::string configured_server_url(const std::string& config_file) {
  std::string url(trim(config_text(config_file, config::kServerUrl)));
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) return {};
  if (url.back() != '/') url += '/';
  return url;
}

}  // namespace morvel

/*
 * is_network_address accepts an address with any scheme except file, whatever its case, and
 * rejects plain paths, empty text and a bare "://".
 */
#include <gtest/gtest.h>

#include "media/media_address.h"

namespace morvel {
namespace {

TEST(MediaAddress, LinksAreAnySchemeButFile) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8080/a.mp4", true}, {"HTTPS://host/x", true}, {"qvod://1|2|a.rmvb|", true},
      {"/home/u/a.mkv", false}, {"file:///home/u/a.mkv", false}, {"FILE:///a", false},
      {"relative/name.mp4", false}, {"", false}, {"://nothing", false}};
  for (const auto& [address, network] : cases) EXPECT_EQ(is_network_address(address), network) << address;
}

}  // namespace
}  // namespace morvel

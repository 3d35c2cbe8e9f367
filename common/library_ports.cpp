/*
 * Keeps the ports the library has listened on in library.port, one per line. It also moves a
 * recorded loopback media address from an older own port to the current library base. Reading
 * skips bad and repeated lines; remembering appends a port and rewrites the whole list.
 */
#include "common/library_ports.h"

#include <algorithm>
#include <regex>

#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"

namespace morvel {

namespace {

constexpr const char* kPortFile = "library.port";

bool valid_port(int port) { return port > 0 && port < 65536; }

// "http://127.0.0.1:PORT/" and the port, or nothing for any other address.
struct LoopbackBase {
  int port = 0;
  std::string rest;   // the path after "PORT/"
};

std::optional<LoopbackBase> loopback_base(const std::string& address) {
  static const std::regex kShape(R"(http://(?:127\.0\.0\.1|localhost):(\d{1,5})/(.*))");
  std::smatch m;
  if (!std::regex_match(address, m, kShape)) return std::nullopt;
  const auto port = parse_int(m[1].str());
  if (!port || !valid_port(*port)) return std::nullopt;
  return LoopbackBase{*port, m[2].str()};
}

}  // namespace

std::vector<int> library_ports(const std::string& app_folder) {
  std::vector<int> ports;
  const auto text = read_text_file(join_path(app_folder, kPortFile));
  if (!text) return ports;
  for (const std::string& line : text_lines(*text)) {
    const auto port = parse_int(trim(line));
    if (port && valid_port(*port) &&
        std::find(ports.begin(), ports.end(), *port) == ports.end()) {
      ports.push_back(*port);
    }
  }
  return ports;
}

bool remember_library_port(const std::string& app_folder, int port) {
  std::vector<int> ports = library_ports(app_folder);
  // An invalid or already listed port counts as done and rewrites nothing.
  if (!valid_port(port) || std::find(ports.begin(), ports.end(), port) != ports.end()) return true;
  ports.push_back(port);
  // The first stays: it is the one the library goes back to.
  while (ports.size() > kLibraryPortsKept) ports.erase(ports.begin() + 1);
  std::string text;
  for (int p : ports) text += std::to_string(p) + "\n";
  return write_text_file(join_path(app_folder, kPortFile), text);
}

std::string own_library_address(const std::string& address, const std::string& library_base,
                                const std::vector<int>& own_ports) {
  const auto now = loopback_base(library_base);
  const auto recorded = loopback_base(address);
  if (!now || !recorded || !now->rest.empty() || recorded->port == now->port) return address;
  if (std::find(own_ports.begin(), own_ports.end(), recorded->port) == own_ports.end()) {
    return address;
  }
  // Only media of the library: a token-less "qvod/DIGITS/DIGITS[.ext]".
  static const std::regex kMedia(R"(qvod/\d+/\d+(\.[A-Za-z0-9]{1,8})?)");
  // A query, a token or any other path keeps the old address.
  if (!std::regex_match(recorded->rest, kMedia)) return address;
  return library_base + recorded->rest;
}

}  // namespace morvel

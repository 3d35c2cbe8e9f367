#pragma once
#include <string>
#include <vector>

namespace morvel {

// The ports the window's own library of an application folder has listened
// on ("library.port" beside its index, one a line): the first is the one it
// prefers, the others were taken when that one was busy. History rows keep
// media addresses with the port they were recorded at, so the preferred port
// is never replaced by a port taken once, and a row recorded at any of these
// ports still names an episode of this library.
std::vector<int> library_ports(const std::string& app_folder);
// Adds a port taken now to the list when it is not in it yet (the list keeps
// its first port and at most kLibraryPortsKept in all). False when the file
// could not be written.
bool remember_library_port(const std::string& app_folder, int port);
inline constexpr std::size_t kLibraryPortsKept = 8;

// A media address of this window's library recorded at an earlier port
// ("http://127.0.0.1:OLD/qvod/TITLE/EPISODE.ext", OLD one of `own_ports`)
// moved to the library's address now (`library_base`, "http://127.0.0.1:PORT/"):
// the episode's identity is in the path, the port is only where the library
// listened then. Any other address comes back as it is.
std::string own_library_address(const std::string& address, const std::string& library_base,
                                 const std::vector<int>& own_ports);

}  // namespace morvel

/*
 * Makes a uniquely named folder under the system temporary folder, writes and reads files in it by
 * name, and removes it with everything inside on destruction.
 */
#include "tests/fakes/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace morvel::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvel-test-XXXXXX").string();
  // mkdtemp replaces the trailing X's inside the buffer, so `pattern` then holds the path of the
  // folder it created.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Owner rights are given back to the folder first so that remove_all can get into it; errors go
  // to `ec`, so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  write_to(file(name), bytes);
}

void TempFolder::write_to(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  // A missing file leaves the stream failed and gives an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace morvel::testing

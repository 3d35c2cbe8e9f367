#pragma once
#include <string>

namespace morvel::testing {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;   // "" when missing
  // Writes bytes to a file at any path.
  static void write_to(const std::string& path, const std::string& bytes);

private:
  std::string path_;
};

}  // namespace morvel::testing

/*
 * Hands URIs, folders and programs to the desktop through GIO and GLib, reporting only whether the
 * start succeeded; error details are freed and dropped.
 */
#include "adapters/linux/gio_shell_launcher.h"

#include <gio/gio.h>

namespace morvel {

bool GioShellLauncher::open_uri(const std::string& uri) {
  GError* error = nullptr;
  const gboolean ok = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
  if (error) g_error_free(error);
  return ok;
}

bool GioShellLauncher::start_program(const std::string& path,
                                     const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // argv borrows the strings' buffers and the path doubles as argv[0]; with G_SPAWN_SEARCH_PATH, a
  // bare name is looked up in PATH.
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  GError* error = nullptr;
  const gboolean ok =
      g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                    nullptr, &error);
  if (error) g_error_free(error);
  return ok;
}

bool GioShellLauncher::open_folder(const std::string& folder) {
  GFile* file = g_file_new_for_path(folder.c_str());
  // The folder becomes a file URI, so that the desktop's default handler for folders opens it.
  char* uri = g_file_get_uri(file);
  const bool ok = open_uri(uri);
  g_free(uri);
  g_object_unref(file);
  return ok;
}

}  // namespace morvel

/*
 * Reads the GL renderer name once by making a throwaway GL context on a hidden one-pixel window
 * and querying glGetString, then caches the result, which is empty when any step fails.
 */
#include "adapters/linux/gl_renderer.h"

#include <gdk/gdk.h>

#include "adapters/linux/gl_proc_address.h"

namespace morvel {
namespace {

constexpr unsigned kRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

std::optional<std::string> read_renderer() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::nullopt;
  GdkWindowAttr attributes{};
  attributes.window_type = GDK_WINDOW_TOPLEVEL;
  attributes.wclass = GDK_INPUT_OUTPUT;
  attributes.width = 1;
  attributes.height = 1;
  attributes.override_redirect = TRUE;
  // Never shown; only its visual matters, the default one like the window's.
  GdkWindow* window = gdk_window_new(nullptr, &attributes, GDK_WA_NOREDIR);
  if (!window) return std::nullopt;
  std::optional<std::string> name;
  GError* error = nullptr;
  GdkGLContext* context = gdk_window_create_gl_context(window, &error);
  if (context && gdk_gl_context_realize(context, &error)) {
    // Made current before the lookup: gl_proc_address picks EGL only when an EGL context is
    // current, and glGetString answers for the current context.
    gdk_gl_context_make_current(context);
    auto get = reinterpret_cast<GetString>(gl_proc_address(nullptr, "glGetString"));
    if (const unsigned char* text = get ? get(kRenderer) : nullptr) {
      name = reinterpret_cast<const char*>(text);
    }
    gdk_gl_context_clear_current();
  }
  // Either the create step or the realize step may have set the error; it is freed once here.
  if (error) g_error_free(error);
  if (context) g_object_unref(context);
  gdk_window_destroy(window);
  return name;
}

}  // namespace

const std::optional<std::string>& gl_renderer_name() {
  static const std::optional<std::string> name = read_renderer();
  return name;
}

}  // namespace morvel
